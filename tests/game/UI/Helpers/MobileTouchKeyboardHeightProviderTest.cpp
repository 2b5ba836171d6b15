/*
 * Checks the conversion of an on-screen keyboard's height from pixels to the units of a UI root. A
 * table runs through platforms, visibility and the system input line, with the fake platform
 * changed before each query. Zero means a hidden keyboard, while no value means the height cannot
 * be told. Further tests cover a root without height and the main UI root.
 */
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/UIControl/UiFrameTestScene.h"

#include <gtest/gtest.h>

#include <optional>

using engine::platform::PlatformKind;
using game::MobileTouchKeyboardHeightProvider;

namespace {

class MobileTouchKeyboardHeightProviderTest : public ::testing::Test {
protected:
    MobileTouchKeyboardHeightProviderTest() {
        engine::scene::GameObject& canvas = scene.CreateObject("Root");
        root = &canvas.AddComponent<engine::ui::RectTransform>();
        // A keyboard of 800 pixels on the 1920-pixel screen therefore measures 800 * 960 / 1920 =
        // 400 units.
        canvas.AddComponent<engine::ui::Canvas>().SetScaleFactor(2); // the root is 960 units tall
    }

    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};
    engine::ui::RectTransform* root = nullptr;
};

} // namespace

TEST_F(MobileTouchKeyboardHeightProviderTest, TheHeightFollowsTheKeyboardByPlatformInRootUnits) {
    struct Case {
        const char* name;
        PlatformKind kind;
        bool visible;
        bool includeSystemInputField;
        // Height in pixels of the system's own input line, or no value when the platform reports
        // none.
        std::optional<int> systemLine;
        std::optional<int> expected;
    };
    // With the input line, (800 + 101) / 2 is 450.5 and the result is 450, not 451. If the line is
    // wanted but unknown, Android gives no value rather than a height that is too small.
    const Case cases[] = {
        {"desktop", PlatformKind::Other, true, false, std::nullopt, std::nullopt},
        {"Android", PlatformKind::Android, true, false, std::nullopt, 400},
        {"Android, hidden", PlatformKind::Android, false, false, std::nullopt, 0},
        {"Android with input line", PlatformKind::Android, true, true, 101, 450},
        {"Android, no input line", PlatformKind::Android, true, true, std::nullopt, std::nullopt},
        {"iPhone", PlatformKind::IPhone, true, false, std::nullopt, 400},
        {"iPhone, hidden", PlatformKind::IPhone, false, true, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as the checks of all rows share one line.
        SCOPED_TRACE(c.name);
        // Device, keyboard and input line are set anew for each row, so nothing carries over from
        // the row before.
        platform.Device().Kind = c.kind;
        c.visible ? platform.Keyboard().Show(800) : platform.Keyboard().Hide();
        platform.Keyboard().SetSystemInputLineHeight(c.systemLine);
        EXPECT_EQ(MobileTouchKeyboardHeightProvider::TryGetKeyboardHeightInUIUnits(*root,
                                                                                   c.includeSystemInputField),
                  c.expected);
    }
}

TEST_F(MobileTouchKeyboardHeightProviderTest, AFailureIsLoggedAndGivesNoValue) {
    platform.Device().Kind = PlatformKind::Android;
    platform.Keyboard().Show(800);
    engine::scene::GameObject& flat = scene.CreateObject("Flat");
    auto& rect = flat.AddComponent<engine::ui::RectTransform>();
    // A root of zero height offers no scale from pixels to units, so the conversion cannot
    // succeed.
    rect.SetSizeDelta({100, 0});
    engine::ScopedLogCapture capture;
    // The failure must not escape as an exception: the caller gets no value and the cause goes to
    // the log.
    EXPECT_EQ(MobileTouchKeyboardHeightProvider::TryGetKeyboardHeightInUIUnits(rect, false), std::nullopt);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "no height"));
}

// Measured against the main UI root of the frame.
class KeyboardHeightFromRootTest : public uiframetest::UiFrameTest {};

TEST_F(KeyboardHeightFromRootTest, TheMainRootIsTheScreen) {
    platform.Device().Kind = PlatformKind::IPhone;
    // The main root is as tall as the screen in units, so the 700 pixels come back unchanged.
    platform.Keyboard().Show(700);
    EXPECT_EQ(Resolve<MobileTouchKeyboardHeightProvider>()->TryGetKeyboardHeightInUiUnitsFromRoot(false),
              700);
}
