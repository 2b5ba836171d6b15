/*
 * Clicks buttons built from UI templates and checks which game screen becomes active. A switch
 * button carries only the name of a screen kind, so the two known kinds are registered with the
 * factory in a local that lives through the test. The click then leads from the button through the
 * factory to the active screen, which the tests read back from `screens`.
 */
#include "engine/log/Log.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/GameScreenFactory.h"
#include "scene/UI/Helpers/UiHelperTemplates.h"
#include "tests/game/UIControl/UiFrameTestScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace uiframetest;
using game::GameScreen;
using game::GameScreenFactory;
using game::UiObjectViewArgs;

namespace {

class InventoryScreen : public GameScreen {};

class ShopScreen : public GameScreen {
public:
    explicit ShopScreen(UiObjectViewArgs args) : Args(std::move(args)) {}
    // Passes on the args given at construction, so their ExtraInfo reaches the view's shown event,
    // where the diamond test reads it.
    void Show(GameScreen*) override { uiControlServices->DisplayRootUi(Args); }
    UiObjectViewArgs Args;
};

// A panel built after the scene has loaded, so its buttons are injected as they are added.
class ScreenButtonsTest : public UiFrameTest {
protected:
    void SetUp() override {
        UiFrameTest::SetUp();
        panel = &scene.CreateObject("Panel");
        scene::AddRect(*panel, scene::RectPlacement::Stretch());
        panel->AddComponent<engine::ui::Canvas>();
        panel->AddComponent<engine::ui::GraphicRaycaster>();
    }

    engine::scene::GameObject* panel = nullptr;
};

} // namespace

TEST_F(ScreenButtonsTest, ASwitchScreenButtonShowsANewScreenOfItsKind) {
    GameScreenFactory::ScopedKind inventory("InventoryGameScreen",
                                            [] { return std::make_shared<InventoryScreen>(); });
    scene::AddSwitchScreenButton(*panel, "Inventory", "InventoryGameScreen",
                                 scene::RectPlacement::Centered({300, 100}), "Inventory");
    driver.Click("Inventory");
    EXPECT_TRUE(game::GameScreenExtensions::IsGameScreenType<InventoryScreen>(screens->ActiveGameScreen()));
}

TEST_F(ScreenButtonsTest, ASwitchScreenButtonNamingAnUnknownKindLogsAnError) {
    scene::AddSwitchScreenButton(*panel, "Broken", "NoSuchGameScreen",
                                 scene::RectPlacement::Centered({300, 100}));
    // Capturing starts after the button is built, so the error counted below comes from the click
    // and not from building a button with a bad name.
    engine::ScopedLogCapture capture;
    driver.Click("Broken");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "names GameScreen kind `NoSuchGameScreen`, which is not known"));
    EXPECT_EQ(screens->ActiveGameScreen(), nullptr);
}

TEST_F(ScreenButtonsTest, TheDiamondButtonOpensTheShopOnItsDiamondPage) {
    // The factory without arguments is null, so this kind can only be built from view args.
    GameScreenFactory::ScopedKind shop("ShopGameScreen", nullptr, [](const UiObjectViewArgs& args) {
        return std::make_shared<ShopScreen>(args);
    });
    runner.GetContainer()->InstantiateTemplate(scene::OpenDiamondsShopButtonTemplateName, panel);
    std::optional<std::string> page;
    ui->DisplayRootUi(UiElementType::Rewards);
    // Showing the shop once creates the view to subscribe to. The subscription comes afterwards,
    // so `page` stays unset until the click.
    ui->DisplayRootUi(UiElementType::Shop);
    View("ShopView")->UiShownEvent().Subscribe([&](game::UiObjectView*, const UiObjectViewArgs& args) {
        page = args.ExtraInfo;
    });

    driver.Click(scene::OpenDiamondsShopButtonTemplateName);
    auto* active = dynamic_cast<ShopScreen*>(screens->ActiveGameScreen());
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Args.UiElementType, UiElementType::Shop);
    // An unset optional equals no string, so this also fails if the shown event never came.
    EXPECT_EQ(page, "Diamonds");
}
