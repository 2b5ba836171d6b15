/*
 * Plays the first-run screens as a player would: intro slides, choice of sign-in, email sign-in
 * and sign-up, and the choice of a name, up to the survey. The views run over the UI frame with a
 * sign-in facade that records each request and leaves its task open until the test answers it.
 * Between a press and its answer a test can thus look at covered or disabled buttons, and
 * afterwards at the error text or the next screen. Answers take effect at once in these tests,
 * without a step of the loop in between. A separate table covers the check of email addresses that
 * the forms rely on.
 */
#include "engine/async/TaskCompletionSource.h"
#include "engine/di/SceneRunner.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/text/TypeName.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/UserAuthentication/EmailAddressCheck.h"
#include "game/UI/UserAuthentication/UserAuthenticationView.h"
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UIControl/UiObjectView.h"
#include "game/UserData/UserNameServices.h"
#include "scene/GameScene.h"
#include "scene/StartupOnboarding/InitialOnboardingTemplate.h"
#include "scene/UI/UserAuthentication/UserAuthenticationTemplates.h"
#include "tests/game/UIControl/UiFrameTestScene.h"
#include "tests/game/support/PlayerDataFetch.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::SignInResult;

// The sign-in facade with sign-ins that wait to be answered, noting what the views ask for.
class HeldSignIn : public testsupport::FakeOrvellsFirebaseAuth {
public:
    // One entry per request, in order. Backticks enclose the address and the password so that
    // leading or trailing blanks show up in a comparison.
    std::vector<std::string> Calls;
    // The sign-ins waiting for an answer, oldest first.
    std::vector<engine::TaskCompletionSource<SignInResult>> Waiting;
    // Needs at least one earlier sign-in, as back() of an empty vector is undefined. Ask again
    // after each press: a new sign-in adds an entry, which can move the others and leave an old
    // reference dangling.
    engine::TaskCompletionSource<SignInResult>& Latest() { return Waiting.back(); }
    // Empty until the first request. Each later request replaces the source, so a test answers the
    // newest creation and can no longer reach an older one.
    std::optional<engine::TaskCompletionSource<bool>> PendingCreation;
    std::optional<engine::TaskCompletionSource<bool>> PendingResend;

    engine::Task<SignInResult> SignInAnonymous() override { return Wait("guest"); }
    engine::Task<SignInResult> SignInWithGoogleAccount() override { return Wait("google"); }
    engine::Task<SignInResult> SignInWithEmail(std::string email, std::string password) override {
        return Wait("email `" + email + "` `" + password + "`");
    }
    engine::Task<bool> CreateUserAccount(std::string email, std::string password) override {
        Calls.push_back("create `" + email + "` `" + password + "`");
        PendingCreation.emplace();
        return PendingCreation->GetTask();
    }
    engine::Task<bool> ResendVerificationEmail(std::string email, std::string password) override {
        Calls.push_back("resend `" + email + "` `" + password + "`");
        PendingResend.emplace();
        return PendingResend->GetTask();
    }

private:
    // Entries are not removed once answered, so the index in Waiting is the order of the sign-ins:
    // the first press is 0, the second 1.
    engine::Task<SignInResult> Wait(std::string call) {
        Calls.push_back(std::move(call));
        Waiting.emplace_back();
        return Waiting.back().GetTask();
    }
};

// Adds the services of the first-run views to those of the UI frame. It holds references to
// objects of the fixture, so these must live as long as the container uses them.
class FirstRunBinds : public uiframetest::UiFrameInstaller {
public:
    FirstRunBinds(HeldSignIn& auth, game::InitDataProvider& playerData,
                  game::SetUserNameEndpoint& setUserName, game::IMixpanelImplementation& mixpanel)
        : _auth(auth), _playerData(playerData), _setUserName(setUserName), _mixpanel(mixpanel) {}

    void InstallBindings(engine::di::Container& container) override {
        UiFrameInstaller::InstallBindings(container);
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(_auth);
        container.Bind<game::InitDataProvider>().FromInstance(_playerData);
        container.Bind<game::IMixpanelImplementation>().FromInstance(_mixpanel);
        container.Bind<game::UserAuthenticationViewController>();
        // Built by a factory because its constructor takes objects that the fixture owns. The
        // lambda captures this installer, which must still exist when the service is first
        // resolved.
        container.Bind<game::UserNameServices>().FromFactory([this](engine::di::Injector&) {
            return std::make_unique<game::UserNameServices>(_playerData, _setUserName, _mixpanel);
        });
    }

private:
    HeldSignIn& _auth;
    game::InitDataProvider& _playerData;
    game::SetUserNameEndpoint& _setUserName;
    game::IMixpanelImplementation& _mixpanel;
};

