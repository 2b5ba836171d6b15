/*
 * Drives the UI control service through sequences of root view and overlay displays and checks
 * what they leave behind: which objects are active, drawn, faded, sorted and clickable. Each test
 * starts from the scene the fixture has loaded, acts mostly through `ui`, and finds the resulting
 * views by template name. Fades move on as `loop` is stepped, so checks made before a step see the
 * state right after the call, and later ones see the fade's progress or its end.
 */
#include "engine/log/Log.h"
#include "tests/game/UIControl/UiFrameTestScene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace uiframetest;
using game::UiObjectView;
using game::UiObjectViewArgs;

namespace {

class UiControlServicesTest : public UiFrameTest {};

// Gives the message of the std::invalid_argument the action throws, or an empty string when it
// returns normally, so comparing with an expected message also fails if nothing was thrown. Other
// exception types pass through.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST_F(UiControlServicesTest, ATransitionPlaysOnlyWhenBothViewsAskForOne) {
    struct Case {
        const char* name;
        UiElementType from; // None: the first display
        UiElementType to;
        bool animates;
    };
    // MenuView and ShopView ask for FadeIn, SettingsView for None. Settings to MainMenu therefore
    // lacks the old side, MainMenu to Settings the new side, and only MainMenu to Shop has both. A
    // first display has no old view to agree, so it is immediate although MenuView asks for
    // FadeIn.
    const Case cases[] = {
        {"first display", UiElementType::None, UiElementType::MainMenu, false},
        {"None to FadeIn", UiElementType::Settings, UiElementType::MainMenu, false},
        {"FadeIn to None", UiElementType::MainMenu, UiElementType::Settings, false},
        {"FadeIn to FadeIn", UiElementType::MainMenu, UiElementType::Shop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has loaded once already; loading again per case leaves no view displayed, which
        // the first-display case depends on, and points `ui` at the new load's services.
        Load();
        if (c.from != UiElementType::None) {
            ui->DisplayRootUi(c.from);
        }
        UiObjectView* previous = ui->GetDisplayedRootView();
        ui->DisplayRootUi(c.to);
        UiObjectView* next = ui->GetDisplayedRootView();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->UiElementType, c.to);
        EXPECT_EQ(next->IsTransitionRunning(), c.animates);
        // No frame is stepped in this test: an animated show sits at alpha 0 until its fade
        // begins, while one without a transition reaches 1 within the call.
        EXPECT_EQ(next->GetCanvasGroup().GetAlpha(), c.animates ? 0.0f : 1.0f);
        if (previous) {
            EXPECT_EQ(previous->IsTransitionRunning(), c.animates);
            EXPECT_EQ(previous->GetGameObject().IsActiveSelf(), c.animates) << "a fading view stays active";
            EXPECT_FALSE(previous->GetCanvas().IsEnabled()) << "a hidden view stops being drawn at once";
        }
    }
}

TEST_F(UiControlServicesTest, OverlaysPlayTheViewsTransitionOnlyWhenTheyInheritIt) {
    ui->DisplayRootUi(UiElementType::Rewards);
    ui->DisplayRootUi(UiElementType::MainMenu); // FadeIn to FadeIn, with two new overlays
    EXPECT_TRUE(Overlay("CurrencyOverlay")->IsTransitionRunning());
    EXPECT_TRUE(Overlay(scene::TopButtonsOverlayTemplateName)->IsTransitionRunning());

    // FadeIn is requested explicitly, but HeaderOverlay is registered without inheritance, so it
    // appears at full alpha within the call.
    ui->ShowUiOverlayObjectView(UiOverlayElementType::StateHeader, 1, UiTransitionType::FadeIn);
    game::UiOverlayObjectView* header = Overlay("HeaderOverlay");
    EXPECT_FALSE(header->IsTransitionRunning());
    EXPECT_EQ(header->GetCanvasGroup().GetAlpha(), 1.0f);
    // No frame has been stepped, so the overlay's show fade is still running. The hide takes over
    // with its own fade and keeps the object active until that ends.
    ui->HideUiOverlayObjectView(UiOverlayElementType::Currency, UiTransitionType::FadeIn);
    game::UiOverlayObjectView* currency = Overlay("CurrencyOverlay");
    EXPECT_TRUE(currency->IsTransitionRunning());
    EXPECT_TRUE(currency->GetGameObject().IsActiveSelf());
    loop.StepSeconds(0.5);
    EXPECT_FALSE(currency->GetGameObject().IsActiveSelf());
}

