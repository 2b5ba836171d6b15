/*
 * Maps each status to its enumerator's name as static text.
 */
#include "sdk/firebase/DependencyStatus.h"

namespace sdk {

std::string_view ToName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    }
    // Reached only by a value cast from outside the enumeration.
    return "Unknown";
}

} // namespace sdk
