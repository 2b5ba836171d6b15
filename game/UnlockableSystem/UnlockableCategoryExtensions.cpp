/*
 * Maps an outfit category to its outfit slot by an explicit switch, and turns anything else into
 * an exception whose text carries the category's name.
 */
#include "game/UnlockableSystem/UnlockableCategoryExtensions.h"

#include "engine/text/Format.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {

// Falls back to ToText for a value that EnumName has no entry for.
std::string NameOf(UnlockableCategory category) {
    if (auto name = engine::json::EnumName(category)) {
        return std::string(*name);
    }
    return engine::ToText(category);
}

} // namespace

CustomizationType UnlockableCategoryExtensions::GetCustomizationType(UnlockableCategory category) {
    switch (category) {
    case UnlockableCategory::Hat:
        return CustomizationType::Hat;
    case UnlockableCategory::Top:
        return CustomizationType::Top;
    case UnlockableCategory::Bottom:
        return CustomizationType::Bottom;
    case UnlockableCategory::FullBody:
        return CustomizationType::FullBody;
    // UnlockableCategory::None ends here too.
    default:
        throw std::invalid_argument(
            engine::Format("UnlockableCategory `{0}` has no CustomizationType", NameOf(category)));
    }
}

} // namespace game
