/*
 * Runs the onboarding survey from its welcome slide through the companion choice to the chat, and
 * checks the slides and option buttons on their own. The fixture joins the survey view with
 * companion services, player data and recording fakes for analytics and Facebook, while plain
 * views stand in for the companion selection and the chat. Player data must be fetched before the
 * survey is shown, because it decides whether the survey starts. Answers gathered on the slides
 * leave the survey together at its end: to the backend, to the analytics and to the choice
 * provider. The slide and button tests build small objects of their own instead of the whole
 * survey.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/text/TypeName.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Label.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/Screens/NpcSelectGameScreen.h"
#include "game/Screens/UserOnboardingGameScreen.h"
#include "game/UI/UserOnboarding/UserInputFieldSlide.h"
#include "game/UI/UserOnboarding/UserMultipleSelectionSlide.h"
#include "game/UI/UserOnboarding/UserOnboardingIntroSlide.h"
#include "game/UI/UserOnboarding/UserOnboardingSelectionButton.h"
#include "game/UI/UserOnboarding/UserOnboardingServices.h"
#include "game/UI/UserOnboarding/UserOnboardingSlideController.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "scene/GameScene.h"
#include "scene/UI/UserOnboarding/UserOnboardingTemplates.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/game/UIControl/UiFrameTestScene.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/OnboardingFlowBindings.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::UiElementType;

constexpr const char* NewPlayer = R"({"UserName":"Robin","IsOnboardingComplete":false})";

// The chat, where the survey ends; a screen that shows the chat's stand-in view.
class ChatStandIn : public game::GameScreen {
public:
    void Show(game::GameScreen*) override { UiControl().DisplayRootUi(UiElementType::Chat); }
};

// Extends the UI frame's bindings with what the survey and the companion choice resolve.
// Everything passed in is held by reference and belongs to the fixture, which must outlive the
// container.
class SurveyBinds : public uiframetest::UiFrameInstaller {
public:
    SurveyBinds(testsupport::RecordingMixpanel& mixpanel, sdk::FakeFacebookSdk& facebook,
                game::UserOnboardingSurveyEndpoint& survey, game::NpcSelectionServices& selection,
                game::NpcScriptableObjectProvider& definitions, game::InitDataProvider& playerData)
        : _mixpanel(mixpanel), _facebook(facebook), _survey(survey), _selection(selection),
          _definitions(definitions), _playerData(playerData) {}
    // The loader sets this after adding the installer. InstallBindings binds the pointer as it
    // stands at that moment, so it has to be set before the bindings are installed.
    game::CameraController* Cameras = nullptr;

    void InstallBindings(engine::di::Container& container) override {
        UiFrameInstaller::InstallBindings(container);
        container.Bind<game::CameraController>().FromInstance(Cameras);
        container.Bind<game::InitDataProvider>().FromInstance(_playerData);
        container.Bind<game::NpcSelectionServices>().FromInstance(_selection);
        container.Bind<game::NpcScriptableObjectProvider>().FromInstance(_definitions);
        // The choice provider comes from the container, so the service writes to the same provider
        // that a test resolves later; the other three arguments are the fixture's own objects.
        container.Bind<game::UserOnboardingServices>().FromFactory([this](engine::di::Injector& injector) {
            return std::make_unique<game::UserOnboardingServices>(
                _mixpanel, _survey, *injector.Resolve<game::UserOnboardingChoiceProvider>(), _facebook);
        });
        testsupport::BindOnboardingFlow(container, _mixpanel, _playerData);
    }

private:
    testsupport::RecordingMixpanel& _mixpanel;
    sdk::FakeFacebookSdk& _facebook;
    game::UserOnboardingSurveyEndpoint& _survey;
    game::NpcSelectionServices& _selection;
    game::NpcScriptableObjectProvider& _definitions;
    game::InitDataProvider& _playerData;
};

// The game's survey view over the UI frame, with the selection services, the companion definitions
// (npc-a is "Name of npc-a") and stand-ins of the companion selection's and the chat's views.
class UserOnboardingSurveyTest : public testsupport::CompanionServicesTest {
protected:
    UserOnboardingSurveyTest() {
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        registry.Register(scene::UserOnboardingRootViewTemplateName, &scene::BuildUserOnboardingViewTemplate);
        uiframetest::RegisterRootView(registry, "SelectView", UiElementType::NpcSelect,
                                      game::UiCanvasType::Default, game::UiTransitionType::None, {});
        uiframetest::RegisterRootView(registry, "ChatView", UiElementType::Chat, game::UiCanvasType::Default,
                                      game::UiTransitionType::None, {});
        // The frame is built first, then the provider learns which view template serves which
        // element type, and the camera rig comes last. All of it happens inside the loader, ahead
        // of any resolve.
        runner.Load([this](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& binds =
                context.AddInstaller<SurveyBinds>(mixpanel, facebook, Endpoints.UserOnboardingSurvey,
                                                  Selection, *Content.Definitions, Provider);
            binds.BuildFrame(loading);
            binds.Provider->SetUiObjects({
                {scene::UserOnboardingRootViewTemplateName, UiElementType::UserOnboarding,
                 game::UiCanvasType::Default},
                {"SelectView", UiElementType::NpcSelect, game::UiCanvasType::Default},
                {"ChatView", UiElementType::Chat, game::UiCanvasType::Default},
            });
            screens = binds.Screens;
            engine::scene::GameObject& rig = loading.CreateObject("CameraRig");
            binds.Cameras = &rig.AddComponent<game::CameraController>();
            // One virtual camera for each of the two types, set up as children of the rig that
            // carries the controller.
            for (const auto type : {game::CameraType::Default, game::CameraType::NpcTopHalf}) {
                engine::scene::GameObject& camera = loading.CreateObject("Camera", &rig);
                camera.AddComponent<engine::camera::VirtualCamera>();
                camera.AddComponent<game::CameraObjectInstance>().SetCameraType(type);
            }
        });
    }
    // Unloads before the members are destroyed, so the views do not outlive the fakes and services
    // they refer to.
    ~UserOnboardingSurveyTest() override { runner.Unload(); }

    template <class T> T* Resolve() { return runner.GetContainer()->Resolve<T>(); }

    std::string ActiveKind() const {
        game::GameScreen* active = screens->ActiveGameScreen();
        if (dynamic_cast<ChatStandIn*>(active)) {
            return "AiNpcChatGameScreen";
        }
        std::string name = active ? engine::DemangleTypeName(typeid(*active)) : "none";
        return name.substr(name.rfind(':') + 1);
    }
    // The survey slides shown now, by name.
    std::vector<std::string> ShownSlides() const {
        std::vector<std::string> shown;
        // The names follow the order in which the survey asks, and the result keeps this order. A
        // list with two entries would mean that two slides are visible at once.
        for (const char* slide :
             {"Welcome", "Familiarity", "AgeRange", "DownloadReason", "Personal", "UserMotive"}) {
            if (driver.Get(slide).IsActiveInHierarchy()) {
                shown.push_back(slide);
            }
        }
        return shown;
    }
    std::string PersonalTitle() const {
        // Reads the label whether or not the slide is visible, so the title can be checked before
        // the survey gets to it.
        return driver.Get("Personal").FindChild("Question")->GetComponent<engine::ui::Label>()->GetText();
    }
    // The driver explains why a button cannot be clicked; an empty reason means that it can.
    bool CanContinue() const { return driver.WhyNotClickable("NextButton").empty(); }
    game::UserOnboardingSlideController& Controller() const {
        return driver.GetComponent<game::UserOnboardingSlideController>(
            scene::UserOnboardingRootViewTemplateName);
    }
    // Chooses the options of the current slide, then continues.
    void Answer(const std::vector<const char*>& options) {
        for (const char* option : options) {
            driver.Click(option);
        }
        // A failed ASSERT leaves this helper only, not the test that called it. The press is then
        // skipped, and the test's next checks fail as well.
        ASSERT_TRUE(CanContinue());
        driver.Click("NextButton");
    }

    engine::platform::Platform platform;
    testsupport::RecordingMixpanel mixpanel;
    sdk::FakeFacebookSdk facebook;
    game::GameScreenFactory::ScopedKind chat{"AiNpcChatGameScreen", [] {
                                                 return std::make_shared<ChatStandIn>();
                                             }};
    engine::scene::Scene scene{Loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    game::GameScreenController* screens = nullptr;
};

} // namespace

TEST_F(UserOnboardingSurveyTest, TheFirstPartStopsAtTheCompanionChoiceAndTheRestFollowsItsReturn) {
    // With the onboarding marked as incomplete the survey may start; a later test fetches the
    // opposite.
    Fetch(NewPlayer);
    screens->ShowGameScreen<game::UserOnboardingGameScreen>();
    EXPECT_EQ(ShownSlides(), (std::vector<std::string>{"Welcome"}));
    EXPECT_TRUE(CanContinue()) << "an intro slide can always go on";
    driver.Click("NextButton");
    EXPECT_EQ(ShownSlides(), (std::vector<std::string>{"Familiarity"}));
    EXPECT_FALSE(driver.Get("NextButton").IsActiveInHierarchy()) << "nothing chosen yet";
    Answer({"Option2"});
    Answer({"Option3"});
    EXPECT_EQ(PersonalTitle(), "Tell us a bit about yourself") << "no companion is selected yet";

    // The first part ends on the slide before the companion choice.
    Answer({"Option4", "Option1"});
    EXPECT_EQ(ActiveKind(), "NpcSelectGameScreen");
    // The cast to a reference throws if another screen is active, so the test stops here instead
    // of asking the wrong one.
    EXPECT_FALSE(dynamic_cast<game::NpcSelectGameScreen&>(*screens->ActiveGameScreen()).CanSkip());
    // The index has already moved to the first slide of the second part, which is why the survey
    // can resume there without further work.
    EXPECT_EQ(Controller().GetCurrentIndex(), scene::SurveyPostNpcSelectionStartIndex);
    EXPECT_TRUE(ShownSlides().empty()) << "the survey waits behind the companion selection";
    // Two requests have been made by now, so the survey's own save will be the third.
    EXPECT_EQ(Http.Requests().size(), 2u) << "nothing is saved before the end";

    // The selection screen confirms a companion and leads on to what follows the outfit screen.
    ASSERT_TRUE(Selection.TrySetSelection(testsupport::NpcA));
    Selection.ConfirmNpcSelection();
    // With the survey unfinished, the helper's next screen is the survey and not the chat.
    screens->ShowGameScreen(Resolve<game::GameScreenHelper>()->GetNpcSelectedScreen(false, false));
    EXPECT_EQ(ActiveKind(), "UserOnboardingGameScreen");
    EXPECT_EQ(ShownSlides(), (std::vector<std::string>{"Personal"})) << "resumed where the player left";
    EXPECT_EQ(PersonalTitle(), "Tell Name of npc-a about yourself");
    // The field takes its focus with the coming frame, hence the step before the check.
    Loop.Step();
    EXPECT_TRUE(driver.GetComponent<engine::ui::InputField>("AboutYouField").IsFocused());
    EXPECT_FALSE(driver.Get("NextButton").IsActiveInHierarchy());
    driver.Type("AboutYouField", "I fly kites");
    EXPECT_TRUE(CanContinue());
    driver.Type("AboutYouField", std::string(11, '\b'));
    EXPECT_FALSE(driver.Get("NextButton").IsActiveInHierarchy()) << "an emptied field cannot go on";
    driver.Type("AboutYouField", "I fly kites");
    driver.Click("NextButton");

    // The end: the answers are saved even though the backend refuses them, and the chat follows.
    Http.EnqueueFor(Endpoints.UserOnboardingSurvey.EndpointLink(), engine::net::FakeHttpReply::Status(500));
    engine::ScopedLogCapture capture;
    Answer({"Option2"});
    // The chat is active before the loop has stepped, so the survey does not wait for the save to
    // be answered.
    EXPECT_EQ(ActiveKind(), "AiNpcChatGameScreen");
    Loop.Step();
    ASSERT_EQ(Http.Requests().size(), 3u);
    EXPECT_EQ(Http.Requests().back().Url, Endpoints.UserOnboardingSurvey.EndpointLink());
    // The body is compared as text, so the order of the keys counts too: it is the order of the
    // slides. A request without a body would compare as an empty text and fail.
    EXPECT_EQ(Http.Requests().back().Body.value_or(""),
              R"({"Familiarity":"I've tried one","AgeRange":"25-34",)"
              R"("DownloadReason":"Someone to talk to, Just curious","Personal":"I fly kites",)"
              R"("UserMotive":"Fun"})");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "500"));
    // Two calls carry the same five answers in different orders: the event follows the slides, the
    // user properties put Personal straight after Familiarity. The comparison is exact, so a
    // changed order fails the test.
    const std::vector<std::string> expectedAnalytics{
        "TrackEvent UserOnboardingCompleted Familiarity=I've tried one AgeRange=25-34 "
        "DownloadReason=Someone to talk to, Just curious Personal=I fly kites UserMotive=Fun",
        "AppendUserProperties Familiarity=I've tried one Personal=I fly kites AgeRange=25-34 "
        "DownloadReason=Someone to talk to, Just curious UserMotive=Fun"};
    EXPECT_EQ(mixpanel.Calls, expectedAnalytics);
    // Facebook learns that the survey was completed, but gets none of the answers.
    ASSERT_EQ(facebook.AppEvents().size(), 1u);
    EXPECT_EQ(facebook.AppEvents()[0].Name, "UserOnboardingCompleted");
    EXPECT_FALSE(facebook.AppEvents()[0].ValueToSum.has_value());
    EXPECT_TRUE(facebook.AppEvents()[0].Parameters.empty());
    auto* choices = Resolve<game::UserOnboardingChoiceProvider>();
    // The provider is marked complete and keeps the answers although the backend replied with 500.
    EXPECT_TRUE(choices->IsOnboardingComplete());
    EXPECT_EQ(choices->GetChoices().Personal, "I fly kites");

    // Shown again (a stale skip rule, a second press): the ended survey neither restarts nor saves again.
    screens->ShowGameScreen<game::UserOnboardingGameScreen>();
    Controller().ContinuePressed();
    Loop.Step();
    EXPECT_EQ(Http.Requests().size(), 3u);
    EXPECT_EQ(facebook.AppEvents().size(), 1u);
    EXPECT_TRUE(ShownSlides().empty());
}

TEST_F(UserOnboardingSurveyTest, ASurveyCompleteInThePlayerDataDoesNotStart) {
    Fetch(R"({"UserName":"Robin","IsOnboardingComplete":true})");
    // Shows the root view directly, bypassing the survey's screen, so it is the view itself that
    // must heed the player data.
    Resolve<game::UiControlServices>()->DisplayRootUi(UiElementType::UserOnboarding);
    EXPECT_TRUE(ShownSlides().empty());
    EXPECT_FALSE(driver.Get("NextButton").IsActiveInHierarchy());
}

namespace {

// One slide of each kind, made through the container: "Single" and "Several" with the options "A", "B"
// and "C", "Typed" with the field "Field", and "Intro".
void BuildAnswerSlides(engine::scene::GameObject& root) {
    scene::AddRect(root, scene::RectPlacement::Stretch());
    // The canvas and its raycaster let the driver's clicks find the buttons, since this template
    // is not placed inside the UI frame.
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    // The two selection slides are alike except for the last flag, so differing answers in the
    // table come from that flag alone.
    for (const auto& [name, several] : {std::pair{"Single", false}, std::pair{"Several", true}}) {
        engine::scene::GameObject& object =
            scene::CreateRectChild(root, name, scene::RectPlacement::Stretch());
        std::vector<game::UserOnboardingSelectionButton*> buttons;
        for (const char* option : {"A", "B", "C"}) {
            auto& button =
                scene::CreateButton(object, option, scene::RectPlacement::Centered({100, 100}), option);
            auto& selection = button.GetGameObject().AddComponent<game::UserOnboardingSelectionButton>();
            // The option's answer text is taken from the button's label, so the button "A" answers
            // "A".
            selection.SetText(button.GetGameObject().FindChild("Label")->GetComponent<engine::ui::Label>());
            buttons.push_back(&selection);
        }
        auto& slide = object.AddComponent<game::UserMultipleSelectionSlide>();
        slide.SetSelections(buttons);
        slide.SetAllowMultipleSelections(several);
    }
    engine::scene::GameObject& typed = scene::CreateRectChild(root, "Typed", scene::RectPlacement::Stretch());
    typed.AddComponent<game::UserInputFieldSlide>().SetInputField(
        &scene::CreateInputField(typed, "Field", scene::RectPlacement::Centered({100, 100}), "type"));
    scene::CreateRectChild(root, "Intro", scene::RectPlacement::Stretch())
        .AddComponent<game::UserOnboardingIntroSlide>();
}

} // namespace

TEST_F(UserOnboardingSurveyTest, EachSlideKindAnswersAsItsTableSays) {
    // One slide and what is done to it. A null typed skips typing, while an empty one goes to the
    // field but enters nothing. An answer of nullopt means that the slide asks nothing, as opposed
    // to "" for a question left open.
    struct Row {
        const char* slide;
        std::vector<const char*> presses;
        const char* typed;
        std::optional<std::string> answer;
        bool canGoNext;
    };
    // Several answers in button order, so C then A gives "A, C", and a second press takes an
    // option back: A, C, A leaves "C". Single keeps just the latest press, and pressing B twice
    // does not clear it.
    const Row rows[] = {
        {"Several", {"C", "A"}, nullptr, "A, C", true},
        {"Several", {"A", "C", "A"}, nullptr, "C", true},
        {"Several", {}, nullptr, "", false},
        {"Single", {"A", "C"}, nullptr, "C", true},
        {"Single", {"B", "B"}, nullptr, "B", true},
        {"Single", {}, nullptr, "", false},
        {"Typed", {}, "I fly kites", "I fly kites", true},
        {"Typed", {}, "", "", false},
        {"Intro", {}, nullptr, std::nullopt, true},
    };
    scene.Templates().Register("AnswerSlides", &BuildAnswerSlides);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.slide) + " " + std::to_string(row.presses.size()));
        // Instantiated through the container and made anew for each row, so no selection carries
        // over from the row before.
        engine::scene::GameObject& slides = runner.GetContainer()->InstantiateTemplate("AnswerSlides");
        auto* slide = slides.FindChild(row.slide)->GetComponent<game::UserOnboardingSlide>();
        int raised = 0;
        auto counted = slide->CanGoNextStatusUpdatedEvent().Subscribe(
            [&raised](game::UserOnboardingSlide*, const engine::EmptyArgs&) { ++raised; });
        for (const char* press : row.presses) {
            driver.Click(std::string("AnswerSlides/") + row.slide + "/" + press);
        }
        if (row.typed) {
            driver.Type("AnswerSlides/Typed/Field", row.typed);
        }
        EXPECT_EQ(slide->GetUserSelectionString(), row.answer);
        EXPECT_EQ(slide->CanGoNext(), row.canGoNext);
        EXPECT_EQ(raised,
                  static_cast<int>(row.presses.size() + (row.typed ? std::string(row.typed).size() : 0)))
            << "each press and each typed character tells the survey";
        if (std::string(row.slide) == "Single" && !row.presses.empty()) {
            int selected = 0;
            for (const char* option : {"A", "B", "C"}) {
                // Adds the flags as 0 or 1. The sum shows that the earlier press, as in A then C,
                // was really cleared on its button and not just left out of the answer.
                selected += driver
                                .GetComponent<game::UserOnboardingSelectionButton>(
                                    std::string("AnswerSlides/Single/") + option)
                                .IsSelected();
            }
            EXPECT_EQ(selected, 1);
        }
        // The step completes the destruction before the next row creates an object with the same
        // name; otherwise the paths used above could lead to the old one.
        scene.Destroy(slides);
        Loop.Step();
    }
}

TEST_F(UserOnboardingSurveyTest, ASelectionButtonShowsItsStateInItsGradientAndLabelColours) {
    engine::scene::GameObject& object = scene.CreateObject("Option");
    scene::AddRect(object, scene::RectPlacement::Centered({100, 100}));
    auto& gradient = object.AddComponent<engine::ui::GradientEffect>();
    auto& caption = scene::CreateLabel(object, "Caption", "Fun", 40, scene::RectPlacement::Stretch());
    // An alpha of 0.5 differs from the 1.0 of both text colours set below, so the checks can tell
    // that the button changes red, green and blue but not alpha.
    caption.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    auto& button = object.AddComponent<game::UserOnboardingSelectionButton>();
    const engine::ui::Gradient plain({{{1.0f, 1.0f, 1.0f}, 0.0f}}, {{1.0f, 0.0f}});
    const engine::ui::Gradient chosen({{{0.0f, 0.5f, 0.5f}, 0.0f}, {{0.0f, 0.2f, 0.4f}, 1.0f}},
                                      {{0.8f, 0.0f}});
    // The label, the coloured texts and the gradient are connected before the first selection, as
    // the button paints its state onto them.
    button.SetText(&caption);
    button.SetAffectedTextColors({&caption});
    button.SetGradient(&gradient);
    button.SetTextColors({0.2f, 0.2f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    button.SetGradients(plain, chosen);

    button.SetSelected(true, false);
    EXPECT_TRUE(button.IsSelected());
    EXPECT_EQ(gradient.GetGradient(), chosen);
    EXPECT_EQ(caption.GetColor(), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)) << "the label keeps its own alpha";
    button.ToggleSelection();
    EXPECT_EQ(gradient.GetGradient(), plain);
    EXPECT_EQ(caption.GetColor(), glm::vec4(0.2f, 0.2f, 0.2f, 0.5f));
    EXPECT_EQ(button.GetOptionText(), "Fun");

    // The gradient is changed behind the button's back to reveal whether it repaints. The button
    // is already unselected and the second argument asks for no refresh, so the foreign gradient
    // stays.
    gradient.SetGradient(chosen);
    button.SetSelected(false, false);
    EXPECT_EQ(gradient.GetGradient(), chosen) << "unchanged without a forced refresh";
    // Selects again first, so that the reset by switching the object off and on has something to
    // clear, in the flag as well as in the gradient.
    button.SetSelected(true, false);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(button.IsSelected()) << "enabling clears the selection";
    EXPECT_EQ(gradient.GetGradient(), plain);
}
