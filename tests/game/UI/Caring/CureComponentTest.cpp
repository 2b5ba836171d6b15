/*
 * Presses a cure button over fake HTTP replies and checks what becomes of the item, the sick
 * state, the button and the error pop-up. The fixture builds the root view from a template. A test
 * then loads care data with FetchWith and calls Intialize so the component takes up that data,
 * before any press. Replies are queued or held before the press so that the request finds them,
 * and a held reply lets a test change the selection or initialise again while the cure is still
 * running.
 */
#include "game/UI/Caring/Sickness/CureComponent.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UIControl/UiObjectView.h"
#include "scene/UI/Common/ErrorPopUpTemplate.h"
#include "scene/UI/UiBuilders.h"
#include "tests/game/support/CaringServices.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>

using namespace testsupport;
using engine::net::FakeHttpReply;

namespace {

// The tests pass 1 or 3 to SickCareData against this period of 2: with 1 the cure stays hidden,
// with 3 the companion counts as sick and the cure shows.
constexpr const char* Config = R"({"CaringConfig":{"SicknessTriggerPeriod":2}})";
// Given to SickCareData as the starting inventory. The key has to equal the id passed to SetCure,
// or the component would find no item to spend and open the shop instead.
constexpr const char* OneCure = R"({"cure_potion":1})";

class ShopScreen : public game::GameScreen {
public:
    explicit ShopScreen(std::optional<std::string> page) : Page(std::move(page)) {}
    // Keeps the ExtraInfo the screen was opened with, so a test can read which page was asked for.
    std::optional<std::string> Page;
};

// A root view holding the cure button, over the care services of the fixture.
class CureComponentTest : public CaringServicesTest {
protected:
    CureComponentTest() {
        // The component knows its pop-up only by this name, so the builder must be registered
        // under the same string that SetErrorPopUp receives.
        Content.Scene.Templates().Register("ErrorPopUp", &scene::BuildErrorPopUpTemplate);
        Content.Scene.Templates().Register("CaringRoot", [](engine::scene::GameObject& root) {
            scene::AddRect(root, scene::RectPlacement::Stretch());
            root.AddComponent<engine::ui::Canvas>();
            root.AddComponent<engine::ui::GraphicRaycaster>();
            root.AddComponent<engine::ui::CanvasGroup>();
            root.AddComponent<game::UiObjectView>();
            engine::scene::GameObject& cure =
                scene::CreateRectChild(root, "Cure", scene::RectPlacement::Centered({200, 200}));
            engine::ui::Button& button =
                scene::CreateButton(cure, "CureButton", scene::RectPlacement::Stretch(), "Cure");
            // The component sits on the parent of the button, so hiding this object takes the
            // button with it, and Shown can read the state from here.
            auto& component = cure.AddComponent<game::CureComponent>();
            component.SetCure("cure_potion");
            component.SetCureButton(&button);
            component.SetErrorPopUp("ErrorPopUp");
            component.SetHeader("Something went wrong");
            component.SetDescription("The cure did not work. Try again?");
        });
        container.SetScene(&Content.Scene);
        container.Run();
        root = &container.InstantiateTemplate("CaringRoot", nullptr);
        cure = root->FindChild("Cure")->GetComponent<game::CureComponent>();
        button = root->FindChild("Cure")->FindChild("CureButton")->GetComponent<engine::ui::Button>();
    }

    std::string CureUrl() const { return Endpoints.NpcCureAction.EndpointLink(); }
    // Matches on the URL so that other requests recorded by the same client do not change the
    // count.
    int CureCalls() const {
        int count = 0;
        for (const auto& request : Http.Requests()) {
            count += request.Url == CureUrl() ? 1 : 0;
        }
        return count;
    }
    // Looks at the direct children of the root and passes over one that is being destroyed,
    // because a closed pop-up stays in the tree until its frame ends. Null means no pop-up is
    // open.
    game::ErrorPopUpHandler* PopUp() {
        for (std::size_t i = 0; i < root->GetChildCount(); ++i) {
            if (auto* handler = root->GetChild(i).GetComponent<game::ErrorPopUpHandler>();
                handler && !root->GetChild(i).IsDestroying()) {
                return handler;
            }
        }
        return nullptr;
    }
    bool Shown() const { return cure->GetGameObject().IsActiveSelf(); }
    // The extra frames let the asynchronous cure take its queued reply and update the view. Tests
    // that hold the reply click and step once themselves, to stop halfway.
    void Press() {
        button->Click();
        Loop.StepFrames(3);
    }

    engine::platform::Platform platform;
    game::GameScreenFactory::ScopedKind shop{"ShopGameScreen", nullptr,
                                             [](const game::UiObjectViewArgs& args) {
                                                 return std::make_shared<ShopScreen>(args.ExtraInfo);
                                             }};
    engine::scene::GameObject* root = nullptr;
    game::CureComponent* cure = nullptr;
    engine::ui::Button* button = nullptr;
};

TEST_F(CureComponentTest, ShownExactlyWhileTheSelectedCompanionIsSick) {
    FetchWith(Config, SickCareData({NpcA}, 1));
    cure->Intialize();
    EXPECT_FALSE(Shown());
    FetchWith(Config, SickCareData({NpcA}, 3));
    cure->Intialize();
    EXPECT_TRUE(Shown());
    // The companion is still sick here, so this shows that the view state can hide the cure
    // regardless of sickness.
    cure->SetViewState(false);
    EXPECT_FALSE(Shown());
}

TEST_F(CureComponentTest, WithoutACureItemTheShopOpensOnItsCarePage) {
    FetchWith(Config, SickCareData({NpcA}, 3));
    cure->Intialize();
    Press();
    auto* active = dynamic_cast<ShopScreen*>(Screens->ActiveGameScreen());
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Page, "Care");
    EXPECT_EQ(CureCalls(), 0);
    // The press switched the button off, and opening the shop does not switch it on again.
    EXPECT_FALSE(button->GetInteractable()) << "until the next Intialize";
    cure->Intialize();
    EXPECT_TRUE(button->GetInteractable());
}