// The game's first-run root views over the UI frame, played through the UI driver; the survey is a
// stand-in view.
class FirstRunViewsTest : public testsupport::PlayerDataFetchTest {
protected:
    FirstRunViewsTest() {
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        scene::RegisterUserAuthenticationTemplates(registry);
        // The onboarding template is registered by itself here, while the sign-in templates come
        // as a group from their own function.
        registry.Register(scene::InitialOnboardingViewTemplateName,
                          &scene::BuildInitialOnboardingViewTemplate);
        uiframetest::RegisterRootView(registry, "SurveyView", game::UiElementType::UserOnboarding,
                                      game::UiCanvasType::Default, game::UiTransitionType::None, {});
        std::vector<game::UiObjectTemplate> views = scene::GameRootViewTemplates();
        // The game's first-run views; the survey that follows them is a stand-in here.
        std::erase_if(views, [](const auto& view) {
            using game::UiElementType;
            // Drops each root view that is none of the five first-run types; the templates of the
            // other views are not registered in this scene.
            const auto type = view.UiElementType;
            return type != UiElementType::InitialOnboarding && type != UiElementType::SignInSelect &&
                   type != UiElementType::EmailSignIn && type != UiElementType::EmailSignUp &&
                   type != UiElementType::UserNameSelection;
        });
        views.push_back({"SurveyView", game::UiElementType::UserOnboarding, game::UiCanvasType::Default});
        // Views is captured by copy and the rest by reference. Provider and Screens are read from
        // the installer after BuildFrame has run.
        runner.Load([&, views](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& binds =
                context.AddInstaller<FirstRunBinds>(auth, Provider, Endpoints.SetUserName, mixpanel);
            binds.BuildFrame(loading);
            binds.Provider->SetUiObjects(views);
            screens = binds.Screens;
        });
    }
    // Unloads while the members are still alive, since a destructor's body runs before they are
    // destroyed; the views can still reach the facade and the analytics as they go.
    ~FirstRunViewsTest() override { runner.Unload(); }

    std::string ActiveKind() const {
        game::GameScreen* active = screens->ActiveGameScreen();
        std::string name = active ? engine::DemangleTypeName(typeid(*active)) : "none";
        // Cuts the namespace off: "game::UserNameSelectGameScreen" becomes
        // "UserNameSelectGameScreen". Without a colon rfind gives npos, and npos + 1 wraps to 0,
        // so "none" comes through whole.
        return name.substr(name.rfind(':') + 1);
    }
    // An empty text stands for no displayed root view.
    std::string View() const {
        auto* ui = runner.GetContainer()->Resolve<game::UiControlServices>();
        return ui->GetDisplayedRootView() ? game::ToText(ui->GetDisplayedRootView()->UiElementType) : "";
    }
    // Goes by the full path below the given view, because more than one view has a child named
    // "Error".
    std::string ErrorText(const char* view) const {
        return driver.GetComponent<engine::ui::Label>("UiRoot/Views/" + std::string(view) + "/Error")
            .GetText();
    }
    // Asks for activity in the hierarchy, so an object that is switched on inside a hidden parent
    // counts as not shown.
    bool IsShown(const char* name) const { return driver.Get(name).IsActiveInHierarchy(); }
    void Show(const char* kind) { screens->ShowGameScreen(game::GameScreenFactory::Create(kind)); }

    engine::platform::Platform platform;
    // Declared ahead of the runner, so the facade is there before the scene loads and is destroyed
    // after the runner.
    HeldSignIn auth;
    testsupport::RecordingMixpanel mixpanel;
    engine::scene::Scene scene{Loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    // Not owned; taken from the installer while the scene loads.
    game::GameScreenController* screens = nullptr;
};

} // namespace

