/*
 * Gives each share result its name; a value outside the enumerators also ends at "Unknown".
 */
#include "sdk/share/INativeShare.h"

namespace sdk {

std::string_view ToName(ShareResult result) {
    switch (result) {
    case ShareResult::Shared:
        return "Shared";
    case ShareResult::NotShared:
        return "NotShared";
    case ShareResult::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace sdk