TEST_F(CureComponentTest, AnAgreedCureSpendsTheItemAndMarksTheCompanionWell) {
    FetchWith(Config, SickCareData({NpcA}, 3, OneCure));
    cure->Intialize();
    int cures = 0;
    Caring.OnCureCompleted().Subscribe([&](game::CaringProvider*, const engine::EmptyArgs&) { ++cures; });
    // A 200 alone is not an agreement: the body decides, and the same status with "false" is
    // treated as a refusal.
    Http.EnqueueFor(CureUrl(), FakeHttpReply::Status(200, "true"));
    engine::ScopedLogCapture capture;
    Press();
    EXPECT_EQ(Http.Requests().back().Body, NpcA);
    EXPECT_EQ(Inventory.GetItemCountById("cure_potion"), 0);
    EXPECT_FALSE(Caring.IsNpcSick());
    EXPECT_EQ(cures, 1);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(button->GetInteractable());
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "Cure Successful"));
}

// One answer that must leave the companion sick, either a well-formed "no" or a server error
// without a body.
struct FailedCureCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* Name;
    int Status;
    const char* Body;
};

class FailedCureTest : public CureComponentTest, public ::testing::WithParamInterface<FailedCureCase> {};

// A refusal and a failed call both leave nothing used: the item comes back, the button works and the
// pop-up offers another try, which spends the item again.
TEST_P(FailedCureTest, GivesTheItemBackAndOffersToTryAgain) {
    FetchWith(Config, SickCareData({NpcA}, 3, OneCure));
    cure->Intialize();
    Http.EnqueueFor(CureUrl(), FakeHttpReply::Status(GetParam().Status, GetParam().Body));
    engine::ScopedLogCapture capture;
    Press();
    EXPECT_EQ(Inventory.GetItemCountById("cure_potion"), 1);
    EXPECT_TRUE(Caring.IsNpcSick());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(button->GetInteractable());
    game::ErrorPopUpHandler* popUp = PopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->GetGameObject().FindChild("Panel")->FindChild("TryAgainButton")->IsActiveSelf());

    // Queued before the retry, since the first reply has been used up by the failed press.
    Http.EnqueueFor(CureUrl(), FakeHttpReply::Status(200, "true"));
    popUp->OnTryAgain();
    Loop.StepFrames(3);
    // One failed call plus one retry. The item count goes from 1 to 0 on the press, back to 1 on
    // the failure, and to 0 again here.
    EXPECT_EQ(CureCalls(), 2);
    EXPECT_FALSE(Caring.IsNpcSick());
    EXPECT_EQ(Inventory.GetItemCountById("cure_potion"), 0);
    EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedCureTest,
                         ::testing::Values(FailedCureCase{"Refused", 200, "false"},
                                           FailedCureCase{"ServerError", 500, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CureComponentTest, CuresTheCompanionItWasPressedForWhenTheSelectionChangesMeanwhile) {
    FetchWith(Config, SickCareData({NpcA, NpcB}, 3, OneCure));
    cure->Intialize();
    // Holding the reply keeps the cure running until Release, which leaves room to change the
    // selection in between.
    engine::net::FakeHttpHold reply = Http.HoldFor(CureUrl());
    button->Click();
    Loop.Step();
    ASSERT_TRUE(Selection.TrySetSelection(NpcB));
    reply.Release(200, "true");
    Loop.StepFrames(3);
    EXPECT_EQ(Http.Requests().back().Body, NpcA);
    // IsNpcSick answers for the selected companion, now NpcB, so NpcA has to be selected again
    // below to see that the cure was recorded for it.
    EXPECT_TRUE(Caring.IsNpcSick()) << "npc-b was not cured";
    ASSERT_TRUE(Selection.TrySetSelection(NpcA));
    EXPECT_FALSE(Caring.IsNpcSick());
}

// The caring view initialises the cure again each time it opens: a cure still running keeps its button off,
// so a second item is not spent on it.
TEST_F(CureComponentTest, ACureStillRunningWhenTheViewOpensAgainKeepsItsButtonOff) {
    FetchWith(Config, SickCareData({NpcA}, 3, OneCure));
    // One potion from OneCure and one added here make 2. A single cure leaves 1, while a second
    // one getting through would leave 0.
    Inventory.TryAddInventoryItemLocal("cure_potion", 1);
    cure->Intialize();
    engine::net::FakeHttpHold reply = Http.HoldFor(CureUrl());
    button->Click();
    Loop.Step();
    cure->Intialize();
    EXPECT_FALSE(button->GetInteractable());
    // Goes past the disabled button, so the component itself must turn down a second cure while
    // the first is running.
    cure->TryCure().Forget();
    reply.Release(200, "true");
    Loop.StepFrames(3);

    EXPECT_EQ(CureCalls(), 1);
    EXPECT_EQ(Inventory.GetItemCountById("cure_potion"), 1);
    EXPECT_FALSE(Caring.IsNpcSick());
    EXPECT_EQ(PopUp(), nullptr);
}

} // namespace