TEST(EmailAddressCheckTest, OnlyABareAddressWithoutAFinalFullStopPasses) {
    // Blanks around the address are accepted, which suits forms that trim before sending, whereas
    // a blank inside it is not. Display names and angle brackets are refused even around a good
    // address, and so is an empty text.
    const std::pair<const char*, bool> cases[] = {
        {"mira@lumakin.test", true},
        {"  mira@lumakin.test  ", true},
        {"first.last+tag@sub.example.org", true},
        {"\"quoted name\"@example.org", true},
        {"mira@[127.0.0.1]", true},
        {"mira@lumakin.test.", false},
        {"Mira <mira@lumakin.test>", false},
        {"<mira@lumakin.test>", false},
        {"mira", false},
        {"@lumakin.test", false},
        {"mira@", false},
        {"mi ra@lumakin.test", false},
        {"mira..x@lumakin.test", false},
        {".mira@lumakin.test", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(game::IsValidEmailAddress(text), valid) << text;
    }
}

TEST_F(FirstRunViewsTest, TheIntroShowsOneSlideAtATimeThenLeadsToTheSignInChoice) {
    // Set before the screen is shown, so the position read below already includes the inset of 80.
    platform.GetScreen().SetSafeArea({0, 80, 1080, 1760});
    Show("UserInitialOnboardingGameScreen");
    auto& button = driver.GetComponent<engine::ui::RectTransform>("ContinueButton");
    EXPECT_EQ(button.GetAnchoredPosition().y, 240.0f) << "raised by the safe area's bottom inset";
    // Three presses for three slides: the first two bring up the next slide, the third leaves the
    // intro for the sign-in choice.
    for (const char* slide : {"Slide1", "Slide2", "Slide3"}) {
        EXPECT_TRUE(IsShown(slide)) << slide;
        driver.Click("ContinueButton");
    }
    EXPECT_EQ(ActiveKind(), "UserAuthenticationGameScreen");
    EXPECT_FALSE(IsShown("AppleButton"));
    EXPECT_TRUE(IsShown("GoogleButton"));
    EXPECT_TRUE(IsShown("FacebookButton"));

    Show("UserInitialOnboardingGameScreen");
    EXPECT_TRUE(IsShown("Slide1")) << "each showing starts again at the first slide";
    EXPECT_FALSE(IsShown("Slide3"));
}

TEST_F(FirstRunViewsTest, ASignInPendingCoversTheButtonsAndOnePressedMeanwhileIsIgnored) {
    Show("UserAuthenticationGameScreen");
    EXPECT_FALSE(IsShown("Fade"));
    driver.Click("GuestButton");
    EXPECT_TRUE(IsShown("Fade"));
    driver.Click("GoogleButton"); // pressed anyway: it runs on through the facade
    EXPECT_EQ(auth.Calls, (std::vector<std::string>{"guest", "google"}));
    // The second sign-in is answered first. The guest sign-in is still open, so the cover has to
    // stay and no error may appear.
    auth.Waiting[1].TrySetResult(SignInResult::Failure("Google said no"));
    EXPECT_EQ(ErrorText("SignInSelectView"), "") << "its result is ignored";
    EXPECT_TRUE(IsShown("Fade"));

    // The first sign-in is the one the view waits for: its success lifts the cover and moves on to
    // the name.
    auth.Waiting[0].TrySetResult(SignInResult::Success());
    EXPECT_FALSE(IsShown("Fade"));
    EXPECT_EQ(ActiveKind(), "UserNameSelectGameScreen");
    EXPECT_EQ(View(), "UserNameSelection");
}

TEST_F(FirstRunViewsTest, TheSignInChoiceShowsTheFailureTextOrTheGenericOne) {
    const std::pair<SignInResult, const char*> cases[] = {
        {SignInResult::Failure("Guest sign-in is switched off"), "Guest sign-in is switched off"},
        {SignInResult::Failure(""), game::UserAuthenticationView::UnexpectedFailureText},
    };
    Show("UserAuthenticationGameScreen");
    // Each round presses the same button again, which also shows that a failure leaves the view
    // ready for another attempt. Latest is called after the press, because the press creates the
    // entry to answer.
    for (const auto& [result, shown] : cases) {
        driver.Click("GuestButton");
        auth.Latest().TrySetResult(result);
        EXPECT_EQ(ErrorText("SignInSelectView"), shown);
        EXPECT_FALSE(IsShown("Fade"));
    }
    driver.Click("GuestButton");
    // A thrown error is not quoted here: "lost" gives way to the generic text, unlike the reason
    // of a returned failure.
    auth.Latest().TrySetException(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_EQ(ErrorText("SignInSelectView"), game::UserAuthenticationView::UnexpectedFailureText);
}

TEST_F(FirstRunViewsTest, TheEmailSignInRefusesABadAddressAndSendsTheAddressTrimmed) {
    Show("UserEmailSignInGameScreen");
    // The trailing full stop makes the address invalid, and the empty list of calls proves that
    // the refusal happens before the facade is asked.
    driver.Type("EmailField", "mira@lumakin.test.");
    driver.Click("SignInButton");
    EXPECT_EQ(ErrorText("EmailSignInView"), "<color=red>Provided email is not valid");
    EXPECT_TRUE(auth.Calls.empty());

    // SetText replaces the refused address as a whole. The blanks here and in the password
    // separate the two rules: the address is trimmed, the password is not.
    driver.GetComponent<engine::ui::InputField>("EmailField").SetText(" mira@lumakin.test ");
    driver.Type("PasswordField", " kite 42 ");
    driver.Click("SignInButton");
    driver.Click("SignInButton"); // one attempt at a time
    EXPECT_EQ(auth.Calls, (std::vector<std::string>{"email `mira@lumakin.test` ` kite 42 `"}))
        << "the password goes as typed";
    auth.Latest().TrySetResult(SignInResult::Failure("Email not verified"));
    EXPECT_EQ(ErrorText("EmailSignInView"), "<color=red>Email not verified");

    // The failed attempt has ended, so the button works again with the fields as they were left.
    driver.Click("SignInButton");
    auth.Latest().TrySetResult(SignInResult::Success());
    EXPECT_EQ(ActiveKind(), "UserNameSelectGameScreen");
}

TEST_F(FirstRunViewsTest, TheSignUpChecksTheFieldsInOrderThenConfirms) {
    Show("UserEmailSignUpGameScreen");
    // Columns are address, password, repeated password and expected error, with an empty error for
    // input that is accepted. "five5" with five characters is too short and "secret" with six is
    // enough; "secreT" shows that the comparison heeds case. The accepted row comes first, so the
    // later rows must replace the error it leaves behind.
    const std::vector<std::vector<std::string>> cases{
        {"mira@lumakin", "secret", "secret", ""},
        {"not an address", "secret", "secret", "Email is not valid."},
        {"mira@lumakin.test", "five5", "five5", "Password is not long enough."},
        {"mira@lumakin.test", "secret", "secreT", "Passwords do not match."},
    };
    for (const auto& fields : cases) {
        SCOPED_TRACE(fields[0] + " " + fields[1] + " " + fields[2]);
        driver.GetComponent<engine::ui::InputField>("NewEmailField").SetText(fields[0]);
        driver.GetComponent<engine::ui::InputField>("NewPasswordField").SetText(fields[1]);
        driver.GetComponent<engine::ui::InputField>("ConfirmPasswordField").SetText(fields[2]);
        driver.Click("CreateAccountButton");
        if (fields[3].empty()) {
            ASSERT_EQ(auth.Calls.size(), 1u) << "a dotless domain is an address";
            // False without an exception means the account was not made and no reason is known,
            // hence the generic message.
            auth.PendingCreation->TrySetResult(false);
            EXPECT_EQ(ErrorText("EmailSignUpView"),
                      "<color=red>Something unexpected happened. Try again in a bit.");
        } else {
            EXPECT_EQ(ErrorText("EmailSignUpView"), "<color=red>" + fields[3]);
        }
    }
    // Still the single call of the accepted row: the refused rows did not reach the facade.
    EXPECT_EQ(auth.Calls.size(), 1u);

    // The password field keeps "secret" from the last row; the address and the repeated password
    // are set anew to make the form valid.
    driver.GetComponent<engine::ui::InputField>("NewEmailField").SetText("  mira@lumakin.test ");
    driver.GetComponent<engine::ui::InputField>("ConfirmPasswordField").SetText("secret");
    driver.Click("CreateAccountButton");
    EXPECT_EQ(auth.Calls.back(), "create `mira@lumakin.test` `secret`") << "the address goes trimmed";
    EXPECT_NE(driver.WhyNotClickable("CreateAccountButton"), "") << "disabled while the account is made";
    // Here the text of the exception itself reaches the player, in contrast to the sign-in choice
    // with its generic text.
    auth.PendingCreation->TrySetException(std::make_exception_ptr(
        std::runtime_error("The email address is already in use by another account.")));
    EXPECT_EQ(ErrorText("EmailSignUpView"),
              "<color=red>The email address is already in use by another account.");

    // The press puts a new source into PendingCreation, so the answer below belongs to this second
    // attempt and not to the failed one.
    driver.Click("CreateAccountButton");
    auth.PendingCreation->TrySetResult(true);
    EXPECT_FALSE(IsShown("CreateAccountPanel"));
    EXPECT_EQ(driver.GetComponent<engine::ui::Label>("ConfirmationText").GetText(),
              "We've sent an email to mira@lumakin.test to confirm your email address.");
    driver.Click("ContinueToSignInButton");
    EXPECT_EQ(ActiveKind(), "UserEmailSignInGameScreen");
}

// The view checks for an empty text only: no input keeps the screen, while three blanks count as a
// name and go on.
TEST_F(FirstRunViewsTest, AnEmptyNameStaysAndAnyOtherGoesOnToTheSurvey) {
    Show("UserNameSelectGameScreen");
    driver.Click("ConfirmButton");
    EXPECT_EQ(ActiveKind(), "UserNameSelectGameScreen");
    // The reply has to be waiting before the press that sends the name.
    Http.EnqueueFor(Endpoints.SetUserName.EndpointLink(), engine::net::FakeHttpReply::Status(200));
    driver.Type("NameField", "   ");
    driver.Click("ConfirmButton");
    EXPECT_EQ(ActiveKind(), "UserOnboardingGameScreen");
    EXPECT_EQ(View(), "UserOnboarding");
    EXPECT_TRUE(runner.GetContainer()->Resolve<game::UserNameServices>()->IsUserNameSet());
}

TEST_F(FirstRunViewsTest, ResendingTheConfirmationSendsTheVerificationMailAgainOneAttemptAtATime) {
    Show("UserEmailSignUpGameScreen");
    driver.Type("NewEmailField", " mira@lumakin.test");
    driver.Type("NewPasswordField", "secret");
    driver.Type("ConfirmPasswordField", "secret");
    driver.Click("CreateAccountButton");
    // The resend button belongs to the confirmation that follows a successful creation, so this
    // answer comes first.
    auth.PendingCreation->TrySetResult(true);
    ASSERT_TRUE(IsShown("ConfirmationPanel"));

    driver.Click("ResendConfirmationButton");
    // The first resend is still open, so this press adds no call. The list below also shows that
    // the resend reuses the trimmed address and the password of the sign-up.
    driver.Click("ResendConfirmationButton"); // one attempt at a time
    EXPECT_EQ(auth.Calls, (std::vector<std::string>{"create `mira@lumakin.test` `secret`",
                                                    "resend `mira@lumakin.test` `secret`"}))
        << "the account is not created again";
    auth.PendingResend->TrySetResult(true);
    EXPECT_TRUE(IsShown("ConfirmationPanel"));
    EXPECT_EQ(driver.GetComponent<engine::ui::Label>("ConfirmationText").GetText(),
              "We've sent an email to mira@lumakin.test to confirm your email address.");
    EXPECT_EQ(ErrorText("EmailSignUpView"), "");

    driver.Click("ResendConfirmationButton");
    auth.PendingResend->TrySetResult(false); // verified meanwhile: no mail, nothing to report
    EXPECT_TRUE(IsShown("ConfirmationPanel"));
    EXPECT_EQ(ErrorText("EmailSignUpView"), "");

    // The earlier attempt ended with false, which frees the button for this one. A thrown error is
    // the only one of the three outcomes that puts a text on the view.
    driver.Click("ResendConfirmationButton");
    auth.PendingResend->TrySetException(
        std::make_exception_ptr(std::runtime_error("Too many attempts, try again later.")));
    EXPECT_EQ(ErrorText("EmailSignUpView"), "<color=red>Too many attempts, try again later.");
    // One creation and three resends; the press made during the first resend is not among them.
    EXPECT_EQ(auth.Calls.size(), 4u);
}

TEST_F(FirstRunViewsTest, TheEmailFormRisesAboveTheKeyboardWhileAFieldIsEdited) {
    // Platform and keyboard height are set before the form is shown and a field gains focus.
    platform.Device().Kind = engine::platform::PlatformKind::Android;
    platform.Keyboard().SetOpenHeightPixels(900);
    Show("UserEmailSignInGameScreen");
    auto& bottom =
        driver.GetComponent<engine::ui::LayoutElement>("UiRoot/Views/EmailSignInView/Layout/Bottom");
    auto& form = driver.GetComponent<engine::ui::RectTransform>("UiRoot/Views/EmailSignInView/Layout/Form");
    Loop.Step();
    // (1920 - 860) / 2 = 530. The spacer below the form takes the larger of this and the open
    // keyboard's height, so 900 wins while a field is edited and 530 returns afterwards.
    const float centred = (1920.0f - 860.0f) * 0.5f;
    EXPECT_EQ(bottom.GetMinHeight(), centred) << "half the room the form leaves";
    const float restingY = form.GetAnchoredPosition().y;

    driver.Click("PasswordField");
    // The spacer and the form's position are read after a step, which gives the layout a frame to
    // follow the change of focus.
    Loop.Step();
    EXPECT_EQ(bottom.GetMinHeight(), 900.0f) << "the keyboard is taller";
    EXPECT_GT(form.GetAnchoredPosition().y, restingY);

    driver.GetComponent<engine::ui::InputField>("PasswordField").DeactivateInputField();
    Loop.Step();
    EXPECT_EQ(bottom.GetMinHeight(), centred);
}
