/*
 * Drives the sign-in facade with scripted handlers, scripted initialisers and a fake
 * authentication service, and checks results, events and the signed-in state left behind.
 * Initialisers and event subscribers write to one shared journal, so comparing it with a list
 * checks order as well as content. The usual path is the sign-in, then the initialisers, then the
 * Startup event and the named success event; a failure result raises the fail event, and an
 * exception from a handler raises none. The scripted parts suspend for a frame, so most tests step
 * the loop through Finish before they look at an outcome.
 */
#include "game/Authentication/OrvellsFirebaseAuth.h"

#include "engine/log/Log.h"
#include "game/Authentication/FirebaseAppProvider.h"
#include "sdk/firebase/FirebaseAuthException.h"
#include "tests/game/Authentication/AuthTestSupport.h"

#include <functional>
#include <stdexcept>

using namespace game;
using authtest::Finish;
using authtest::ScriptedHandler;
using authtest::WhatOf;
using Journal = std::vector<std::string>;

namespace {

// Member order matters: members are built from top to bottom, and the journal, the handlers and
// the initialisers must exist before the objects that point to them. The facade therefore comes
// last and is destroyed first.
class OrvellsFirebaseAuthTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;
    sdk::FakeFirebaseAuth firebase;
    FirebaseAppProvider appProvider{firebase};
    ScriptedHandler<IGoogleSignInHandler> google;
    ScriptedHandler<IFacebookSignInHandler> facebook;
    ScriptedHandler<IAppleSignInHandler> apple;
    ScriptedHandler<IAnonymousSignInHandler> anonymous;
    Journal journal;
    authtest::JournalInitializer sentry{journal, "Sentry"};
    authtest::JournalInitializer initData{journal, "InitData"};
    // The order in this list is the order in which the initialisers start, hence "Sentry started"
    // before "InitData started" in the journals below.
    OrvellsFirebaseAuth facade{appProvider, google, facebook, apple, anonymous, {&sentry, &initData}};

    void SetUp() override { authtest::JournalEvents(facade, journal); }

    // Puts the user straight into the fake service, past the facade, so no event is raised and
    // nothing shows up in the journal or in the service's call list.
    void SignInStored() { firebase.SetCurrentUser({"u1", "ann@example.test", true, false, "password"}); }
};

} // namespace

TEST_F(OrvellsFirebaseAuthTest, AStartWithoutAStoredSignInRaisesStartupOnceAndRunsNoInitialiser) {
    Finish(loop, facade.Initialize()).Result();
    EXPECT_EQ(journal, (Journal{"Startup"}));
    EXPECT_EQ(sentry.Calls + initData.Calls, 0);
}

TEST_F(OrvellsFirebaseAuthTest,
       AStartWithAStoredSignInRunsTheInitialisersTogetherThenRaisesItsEventsInOrder) {
    SignInStored();
    // The loop is not stepped yet. JournalInitializer writes its started entry before its first
    // wait, so both entries are there only if Initialize starts the second initialiser without
    // waiting for the first.
    auto task = facade.Initialize();
    EXPECT_EQ(journal, (Journal{"Sentry started", "InitData started"}))
        << "both start at once, in binding order";
    Finish(loop, task).Result();
    // The success event at start-up carries an empty name, which leaves "Success " with its
    // trailing space. Startup is raised both before and after it.
    EXPECT_EQ(journal, (Journal{"Sentry started", "InitData started", "Sentry done", "InitData done",
                                "Startup", "Success ", "Startup"}));
}

TEST_F(OrvellsFirebaseAuthTest,
       AFailedInitialiserAtStartUpEndsInitializeWithoutEventsAndKeepsTheStoredSignIn) {
    SignInStored();
    initData.Error = std::make_exception_ptr(std::runtime_error("backend down"));
    auto task = Finish(loop, facade.Initialize());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(WhatOf(task.Exception()), "backend down");
    // Sentry still finishes, since both wait for the next frame and it resumes first. No Startup
    // or fail event follows, so the caller learns of the failure from the faulted task alone.
    EXPECT_EQ(journal, (Journal{"Sentry started", "InitData started", "Sentry done", "InitData failed"}));
    EXPECT_TRUE(facade.IsAuthenticated()) << "start-up keeps the session so that a retry can load the data";
}

