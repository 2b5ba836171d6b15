/*
 * Works the debug panel as a user would, by object path, over the game's bindings and a scripted
 * backend. The fixture signs a user in and queues replies, then RunWithPanel starts the container,
 * injects the panel and steps one frame. From there the tests follow a coin grant from slider to
 * backend reply to balance, the hiding of the panel in a production build, the keyboard and token
 * readouts, and the path from a dropdown caption to the reaction event.
 */
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/DebugTools/DebugAnimationServices.h"
#include "game/DebugTools/DebugComponent.h"
#include "game/DebugTools/DebugGetAuthToken.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetScriptableObject.h"
#include "scene/DebugTools/DebugPanelTemplate.h"
#include "scene/UI/UiBuilders.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::net::FakeHttpReply;

namespace {

constexpr const char* SetCurrencyUrl = "https://backend.test/dev-set-currency";
constexpr const char* Panel = "Canvas/DebugPanel";
constexpr const char* Layout = "Canvas/DebugPanel/DebugLayout";
constexpr const char* AddCoins = "Canvas/DebugPanel/DebugLayout/AddCoins";

// The debug panel of the game's scene templates over the game's bindings; the backend is scripted.
class DebugToolsTest : public testsupport::GameBindingsTest {
protected:
    DebugToolsTest() {
        auth.SignIn("user-1", "token-1");
        // Queued before the container runs, so that a catalogue request during start-up finds an
        // answer.
        http.EnqueueFor("https://backend.test/get-shop-catalogue",
                        FakeHttpReply::Status(200, R"({"Items":[]})"));
        scene::RegisterDebugPanelTemplate(sceneReferences.scene.Templates());
        // Under a canvas, as under the game's UI root.
        engine::scene::GameObject& canvas = sceneReferences.scene.CreateObject("Canvas");
        scene::AddRect(canvas, scene::RectPlacement::Stretch());
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        container.SetScene(&sceneReferences.scene);
    }

    // Runs the container, then adds the panel and injects it, as the scene context does.
    void RunWithPanel(bool productionBuild = false) {
        // The container runs first, so the panel is injected from bindings that have already
        // started.
        Run();
        engine::scene::GameObject& panel = sceneReferences.scene.Instantiate(
            scene::DebugPanelTemplateName, sceneReferences.scene.FindRoot("Canvas"));
        container.InjectGameObject(panel);
        // The flags are replaced before the step below, so the panel's first frame already sees a
        // production build.
        if (productionBuild) {
            panel.GetComponent<game::DebugComponent>()->SetBuildFlags(
                {.IsProdVersion = true, .IsDebugVersion = false});
        }
        loop.Step();
    }

    std::size_t SetCurrencyCalls() {
        std::size_t calls = 0;
        // The fake client records every request, the catalogue's included, so only those to the
        // currency address are counted.
        for (const auto& request : http.Requests()) {
            calls += request.Url == SetCurrencyUrl ? 1 : 0;
        }
        return calls;
    }
    void AddCoinsOf(float amount) {
        ui.SetSlider(std::string(AddCoins) + "/Amount", amount);
        ui.Click(std::string(AddCoins) + "/AddButton");
        // Gives the request and its scripted reply frames to complete before the caller looks at
        // the balance.
        loop.StepFrames(3);
    }

    engine::platform::Platform platform;
    engine::testing::UiDriver ui{sceneReferences.scene};
};

TEST_F(DebugToolsTest, CoinsAreAddedOnlyWithThePasswordOfTheRunAndOnlyWhenTheBackendAgrees) {
    RunWithPanel();
    EXPECT_TRUE(ui.Get(Panel).IsActiveSelf()) << "a debug build";
    EXPECT_FALSE(ui.Get(Layout).IsActiveSelf()) << "folded at the start";
    ui.Click("Canvas/DebugPanel/DebugToggleButton");
    ASSERT_TRUE(ui.Get(Layout).IsActiveSelf());
    auto& coins = *container.Resolve<game::CurrencyDataProvider>();
    const int start = coins.CoinsCount();

    {
        engine::ScopedLogCapture capture;
        // Without a password the click ends in a log message and no request is sent, which is why
        // no reply is queued here.
        AddCoinsOf(40);
        EXPECT_TRUE(capture->ContainsAnywhere("Debug password is not set!"));
        EXPECT_EQ(SetCurrencyCalls(), 0u);
    }
    // The slider holds a float, but the label shows it without decimals.
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>(std::string(AddCoins) + "/Value").GetText(), "40");

    ui.Type(std::string(Layout) + "/DebugPasswordField", "sesame");
    ui.Click(std::string(Layout) + "/SetDebugPasswordButton");
    ASSERT_EQ(game::DebugComponent::DebugPassword(), "sesame");