// Frames of 1/16 s: the show waits two frames (0.125 s >= 0.1 s), then each fade takes four steps of
// 0.0625 s; a fade counts the frame it starts in.
TEST_F(UiControlServicesTest, TheShowFadeWaitsThenScalesAndFadesInWhileTheOldViewFadesOut) {
    // 1/16 is exact in binary, so the alphas, which move in quarters, can be compared exactly. The
    // scale moves between 1 and 0.99, which is not exact, hence the tolerance in the later scale
    // checks.
    const float dt = 0.0625f;
    // A frame of known length has to run before the displays, because the hide fade takes its
    // first step inside the call: alpha 1 - 1/4 = 0.75, scale 1 - 0.01/4 = 0.9975.
    loop.Step(dt);
    ui->DisplayRootUi(UiElementType::MainMenu);
    ui->DisplayRootUi(UiElementType::Shop);
    UiObjectView* menu = View("MenuView");
    UiObjectView* shop = View("ShopView");
    EXPECT_EQ(menu->GetCanvasGroup().GetAlpha(), 0.75f);
    EXPECT_EQ(menu->GetTransform().GetLocalScale().x, 0.9975f);

    loop.Step(dt);
    EXPECT_EQ(shop->GetCanvasGroup().GetAlpha(), 0.0f) << "alpha waits with the delay";
    EXPECT_TRUE(shop->GetCanvas().IsEnabled());
    EXPECT_EQ(menu->GetCanvasGroup().GetAlpha(), 0.5f);
    // The wait is now 2 * 0.0625 = 0.125 s, and the fade takes its first step in the same frame:
    // alpha 0.25, scale 0.99 + 0.01/4 = 0.9925.
    loop.Step(dt);
    EXPECT_EQ(shop->GetCanvasGroup().GetAlpha(), 0.25f);
    EXPECT_NEAR(shop->GetTransform().GetLocalScale().x, 0.9925f, 1e-6f);
    // The menu's fourth step brings alpha to 0, but the fade finishes only on the following frame,
    // so the object is still active. The show fade has the same extra frame at its end.
    loop.Step(dt);
    EXPECT_EQ(menu->GetCanvasGroup().GetAlpha(), 0.0f);
    EXPECT_NEAR(menu->GetTransform().GetLocalScale().x, 0.99f, 1e-6f);
    EXPECT_TRUE(menu->GetGameObject().IsActiveSelf());
    loop.Step(dt);
    EXPECT_FALSE(menu->GetGameObject().IsActiveSelf()) << "the hide fade deactivates its view when it ends";
    EXPECT_EQ(shop->GetCanvasGroup().GetAlpha(), 0.75f);
    loop.Step(dt);
    EXPECT_EQ(shop->GetCanvasGroup().GetAlpha(), 1.0f);
    EXPECT_TRUE(shop->IsTransitionRunning());
    loop.Step(dt);
    EXPECT_FALSE(shop->IsTransitionRunning());
    EXPECT_TRUE(shop->GetGameObject().IsActiveSelf());
    EXPECT_EQ(shop->GetTransform().GetLocalScale(), glm::vec3(1.0f));
}

