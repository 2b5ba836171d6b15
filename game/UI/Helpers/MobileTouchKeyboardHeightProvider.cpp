/*
 * Turns the platform's keyboard height from screen pixels into UI units. Both public methods end
 * in TryGetKeyboardHeightInUIUnits, which asks KeyboardHeightPixels for the raw height and scales
 * it by the root's size. The instance method only supplies the main root, so it needs Inject
 * first. An empty result means that no height could be given, which differs from 0, the answer for
 * a hidden iPhone keyboard.
 */
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/UIControl/UiObjectRootProvider.h"

#include <stdexcept>

namespace game {

namespace {

// The keyboard's height in screen pixels, or no value.
std::optional<int> KeyboardHeightPixels(const engine::platform::Platform& platform,
                                        bool includeSystemInputField) {
    const engine::platform::TouchKeyboard& keyboard = platform.Keyboard();
    switch (platform.Device().Kind) {
    case engine::platform::PlatformKind::Android: {
        int extraHeight = 0;
        if (includeSystemInputField) {
            std::optional<int> line = keyboard.SystemInputLineHeight();
            // Without the line's height the sum would be too small, so no value is given rather
            // than the keyboard's height alone.
            if (!line) {
                return std::nullopt;
            }
            extraHeight = *line;
        }
        // The screen's height less the visible display frame's: the keyboard's height.
        return extraHeight + keyboard.HeightPixels();
    }
    case engine::platform::PlatformKind::IPhone:
        return keyboard.IsVisible() ? keyboard.HeightPixels() : 0;
    case engine::platform::PlatformKind::Other:
        break;
    }
    return std::nullopt;
}

} // namespace

void MobileTouchKeyboardHeightProvider::Inject(engine::di::Injector& injector) {
    _uiObjectRootProvider = injector.Resolve<UiObjectRootProvider>();
}

std::optional<int>
MobileTouchKeyboardHeightProvider::TryGetKeyboardHeightInUiUnitsFromRoot(bool includeSystemInputField) const {
    try {
        // This try covers the root lookup; the static method catches and logs its own failures.
        return TryGetKeyboardHeightInUIUnits(_uiObjectRootProvider->GetRootTransform(),
                                             includeSystemInputField);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        return std::nullopt;
    }
}

std::optional<int> MobileTouchKeyboardHeightProvider::TryGetKeyboardHeightInUIUnits(
    const engine::ui::RectTransform& rootTransform, bool includeSystemInputField) {
    try {
        const engine::platform::Platform& platform = engine::platform::Platform::Current();
        std::optional<int> pixels = KeyboardHeightPixels(platform, includeSystemInputField);
        if (!pixels) {
            return std::nullopt;
        }
        const float screenHeight = static_cast<float>(platform.GetScreen().Height());
        const float rootHeight = rootTransform.GetSize().y;
        // A zero height would make the division below meaningless. The exception goes to this
        // function's own handler, so the caller just gets no value.
        if (screenHeight <= 0 || rootHeight <= 0) {
            throw std::runtime_error("The screen or the UI root has no height");
        }
        // With a 2000 pixel screen and a 1000 unit root the ratio is 2, so 801 pixels become 400
        // units.
        return static_cast<int>(static_cast<float>(*pixels) / (screenHeight / rootHeight));
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        return std::nullopt;
    }
}

} // namespace game