TEST_F(OrvellsFirebaseAuthTest, ProviderSignInsRaiseTheirProvidersNamesAndReturnTheHandlersResult) {
    // The table stores functions, so nothing starts while it is built: a row's sign-in begins when
    // the loop below calls SignIn, after Script has set the handler's outcome.
    struct Case {
        std::function<engine::Task<SignInResult>()> SignIn;
        std::function<void(std::optional<SignInResult>)> Script;
        std::string Success;
        std::string Fail;
    };
    const Case cases[] = {
        {[&] { return facade.SignInAnonymous(); }, [&](auto r) { anonymous.NextResult = r; },
         "GuestLoginSuccessful", "GuestLoginFailed"},
        {[&] { return facade.SignInWithGoogleAccount(); }, [&](auto r) { google.NextResult = r; },
         "GoogleLoginSuccessful", "GoogleLoginFailed"},
        {[&] { return facade.SignInWithAppleAccount(); }, [&](auto r) { apple.NextResult = r; },
         "AppleLoginSuccessful", "AppleLoginFailed"},
        {[&] { return facade.SignInWithFacebookAccount(); }, [&](auto r) { facebook.NextResult = r; },
         "FacebookLoginSuccessful", "FacebookLoginFailed"},
    };
    for (const auto& c : cases) {
        // The success half of the previous row leaves a user signed in and entries in the journal,
        // and all rows share both, so each row starts by clearing them.
        firebase.SignOut();
        journal.clear();
        c.Script(SignInResult::Failure("provider says no"));
        auto failed = Finish(loop, c.SignIn()).Result();
        EXPECT_EQ(failed.FailureReasonToDisplay(), "provider says no");
        EXPECT_EQ(journal, (Journal{"Fail " + c.Fail})) << "a failure runs no initialiser";

        journal.clear();
        // An empty NextResult makes ScriptedHandler fall back to Success and sign its user in; it
        // also replaces the failure set for the first half of the row.
        c.Script(std::nullopt);
        auto succeeded = Finish(loop, c.SignIn()).Result();
        EXPECT_TRUE(succeeded.IsSuccess());
        EXPECT_EQ(journal, (Journal{"Sentry started", "InitData started", "Sentry done", "InitData done",
                                    "Startup", "Success " + c.Success}));
    }
    EXPECT_EQ(google.LastAuth, &firebase) << "handlers get the service of the app provider";
}

TEST_F(OrvellsFirebaseAuthTest, TheCallersAwaitEndsOnlyAfterTheSuccessEvent) {
    auto task = facade.SignInAnonymous();
    // Starts as true so that the test fails if the event never comes. Subscribing after the
    // sign-in has begun is early enough, because the handler is still waiting for its first frame.
    bool completedAtEvent = true;
    facade.SignInSuccessEvent().Subscribe(
        [&](const void*, const std::string&) { completedAtEvent = task.IsCompleted(); });
    Finish(loop, task).Result();
    EXPECT_FALSE(completedAtEvent);
}

TEST_F(OrvellsFirebaseAuthTest, AHandlerExceptionFaultsTheSignInWithoutEvents) {
    // ScriptedHandler throws this after one frame and before it signs a user in. The facade passes
    // it on unchanged and does not turn it into a failure result, so callers must be ready for a
    // faulted task as well.
    facebook.NextError = std::make_exception_ptr(std::runtime_error("SDK crashed"));
    auto task = Finish(loop, facade.SignInWithFacebookAccount());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(WhatOf(task.Exception()), "SDK crashed");
    EXPECT_TRUE(journal.empty());
}

TEST_F(OrvellsFirebaseAuthTest, AFailedDataLoadAfterAPlayersSignInSignsOutAgainAndFailsRetryably) {
    engine::ScopedLogCapture capture;
    // The handler succeeds here and the data load after it fails. Unlike at start-up, where the
    // stored session is kept, the facade signs the player out and returns a fixed message, while
    // the exception's text goes to the log.
    initData.Error = std::make_exception_ptr(std::runtime_error("get-user-init-data-v10: HTTP 503"));
    auto provider = Finish(loop, facade.SignInWithGoogleAccount()).Result();
    EXPECT_EQ(provider.ResultType(), SignInResultType::Failure);
    EXPECT_EQ(provider.FailureReasonToDisplay(), OrvellsFirebaseAuth::DataLoadFailedMessage);
    EXPECT_FALSE(facade.IsAuthenticated());
    EXPECT_EQ(journal, (Journal{"Sentry started", "InitData started", "Sentry done", "InitData failed",
                                "Fail GoogleLoginFailed"}));
    EXPECT_TRUE(capture->ContainsAnywhere("HTTP 503"));

    journal.clear();
    // initData.Error is still set, so the email path meets the same failure. The account has to be
    // a verified one, because an unverified address is refused before the initialisers run.
    firebase.AddAccount("ann@example.test", "secret1", true);
    auto email = Finish(loop, facade.SignInWithEmail("ann@example.test", "secret1")).Result();
    EXPECT_EQ(email.FailureReasonToDisplay(), OrvellsFirebaseAuth::DataLoadFailedMessage);
    EXPECT_FALSE(facade.IsAuthenticated());
    EXPECT_EQ(journal.back(), "Fail EmailLoginFailed");
}