    {
        engine::ScopedLogCapture capture;
        // Both replies have status 200; the body alone decides. On "false" the local balance must
        // stay as it was, so the coins cannot be added before the reply is read.
        http.EnqueueFor(SetCurrencyUrl, FakeHttpReply::Status(200, "false"));
        AddCoinsOf(25);
        EXPECT_TRUE(capture->ContainsAnywhere("Debug Password is incorrect!"));
        EXPECT_EQ(coins.CoinsCount(), start) << "a refusal changes nothing";
        EXPECT_FALSE(capture->ContainsAnywhere("sesame")) << "the password is never logged";
    }
    {
        engine::ScopedLogCapture capture;
        http.EnqueueFor(SetCurrencyUrl, FakeHttpReply::Status(200, "true"));
        AddCoinsOf(25);
        EXPECT_TRUE(capture->ContainsAnywhere("Successfully increased Coins by 25"));
        // Only the accepted grant counts: neither the 40 without a password nor the refused 25 is
        // in the sum.
        EXPECT_EQ(coins.CoinsCount(), start + 25);
    }
    // One refused and one accepted call; the attempt without a password never reached the backend.
    // The last request must carry both the password and the amount.
    ASSERT_EQ(SetCurrencyCalls(), 2u);
    const std::string body = http.Requests().back().Body.value_or("");
    EXPECT_NE(body.find("sesame"), std::string::npos) << body;
    EXPECT_NE(body.find("25"), std::string::npos) << body;
    EXPECT_FALSE(preferences.HasKey("sesame"));
}

TEST_F(DebugToolsTest, AProductionBuildTakesThePanelOutOfViewFromTheStart) {
    RunWithPanel(true);
    // The panel object itself is inactive, not just its layout, so the toggle button beneath it is
    // out of reach too.
    EXPECT_FALSE(ui.Get(Panel).IsActiveSelf());
}

TEST_F(DebugToolsTest, TheKeyboardHeightReadsNullOnTheDesktopAndTheTokenComesFromTheFacade) {
    RunWithPanel();
    ui.Click("Canvas/DebugPanel/DebugToggleButton");
    loop.Step();
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>(std::string(Layout) + "/KeyboardHeight").GetText(),
              "KeyboardHeight: null");
    // Opened before the token is asked for, so that anything logged on the way is captured.
    engine::ScopedLogCapture capture;
    game::DebugGetAuthToken token(auth);
    engine::Task<std::string> fetched = token.GetToken();
    // The task is completed by stepping the loop, so its result may be read only after this.
    testsupport::StepUntilDone(loop, fetched);
    EXPECT_EQ(fetched.Result(), "token-1");
    EXPECT_FALSE(capture->ContainsAnywhere("token-1"));
}

TEST_F(DebugToolsTest, TheAnimationListHoldsEachReactionsEmotionAndAChoicePlaysItByItsExactName) {
    using game::EmotionType;
    using game::NpcCharacterAnimation;
    // The presets are set before the panel exists, because the options checked below are built
    // from them.
    sceneReferences.npcAnimationPresetProvider->SetPresets(
        {std::make_shared<const game::NpcEmotionPresetScriptableObject>(EmotionType::Laughing,
                                                                        NpcCharacterAnimation::Laughing),
         std::make_shared<const game::NpcEmotionPresetScriptableObject>(EmotionType::Joy,
                                                                        NpcCharacterAnimation::Excited)},
        {});
    RunWithPanel();
    ui.Click("Canvas/DebugPanel/DebugToggleButton");
    std::vector<EmotionType> played;
    auto connection =
        container.Resolve<game::DebugAnimationServices>()->TriggerReactionAnimationEvent().Subscribe(
            [&played](game::DebugAnimationServices*, const EmotionType& emotion) {
                played.push_back(emotion);
            });
    const std::string dropDownPath = std::string(Layout) + "/AnimationDropDown";
    auto& dropDown = ui.GetComponent<engine::ui::Dropdown>(dropDownPath);
    ASSERT_EQ(dropDown.GetOptions().size(), 2u);
    // Captions are emotion names in preset order, not animation names: the second preset pairs Joy
    // with Excited and is listed as "Joy".
    EXPECT_EQ(dropDown.GetOptions()[0].Text, "Laughing");
    EXPECT_EQ(dropDown.GetOptions()[1].Text, "Joy");

    ui.Choose(dropDownPath, "Joy");
    EXPECT_EQ(played, std::vector<EmotionType>{EmotionType::Joy});

    // A caption that is not an emotion's exact name plays nothing.
    dropDown.ClearOptions();
    // "joy" now stands at index 1, where "Joy" was, so a choice matched by position or without
    // regard to case would play it and fail the check below.
    dropDown.AddOptions(std::vector<std::string>{"Laughing", "joy", "Dancing"});
    for (const char* caption : {"joy", "Dancing"}) {
        ui.Choose(dropDownPath, caption);
    }
    EXPECT_EQ(played, std::vector<EmotionType>{EmotionType::Joy});
    // An exact name still plays from the replaced list, so the two captions before it were refused
    // for their text and not because the options had changed.
    ui.Choose(dropDownPath, "Laughing");
    EXPECT_EQ(played, (std::vector<EmotionType>{EmotionType::Joy, EmotionType::Laughing}));
}

} // namespace
