/*
 * Checks how the chat screen makes room for the on-screen keyboard, on a simulated phone whose
 * keyboard, safe area and frame clock the tests set by hand. A state source polls the keyboard's
 * height while it has listeners and announces changes; further tests watch the view's lift, the
 * transcript's scrolling and the spacer's height respond to the same simulated keyboard. Polling
 * happens as frames are stepped, so a Show or Hide is normally followed by a Step before anything
 * is checked.
 */
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/UI/AiNpcChat/AiNpcAdjustViewContent.h"
#include "game/UI/AiNpcChat/AiNpcChatMobileKeyboardSpacingController.h"
#include "game/UI/AiNpcChat/AiNpcChatScrollToBottomOnKeyboardVisible.h"
#include "game/UI/AiNpcChat/TouchKeyboardStateChangedEventSource.h"
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

using game::TouchKeyboardStateChangedEventArgs;
using game::TouchKeyboardStateChangedEventSource;

namespace {

// An Android screen of 1080 x 1920 pixels whose UI root is as tall (UI units are pixels), with the
// keyboard state source injected by a container.
class KeyboardLayoutTest : public ::testing::Test {
protected:
    // Twenty frames make a second. The 0.25 s before a lift is thus five frames, and the waits of
    // 0.2 s and 0.3 s fall one frame to either side of it.
    static constexpr float Dt = 0.05f;

    // The platform kind is set before anything is built, and the root and the providers are bound
    // before Run, because the NonLazy source is created there. Resolve has to come after Run for
    // the same reason.
    KeyboardLayoutTest() {
        platform.Device().Kind = engine::platform::PlatformKind::Android;
        rootObject = &scene.CreateObject("Root");
        rootRect = &rootObject->AddComponent<engine::ui::RectTransform>();
        rootObject->AddComponent<engine::ui::Canvas>();
        rootObject->AddComponent<game::UiObjectRootProvider>().SetParent(rootRect);
        container.Bind<game::UiObjectRootProvider>().FromInstance(
            rootObject->GetComponent<game::UiObjectRootProvider>());
        container.Bind<game::MobileTouchKeyboardHeightProvider>();
        container.Bind<TouchKeyboardStateChangedEventSource>().NonLazy();
        container.Bind<engine::TweenManager>().FromInstance(&tweens);
        container.SetScene(&scene);
        container.Run();
        source = container.Resolve<TouchKeyboardStateChangedEventSource>();
    }

    // Records every announcement as its height (a hidden keyboard as 0).
    TouchKeyboardStateChangedEventSource::KeyboardEvent::Connection Record(std::vector<int>& into) {
        // Connecting calls the lambda before this returns if it starts the polling, so a test can
        // check `into` without stepping a frame. The vector is held by reference and must outlive
        // the connection.
        return source->KeyboardStateChangedEvent(
            [&into](TouchKeyboardStateChangedEventSource*, const TouchKeyboardStateChangedEventArgs& args) {
                EXPECT_EQ(args.IsVisible(), args.KeyboardHeightInRootUiCanvasUnits() > 0);
                into.push_back(args.KeyboardHeightInRootUiCanvasUnits());
            });
    }