TEST_F(OrvellsFirebaseAuthTest, EmailSignInOutcomesAndTheirTexts) {
    firebase.AddAccount("ann@example.test", "secret1", true);
    firebase.AddAccount("new@example.test", "secret1", false);
    struct Case {
        std::string Email;
        std::string Password;
        std::function<void()> Script;
        // Empty means success; otherwise this is the exact text to display.
        std::optional<std::string> Expected;
    };
    const Case cases[] = {
        {"ann@example.test", "secret1", [] {}, std::nullopt},
        {"new@example.test", "secret1", [] {}, "Email not verified"},
        {"ann@example.test", "wrong", [] {}, "The password is incorrect."},
        {"nobody@example.test", "secret1", [] {}, "There is no account with this email address."},
        {"ann@example.test", "secret1",
         [&] { firebase.ReturnNoUserNext(sdk::FakeAuthCall::SignInWithEmail); }, "General failure"},
        {"ann@example.test", "secret1",
         [&] {
             // An exception like this one is shown as type name, colon and message, here
             // "std::invalid_argument: bad address". The cancellation row takes the same form,
             // while a wrong password gives a plain sentence.
             firebase.FailNext(sdk::FakeAuthCall::SignInWithEmail,
                               std::make_exception_ptr(std::invalid_argument("bad address")));
         },
         "std::invalid_argument: bad address"},
        {"ann@example.test", "secret1", [&] { firebase.CancelNext(sdk::FakeAuthCall::SignInWithEmail); },
         "engine::OperationCanceledException: The operation was canceled."},
    };
    for (const auto& c : cases) {
        // The first row leaves its user signed in, which could otherwise carry over into the
        // IsAuthenticated check of the next row.
        firebase.SignOut();
        journal.clear();
        c.Script();
        auto result = Finish(loop, facade.SignInWithEmail(c.Email, c.Password)).Result();
        EXPECT_EQ(result.FailureReasonToDisplay(), c.Expected) << c.Email << " " << c.Password;
        if (c.Expected) {
            EXPECT_EQ(result.ResultType(), SignInResultType::Failure);
            // The fail event is the sole entry, so a refused email sign-in, including one with an
            // unverified address, stops before any initialiser starts.
            EXPECT_EQ(journal, (Journal{"Fail EmailLoginFailed"}));
            EXPECT_FALSE(facade.IsAuthenticated()) << "an unverified address is not left signed in";
        } else {
            EXPECT_TRUE(result.IsSuccess());
            EXPECT_EQ(journal.back(), "Success EmailLoginSuccessful");
            EXPECT_TRUE(facade.IsAuthenticated());
        }
    }
}

TEST_F(OrvellsFirebaseAuthTest, CreateUserAccountSendsTheMailAndSignsOutWhateverTheMailDoes) {
    // True comes back although the user ends up signed out: the account now exists, but its
    // address must be verified before SignInWithEmail accepts it.
    EXPECT_TRUE(Finish(loop, facade.CreateUserAccount("new@example.test", "secret1")).Result());
    EXPECT_EQ(firebase.VerificationMailsSent(), (std::vector<std::string>{"new@example.test"}));
    EXPECT_FALSE(facade.IsAuthenticated());
    EXPECT_TRUE(journal.empty()) << "account creation raises no event";

    firebase.FailNext(
        sdk::FakeAuthCall::SendEmailVerification,
        std::make_exception_ptr(sdk::FirebaseAuthException::FromCode("TOO_MANY_ATTEMPTS_TRY_LATER")));
    auto mailFailed = Finish(loop, facade.CreateUserAccount("other@example.test", "secret1"));
    // Errors leave this method as exceptions with a readable text, not as a result. The sign-out
    // must happen on this path too, or the new, unverified user would stay signed in.
    EXPECT_EQ(WhatOf(mailFailed.Exception()), "Too many attempts. Please try again later.");
    EXPECT_FALSE(facade.IsAuthenticated());

    // The first call in this test already created this account, so a second attempt with the same
    // address is refused.
    auto inUse = Finish(loop, facade.CreateUserAccount("new@example.test", "secret1"));
    EXPECT_EQ(WhatOf(inUse.Exception()), "The email address is already in use by another account.");

    // When the service gives neither a user nor an exception, the answer is false, a third outcome
    // next to true and a faulted task.
    firebase.ReturnNoUserNext(sdk::FakeAuthCall::CreateUser);
    EXPECT_FALSE(Finish(loop, facade.CreateUserAccount("third@example.test", "secret1")).Result());
}

