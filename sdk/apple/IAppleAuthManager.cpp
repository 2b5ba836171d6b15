/*
 * Turns an Apple authorisation error code into its name, as a view of a string literal that stays
 * valid for the whole run.
 */
#include "sdk/apple/IAppleAuthManager.h"

namespace sdk {

std::string_view ToName(AppleAuthorizationErrorCode code) {
    switch (code) {
    case AppleAuthorizationErrorCode::Unknown:
        return "Unknown";
    case AppleAuthorizationErrorCode::Canceled:
        return "Canceled";
    case AppleAuthorizationErrorCode::InvalidResponse:
        return "InvalidResponse";
    case AppleAuthorizationErrorCode::NotHandled:
        return "NotHandled";
    case AppleAuthorizationErrorCode::Failed:
        return "Failed";
    }
    // Covers integers cast to the enum without a matching enumerator, such as 1005.
    return "Unknown";
}

} // namespace sdk