TEST_F(UiControlServicesTest, OverlaysThatDifferAreHiddenOrShownAndSharedOnesAreLeftAlone) {
    ui->DisplayRootUi(UiElementType::MainMenu);
    game::UiOverlayObjectView* topButtons = Overlay(scene::TopButtonsOverlayTemplateName);
    game::UiOverlayObjectView* currency = Overlay("CurrencyOverlay");
    ASSERT_NE(topButtons, nullptr);
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(Overlay("HeaderOverlay"), nullptr) << "overlays are built on first use";
    EXPECT_EQ(topButtons->GetCanvas().GetSortingOrder(), 1);
    EXPECT_EQ(currency->GetCanvas().GetSortingOrder(), 1);
    EXPECT_EQ(currency->GetCanvasGroup().GetAlpha(), 1.0f);

    topButtons->GetCanvas().SetSortingOrder(7); // marks it: a Show would reset the order
    // MainMenu lists TopButtons and Currency, Settings lists TopButtons and StateHeader: Currency
    // goes, StateHeader comes, TopButtons stays. SettingsView has no transition, so the active
    // flags change within the call and no frame is needed.
    ui->DisplayRootUi(UiElementType::Settings);
    game::UiOverlayObjectView* header = Overlay("HeaderOverlay");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(currency->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(topButtons->GetGameObject().IsActiveSelf());
    EXPECT_EQ(topButtons->GetCanvas().GetSortingOrder(), 7) << "an overlay both views list is untouched";

    ui->DisplayRootUi(UiElementType::Rewards); // lists none
    EXPECT_FALSE(topButtons->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(header->GetGameObject().IsActiveSelf());
    ui->DisplayRootUi(UiElementType::MainMenu);
    EXPECT_EQ(Overlay("CurrencyOverlay"), currency) << "views and overlays are kept once built";
    EXPECT_TRUE(currency->GetGameObject().IsActiveSelf());
}

TEST_F(UiControlServicesTest, RootViewsSortAtZeroOverlaysAtOneAndAShownOverlayAtItsOrder) {
    ui->DisplayRootUi(UiElementType::MainMenu);
    UiObjectView* menu = View("MenuView");
    EXPECT_EQ(menu->GetCanvas().GetSortingOrder(), 0);
    EXPECT_TRUE(menu->GetCanvas().GetOverrideSorting());
    EXPECT_EQ(menu->GetGameObject().GetParent(), &rootProvider->GetRootTransform().GetGameObject());

    ui->ShowUiOverlayObjectView(UiOverlayElementType::StateHeader, 5, UiTransitionType::None);
    game::UiOverlayObjectView* header = Overlay("HeaderOverlay");
    EXPECT_EQ(header->GetCanvas().GetSortingOrder(), 5);
    EXPECT_EQ(header->GetGameObject().GetParent(), &rootProvider->GetOverlayRootTransform().GetGameObject());
    // WhyNotClickable returns an empty string for a button that can be clicked and a reason
    // otherwise, so hiding the overlay must make the result non-empty.
    EXPECT_EQ(driver.WhyNotClickable("HeaderOverlayButton"), "");
    ui->HideUiOverlayObjectView(UiOverlayElementType::StateHeader, UiTransitionType::None);
    EXPECT_FALSE(header->GetGameObject().IsActiveSelf());
    EXPECT_NE(driver.WhyNotClickable("HeaderOverlayButton"), "");
}

TEST_F(UiControlServicesTest, ACameraCanvasViewFadesTheMainRootOutAndADefaultViewBringsItBack) {
    ui->DisplayRootUi(UiElementType::MainMenu);
    EXPECT_EQ(RootGroup().GetAlpha(), 1.0f);

    // ChatView hangs under the camera canvas, outside the main root, so it stays clickable while
    // the root's group is faded and blocked. No frame is stepped, so the group must change within
    // the call itself.
    ui->DisplayRootUi(UiElementType::Chat);
    UiObjectView* chat = View("ChatView");
    EXPECT_EQ(chat->GetGameObject().GetParent(), cameraCanvasRoot);
    EXPECT_EQ(RootGroup().GetAlpha(), 0.0f);
    EXPECT_FALSE(RootGroup().IsInteractable());
    EXPECT_FALSE(RootGroup().GetBlocksRaycasts());
    EXPECT_EQ(driver.WhyNotClickable("ChatViewButton"), "");
    EXPECT_EQ(driver.WhyNotClickable("MenuButton"), "") << "overlays are not under the faded root";

    ui->DisplayRootUi(UiElementType::Settings);
    EXPECT_EQ(RootGroup().GetAlpha(), 1.0f);
    EXPECT_TRUE(RootGroup().IsInteractable());
    EXPECT_TRUE(RootGroup().GetBlocksRaycasts());
    EXPECT_EQ(driver.WhyNotClickable("SettingsViewButton"), "");
}

TEST_F(UiControlServicesTest, TheShownEventCarriesThePageAndRedisplayingAViewHidesAndShowsIt) {
    std::vector<std::string> events;
    ui->DisplayRootUi(UiElementType::MainMenu);
    ui->DisplayRootUi(UiObjectViewArgs(UiElementType::Rewards, "Levels"));
    UiObjectView* rewards = View("RewardsView");
    UiObjectView* menu = View("MenuView");
    // Subscribed after the first two displays, so neither the menu's own hide nor the Levels page
    // is recorded. A "menu hidden" entry would mean that redisplaying Rewards hid a view that was
    // no longer displayed.
    menu->UiHiddenEvent().Subscribe(
        [&](UiObjectView*, const engine::EmptyArgs&) { events.push_back("menu hidden"); });
    rewards->UiHiddenEvent().Subscribe(
        [&](UiObjectView*, const engine::EmptyArgs&) { events.push_back("rewards hidden"); });
    rewards->UiShownEvent().Subscribe([&](UiObjectView* sender, const UiObjectViewArgs& args) {
        EXPECT_EQ(sender, rewards);
        events.push_back("rewards shown " + args.ExtraInfo.value_or("(none)"));
    });

    ui->DisplayRootUi(UiObjectViewArgs(UiElementType::Rewards, "Daily"));
    ui->DisplayRootUi(UiElementType::Rewards);
    EXPECT_EQ(events, (std::vector<std::string>{"rewards hidden", "rewards shown Daily", "rewards hidden",
                                                "rewards shown (none)"}));
    // Rewards to Rewards is a FadeIn pair, so the same view is told to fade out and then in. After
    // a second the show must have won: a hide fade left running would have deactivated the view.
    loop.StepSeconds(1);
    EXPECT_TRUE(rewards->GetGameObject().IsActiveSelf());
    EXPECT_EQ(rewards->GetCanvasGroup().GetAlpha(), 1.0f);
}

// A quick A -> B -> C -> A where C has no transition: A is shown again without a transition while its
// own hide fade still runs. That fade must not blank and deactivate it when it ends.
TEST_F(UiControlServicesTest, AShowWithoutTransitionStopsTheViewsRunningFade) {
    ui->DisplayRootUi(UiElementType::MainMenu); // A
    ui->DisplayRootUi(UiElementType::Shop);     // B: A fades out
    // Settings replaces Shop, so this call hides Shop; the menu's hide fade from the previous call
    // goes on.
    ui->DisplayRootUi(UiElementType::Settings); // C: no transition
    ui->DisplayRootUi(UiElementType::MainMenu); // A again: no transition, C has none
    UiObjectView* menu = View("MenuView");
    EXPECT_FALSE(menu->IsTransitionRunning());
    loop.StepSeconds(1);
    EXPECT_TRUE(menu->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(menu->GetCanvas().IsEnabled());
    EXPECT_EQ(menu->GetCanvasGroup().GetAlpha(), 1.0f);
    EXPECT_EQ(menu->GetTransform().GetLocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(driver.WhyNotClickable("MenuViewButton"), "");
}

// The other way round: B starts its show fade, then is hidden without one; the fade must not bring it
// back when it ends.
TEST_F(UiControlServicesTest, AHideWithoutTransitionStopsTheViewsRunningFade) {
    ui->DisplayRootUi(UiElementType::MainMenu);
    ui->DisplayRootUi(UiElementType::Shop);     // B fades in
    ui->DisplayRootUi(UiElementType::Settings); // B hides without a transition
    UiObjectView* shop = View("ShopView");
    EXPECT_FALSE(shop->GetGameObject().IsActiveSelf());
    loop.StepSeconds(1);
    EXPECT_FALSE(shop->GetGameObject().IsActiveSelf());
    // Root views and test overlays are captioned with their template names. The menu's text is
    // absent too, since its hide fade has ended by now.
    EXPECT_EQ(driver.VisibleTexts(), (std::vector<std::string>{"SettingsView", "HeaderOverlay"}));
}

TEST_F(UiControlServicesTest, MissingTemplatesAndViewsAreNamedErrors) {
    EXPECT_EQ(ErrorOf([&] { ui->DisplayRootUi(UiElementType::Memories); }),
              "Could not create UiElementType `Memories`");
    EXPECT_EQ(ErrorOf([&] { ui->DisplayRootUi(UiElementType::Social); }),
              "Could not create UiElementType `NewCharacter`")
        << "an overlay without a template names the overlay";

    ui->DisplayRootUi(UiElementType::MainMenu);
    engine::ScopedLogCapture capture;
    // Caring has a template whose object carries no UiObjectView. That is logged, not thrown, and
    // leaves no view displayed. MenuView asks for FadeIn but has no partner for it, so it is
    // hidden at once.
    ui->DisplayRootUi(UiElementType::Caring);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Could not find UiObjectView `Caring`"));
    EXPECT_EQ(ui->GetDisplayedRootView(), nullptr);
    EXPECT_FALSE(View("MenuView")->GetGameObject().IsActiveSelf()) << "the old view is hidden all the same";
}

TEST_F(UiControlServicesTest, ATypeListedTwiceIsAConfigurationFaultWhenTheProviderIsMade) {
    try {
        // MainMenu already belongs to MenuView, so the added entry clashes by type even though it
        // names another template.
        Load([](game::UiObjectProvider& provider) {
            provider.AddUiObject({"RewardsView", UiElementType::MainMenu, UiCanvasType::Default});
        });
        FAIL() << "the scene must not load";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "UiElementType `MainMenu` has more than one template");
    }
}