    // Declared ahead of the tweens, the scene and the container because they are built on it;
    // destruction runs in reverse, so the loop also outlives them.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::TweenManager tweens{loop};
    engine::scene::Scene scene{loop};
    engine::di::Container container{&loop};
    engine::scene::GameObject* rootObject = nullptr;
    engine::ui::RectTransform* rootRect = nullptr;
    TouchKeyboardStateChangedEventSource* source = nullptr;
};

TEST_F(KeyboardLayoutTest, TheSourcePollsOnlyWhileListenedToAndAnnouncesAtOnceThenEachChange) {
    EXPECT_FALSE(source->IsListeningToKeyboardEvents()) << "no listener yet";
    std::vector<int> first;
    auto firstConnection = Record(first);
    EXPECT_TRUE(source->IsListeningToKeyboardEvents());
    EXPECT_EQ(first, (std::vector<int>{0})) << "the current state, at once";

    platform.Keyboard().Show(800);
    loop.StepFrames(10, Dt);
    EXPECT_EQ(first, (std::vector<int>{0, 800})) << "a height that stays is announced once";

    std::vector<int> second;
    auto secondConnection = Record(second);
    EXPECT_EQ(second, (std::vector<int>{})) << "the running loop is joined, not restarted";
    platform.Keyboard().Show(600);
    loop.Step(Dt);
    EXPECT_EQ(first, (std::vector<int>{0, 800, 600}));
    EXPECT_EQ(second, (std::vector<int>{600}));
    EXPECT_EQ(source->GetCurrentState().KeyboardHeightInRootUiCanvasUnits(), 600);

    firstConnection.Disconnect();
    secondConnection.Disconnect();
    EXPECT_FALSE(source->IsListeningToKeyboardEvents()) << "the last listener left";
    // Hidden while nobody listens: the first list keeps its three entries, and the loop started by
    // the next listener reads the state afresh, giving 0 and not the 600 announced last.
    platform.Keyboard().Hide();
    loop.StepFrames(3, Dt);
    EXPECT_EQ(first.size(), 3u);

    std::vector<int> again;
    auto againConnection = Record(again);
    EXPECT_EQ(again, (std::vector<int>{0})) << "a new loop announces the current state";
}

TEST_F(KeyboardLayoutTest, AListenerThatThrowsIsLoggedAndTheOthersAndLaterAnnouncementsRun) {
    // The capture has to exist before the thrower connects, since connecting already announces the
    // current state and so throws for the first time.
    engine::ScopedLogCapture capture;
    auto thrower = source->KeyboardStateChangedEvent(
        [](TouchKeyboardStateChangedEventSource*, const TouchKeyboardStateChangedEventArgs&) {
            throw std::runtime_error("listener broke");
        });
    std::vector<int> heard;
    auto listener = Record(heard);
    platform.Keyboard().Show(700);
    loop.Step(Dt);
    platform.Keyboard().Hide();
    loop.Step(Dt);
    EXPECT_EQ(heard, (std::vector<int>{700, 0})) << "joined the loop the thrower started";
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "listener broke"));
}

TEST_F(KeyboardLayoutTest, BeforeInitialisationTheHeightIsZeroAndNothingPolls) {
    // A listener may connect before Initialize. The height reads 0 although the keyboard stands at
    // 800, then Initialize finds the waiting listener, starts polling and announces 800 with no
    // frame stepped.
    TouchKeyboardStateChangedEventSource bare;
    platform.Keyboard().Show(800);
    std::vector<int> heard;
    auto connection = bare.KeyboardStateChangedEvent(
        [&heard](TouchKeyboardStateChangedEventSource*, const TouchKeyboardStateChangedEventArgs& args) {
            heard.push_back(args.KeyboardHeightInRootUiCanvasUnits());
        });
    EXPECT_FALSE(bare.IsListeningToKeyboardEvents());
    EXPECT_EQ(bare.GetCurrentState().KeyboardHeightInRootUiCanvasUnits(), 0);
    bare.Initialize(container.Resolve<game::MobileTouchKeyboardHeightProvider>(),
                    rootObject->GetComponent<game::UiObjectRootProvider>());
    EXPECT_TRUE(bare.IsListeningToKeyboardEvents());
    EXPECT_EQ(heard, (std::vector<int>{800}));
}

// The chat's view under the root, lifted by AiNpcAdjustViewContent.
class AdjustViewTest : public KeyboardLayoutTest {
protected:
    // With anchors stretched over the root and no size delta, the view's lower edge sits at offset
    // 0, so Bottom() reads the lift itself. The safe area begins 40 above the screen's bottom,
    // hence 800 - 40 = 760 in the tests. The last step gives the component a frame with the
    // keyboard still hidden.
    AdjustViewTest() {
        platform.GetScreen().SetSafeArea({0, 40, 1080, 1840});
        engine::scene::GameObject& object = scene.CreateObject("View", rootObject);
        view = &object.AddComponent<engine::ui::RectTransform>();
        view->SetAnchors({0, 0}, {1, 1});
        view->SetSizeDelta({0, 0});
        object.AddComponent<game::AiNpcAdjustViewContent>().SetView(view);
        container.InjectGameObject(object);
        loop.Step(Dt);
    }

    float Bottom() const { return view->GetOffsetMin().y; }

    engine::ui::RectTransform* view = nullptr;
};

TEST_F(AdjustViewTest, TheViewLiftsAQuarterSecondAfterTheKeyboardOpensAndDropsAtOnceWhenItCloses) {
    platform.Keyboard().Show(800);
    loop.Step(Dt); // announced
    loop.StepSeconds(0.2, Dt);
    EXPECT_EQ(Bottom(), 0) << "not before 0.25 s";
    loop.StepSeconds(0.1, Dt);
    EXPECT_EQ(Bottom(), 760) << "the keyboard's height less the safe area's bottom";

    platform.Keyboard().Hide();
    loop.Step(Dt);
    EXPECT_EQ(Bottom(), 0);
}