TEST_F(OrvellsFirebaseAuthTest, ResendingTheVerificationMailSignsInSendsWhenUnverifiedAndSignsOut) {
    firebase.AddAccount("new@example.test", "secret1", false);
    firebase.AddAccount("ann@example.test", "secret1", true);

    // The result tells whether a mail went out: true here, false below for the address that is
    // already verified. In both cases the sign-in made for the purpose is undone.
    EXPECT_TRUE(Finish(loop, facade.ResendVerificationEmail("new@example.test", "secret1")).Result());
    EXPECT_EQ(firebase.VerificationMailsSent(), (std::vector<std::string>{"new@example.test"}));
    EXPECT_FALSE(facade.IsAuthenticated());

    EXPECT_FALSE(Finish(loop, facade.ResendVerificationEmail("ann@example.test", "secret1")).Result());
    EXPECT_EQ(firebase.VerificationMailsSent().size(), 1u) << "a verified address gets no mail";
    EXPECT_FALSE(facade.IsAuthenticated());

    auto wrong = Finish(loop, facade.ResendVerificationEmail("new@example.test", "nope"));
    EXPECT_EQ(WhatOf(wrong.Exception()), "The password is incorrect.");

    // The mail fails after the sign-in has succeeded, so this covers the path on which the
    // sign-out must happen despite an exception.
    firebase.FailNext(
        sdk::FakeAuthCall::SendEmailVerification,
        std::make_exception_ptr(sdk::FirebaseAuthException::FromCode("NETWORK_REQUEST_FAILED")));
    auto offline = Finish(loop, facade.ResendVerificationEmail("new@example.test", "secret1"));
    EXPECT_TRUE(offline.IsFaulted());
    EXPECT_FALSE(facade.IsAuthenticated());
    EXPECT_TRUE(journal.empty());
}

TEST_F(OrvellsFirebaseAuthTest, IdentityReadsWhileSignedOutAndSignedIn) {
    EXPECT_EQ(Finish(loop, facade.GetAuthToken()).Result(), "");
    EXPECT_TRUE(firebase.Calls().empty()) << "no token is asked for while signed out";
    EXPECT_FALSE(facade.GetUserId());
    EXPECT_FALSE(facade.GetUserEmail());
    EXPECT_FALSE(facade.IsAuthenticated());

    SignInStored();
    EXPECT_TRUE(facade.IsAuthenticated());
    EXPECT_EQ(facade.GetUserId(), "u1");
    EXPECT_EQ(facade.GetUserEmail(), "ann@example.test");
    EXPECT_EQ(Finish(loop, facade.GetAuthToken()).Result(), sdk::FakeFirebaseAuth::IdTokenFor("u1"));
    EXPECT_EQ(firebase.Calls(), (std::vector<std::string>{"GetIdToken"})) << "never a forced refresh";

    // This user has no address, yet GetUserEmail returns an optional that holds an empty text. An
    // empty optional means signed out, so a caller can tell the two apart.
    firebase.SetCurrentUser({"guest", std::nullopt, false, true, "anonymous"});
    EXPECT_EQ(facade.GetUserEmail(), "") << "a user without an address has an empty one";

    // The loop is not stepped: sign-out completes within the call.
    auto signOut = facade.SignOut();
    EXPECT_TRUE(signOut.IsCompletedSuccessfully());
    EXPECT_FALSE(facade.IsAuthenticated());
    EXPECT_TRUE(journal.empty()) << "sign-out raises no event";
}

TEST_F(OrvellsFirebaseAuthTest, PasswordRecoveryMailGoesToTheAddressAndARefusalFaults) {
    firebase.AddAccount("ann@example.test", "secret1", true);
    Finish(loop, facade.SendPasswordRecoveryEmail("ann@example.test")).Result();
    EXPECT_EQ(firebase.PasswordResetMailsSent(), (std::vector<std::string>{"ann@example.test"}));
    // This address was never added to the fake, so the request is refused, and the caller sees a
    // faulted task.
    auto unknown = Finish(loop, facade.SendPasswordRecoveryEmail("nobody@example.test"));
    EXPECT_TRUE(unknown.IsFaulted());
}
