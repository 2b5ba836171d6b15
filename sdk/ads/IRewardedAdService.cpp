/*
 * Maps the ad enums to fixed names. The results are string literals, so callers may keep the
 * pointers and must not free them.
 */
#include "sdk/ads/IRewardedAdService.h"

namespace sdk {

const char* ToText(AdErrorKind kind) {
    // There is no default case, which lets compilers warn when a new enumerator has no name here.
    switch (kind) {
    case AdErrorKind::Unknown:
        return "Unknown";
    case AdErrorKind::NotInitialized:
        return "NotInitialized";
    case AdErrorKind::InternalError:
        return "InternalError";
    case AdErrorKind::InvalidArgument:
        return "InvalidArgument";
    case AdErrorKind::NoFill:
        return "NoFill";
    case AdErrorKind::Timeout:
        return "Timeout";
    case AdErrorKind::NoConnection:
        return "NoConnection";
    case AdErrorKind::NotReady:
        return "NotReady";
    case AdErrorKind::AlreadyShowing:
        return "AlreadyShowing";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* ToText(AdShowCompletionState state) {
    switch (state) {
    case AdShowCompletionState::Completed:
        return "Completed";
    case AdShowCompletionState::Skipped:
        return "Skipped";
    case AdShowCompletionState::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

} // namespace sdk