TEST_F(AdjustViewTest, TheLiftCountsScaledTime) {
    platform.Keyboard().Show(800);
    loop.Step(Dt);
    // Frozen after the announcement, so it is the wait itself that stands still: a whole second
    // passes, four times the delay, without a lift.
    loop.Time().SetTimeScale(0);
    loop.StepSeconds(1.0, Dt);
    EXPECT_EQ(Bottom(), 0) << "paused game time";
    loop.Time().SetTimeScale(1);
    loop.StepSeconds(0.3, Dt);
    EXPECT_EQ(Bottom(), 760);
}

TEST_F(AdjustViewTest, ClosingTheKeyboardWithinTheDelayCancelsTheLift) {
    platform.Keyboard().Show(800);
    loop.Step(Dt);
    loop.StepSeconds(0.1, Dt);
    platform.Keyboard().Hide();
    loop.Step(Dt);
    loop.StepSeconds(1.0, Dt);
    EXPECT_EQ(Bottom(), 0) << "the pending lift was cancelled";

    platform.Keyboard().Show(800);
    loop.Step(Dt);
    loop.StepSeconds(0.1, Dt);
    // At the next check 0.35 s have passed since the 800 was announced, so a first lift left
    // pending would show as 760. Since the 500 was announced only 0.2 s have passed; 0.1 s more
    // gives 500 - 40 = 460.
    platform.Keyboard().Show(500); // a newer announcement restarts the wait with its own lift
    loop.Step(Dt);
    loop.StepSeconds(0.2, Dt);
    EXPECT_EQ(Bottom(), 0);
    loop.StepSeconds(0.1, Dt);
    EXPECT_EQ(Bottom(), 460);
}

TEST_F(KeyboardLayoutTest, TheTranscriptScrollsToItsNewestBubbleAsTheKeyboardOpens) {
    engine::scene::GameObject& object = scene.CreateObject("Transcript", rootObject);
    object.AddComponent<engine::ui::RectTransform>().SetSizeDelta({1000, 500});
    engine::scene::GameObject& content = scene.CreateObject("Content", &object);
    content.AddComponent<engine::ui::RectTransform>().SetSizeDelta({1000, 2500});
    auto& scroll = object.AddComponent<engine::ui::ScrollRect>();
    scroll.SetViewport(object.GetComponent<engine::ui::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::ui::RectTransform>());
    // 1 is the top of the content and 0 its bottom. Starting at the top leaves the full 2500 - 500
    // = 2000 units to scroll, so movement can't be missed.
    scroll.SetVerticalNormalizedPosition(1);
    object.AddComponent<game::AiNpcChatScrollToBottomOnKeyboardVisible>().SetScrollRect(&scroll);
    container.InjectGameObject(object);
    loop.Step(Dt);
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1) << "a hidden keyboard does nothing";

    platform.Keyboard().Show(800);
    loop.Step(Dt);
    // Half of the 0.5 s scroll; the later 0.35 s brings the total to 0.6 s, past its end.
    loop.StepSeconds(0.25, Dt);
    EXPECT_GT(scroll.GetVerticalNormalizedPosition(), 0.05f) << "under way over 0.5 s";
    loop.StepSeconds(0.35, Dt);
    EXPECT_NEAR(scroll.GetVerticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(KeyboardLayoutTest, TheSpacerFollowsTheKeyboardLessTheSafeAreaAndTheExtraSpace) {
    platform.GetScreen().SetSafeArea({0, 40, 1080, 1840});
    engine::scene::GameObject& object = scene.CreateObject("Spacer", rootObject);
    object.AddComponent<engine::ui::RectTransform>();
    auto& element = object.AddComponent<engine::ui::LayoutElement>();
    auto& spacing = object.AddComponent<game::AiNpcChatMobileKeyboardSpacingController>();
    spacing.SetSpacingLayoutElement(&element);
    spacing.SetRoot(rootRect);
    // The spacer's height is the keyboard's less 40 for the safe area less these 10: 0 - 40 - 10 =
    // -50 when closed, 800 - 40 - 10 = 750 when open.
    spacing.SetLayoutExtraSpace(10);
    container.InjectGameObject(object);
    loop.Step(Dt);
    EXPECT_EQ(element.GetMinHeight(), -50) << "not clamped: a closed keyboard is height 0";
    platform.Keyboard().Show(800);
    loop.Step(Dt);
    EXPECT_EQ(element.GetMinHeight(), 750);
    // Changed while the keyboard is still up, so the platform must be looked at again during the
    // run. Without a keyboard height the spacer is a plain 0, not the -50 of a closed keyboard.
    platform.Device().Kind = engine::platform::PlatformKind::Other;
    loop.Step(Dt);
    EXPECT_EQ(element.GetMinHeight(), 0) << "no keyboard height on this platform";
}

} // namespace
