/*
 * Feeds the sign-in handlers scripted SDK and service answers and checks the outcome shown, the
 * credential that reaches the authentication service and whether a user is left signed in. A
 * handler that uses a provider SDK first gets a token from it and then signs in to the service
 * with a credential built from that token; a missing token ends the path before the service is
 * called. Cancelled and refused sign-ins come back as failure results, but an exception thrown by
 * the Facebook log-in faults the task. The Apple tests also cover how the nonce is drawn and
 * hashed and how the manager is updated while a log-in is open.
 */
#include "engine/log/Log.h"
#include "game/Authentication/FirebaseAppProvider.h"
#include "game/Authentication/OrvellsFirebaseAuth.h"
#include "game/Authentication/Wrappers/AnonymousSignIn/AnonymousSignInHandler.h"
#include "game/Authentication/Wrappers/AppleSignIn/AppleSignInHandler.h"
#include "game/Authentication/Wrappers/AppleSignIn/AppleSignInHandlerReal.h"
#include "game/Authentication/Wrappers/FacebookSignIn/FacebookSignInHandler.h"
#include "game/Authentication/Wrappers/GoogleSignIn/GoogleSignInHandler.h"
#include "game/Authentication/Wrappers/GoogleSignIn/GoogleSignInHandlerAlwaysFail.h"
#include "sdk/apple/FakeAppleAuthManager.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "sdk/google/FakeGoogleSignIn.h"
#include "tests/game/Authentication/AuthTestSupport.h"

#include <functional>
#include <stdexcept>

using namespace game;
using authtest::Finish;

namespace {

// Google and Apple have two handlers each under test: one that goes through the SDK and one that
// answers with a fixed failure.
enum class Role { Anonymous, Google, Facebook, AppleBound, AppleReal, GoogleAlwaysFail };

// Gives the text for the trace of a failing row. The switch has no default, so compilers can warn
// about a missing enumerator, and the return after it covers values outside the enum.
const char* RoleName(Role role) {
    switch (role) {
    case Role::Anonymous:
        return "anonymous";
    case Role::Google:
        return "Google";
    case Role::Facebook:
        return "Facebook";
    case Role::AppleBound:
        return "Apple (bound)";
    case Role::AppleReal:
        return "Apple (full)";
    case Role::GoogleAlwaysFail:
        return "Google (not bound)";
    }
    return "?";
}

// One complete set of fakes and handlers, built anew for each case so that queued answers and
// recorded calls cannot carry over. The handlers are constructed with the fakes above them, so the
// fakes must stay declared first.
struct Handlers {
    engine::FrameLoop loop;
    sdk::FakeFirebaseAuth firebase;
    sdk::FakeGoogleSignIn googleSdk;
    sdk::FakeFacebookSdk facebookSdk;
    sdk::FakeAppleAuthManager appleManager;
    AnonymousSignInHandler anonymous;
    GoogleSignInHandler google{googleSdk, "web-client-id"};
    FacebookSignInHandler facebook{facebookSdk};
    AppleSignInHandler appleBound;
    AppleSignInHandlerReal appleReal{appleManager};
    GoogleSignInHandlerAlwaysFail googleAlwaysFail;

    engine::Task<SignInResult> SignIn(Role role) {
        switch (role) {
        case Role::Anonymous:
            return anonymous.SignIn(firebase);
        case Role::Google:
            return google.SignIn(firebase);
        case Role::Facebook:
            return facebook.SignIn(firebase);
        case Role::AppleBound:
            return appleBound.SignIn(firebase);
        case Role::AppleReal:
            return appleReal.SignIn(firebase);
        case Role::GoogleAlwaysFail:
            return googleAlwaysFail.SignIn(firebase);
        }
        // Reached only with a value outside Role, since every enumerator returns above.
        throw std::logic_error("role");
    }
};

// The ID token is the part that varies, because it decides the path: with an empty one the handler
// must stop before it calls the service.
sdk::GoogleSignInUser GoogleUser(std::string idToken) {
    return sdk::GoogleSignInUser{"g-1", "ann@example.test", "Ann", std::move(idToken)};
}

// The three values are the error text, the canceled flag and the access token, so this is the
// plain success. The failing rows below leave the token out and set an error text, the flag or
// neither.
sdk::FacebookLoginResult FacebookLoggedIn(std::string token) {
    return sdk::FacebookLoginResult{"", false, sdk::FacebookAccessToken{std::move(token), "fb-1"}};
}

// The braces pick the vector's iterator-pair constructor, as an iterator cannot become a byte. The
// result has one byte per character and no terminator, and an empty text gives an empty vector,
// which is how the empty identity token is made.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The authorization code is the same in all cases; it arrives at the service as the credential's
// AccessToken.
sdk::AppleIdCredential AppleCredential(std::string_view identityToken) {
    return sdk::AppleIdCredential{"apple-user", Bytes(identityToken), Bytes("auth-code"), std::nullopt};
}

// The rows that use this error expect a general "please try again later" text, so "credential
// rejected" must not be what the player sees.
std::exception_ptr Refused() {
    return std::make_exception_ptr(std::runtime_error("credential rejected"));
}

} // namespace

// The result table of the provider handlers: situation, outcome shown, and whether the authentication service
// was asked at all.
TEST(SignInHandlersTest, ResultTable) {
    using sdk::FakeAuthCall;
    struct Case {
        Role Handler;
        const char* Situation;
        // Takes the set as a parameter because each row gets a new one, which does not exist yet
        // when the table is built.
        std::function<void(Handlers&)> Arrange;
        // Empty stands for success, which also means that a user must be signed in afterwards.
        std::optional<std::string> Expected;
        bool CallsService;
    };
    const Case cases[] = {
        {Role::Anonymous, "canceled",
         [](Handlers& h) { h.firebase.CancelNext(FakeAuthCall::SignInAnonymously); },
         "Sign in failed: process was canceled", true},
        {Role::Anonymous, "failed",
         [](Handlers& h) { h.firebase.FailNext(FakeAuthCall::SignInAnonymously, Refused()); },
         "Sign in failed, please try again later!", true},
        {Role::Anonymous, "signed in", [](Handlers&) {}, std::nullopt, true},

        {Role::Google, "Google Sign-In error",
         [](Handlers& h) {
             // The text of a GoogleSignInException is displayed unchanged, unlike that of a
             // refused credential.
             h.googleSdk.FailNext(
                 std::make_exception_ptr(sdk::GoogleSignInException("The user closed the dialog")));
         },
         "The user closed the dialog", false},
        {Role::Google, "no Google Sign-In on this platform", [](Handlers&) {},
         sdk::FakeGoogleSignIn::UnavailableMessage, false},
        {Role::Google, "no user, no error", [](Handlers& h) { h.googleSdk.ReturnNext(std::nullopt); },
         "Sign in failed", false},
        {Role::Google, "empty ID token", [](Handlers& h) { h.googleSdk.ReturnNext(GoogleUser("")); },
         "Sign in failed: empty token", false},
        {Role::Google, "credential sign-in canceled",
         [](Handlers& h) {
             h.googleSdk.ReturnNext(GoogleUser("google-id-token"));
             // The token queued above takes the handler past its own checks; without it the
             // handler would stop early and never meet this cancellation.
             h.firebase.CancelNext(FakeAuthCall::SignInWithCredential);
         },
         "Sign in failed: process was canceled", true},
        {Role::Google, "credential sign-in failed",
         [](Handlers& h) {
             h.googleSdk.ReturnNext(GoogleUser("google-id-token"));
             h.firebase.FailNext(FakeAuthCall::SignInWithCredential, Refused());
         },
         "Sign in failed, please try again later!", true},
        {Role::Google, "credential sign-in without a user",
         [](Handlers& h) {
             h.googleSdk.ReturnNext(GoogleUser("google-id-token"));
             h.firebase.ReturnNoUserNext(FakeAuthCall::SignInWithCredential);
         },
         "Sign in failed: Firebase sign-in failed", true},
        {Role::Google, "signed in",
         [](Handlers& h) { h.googleSdk.ReturnNext(GoogleUser("google-id-token")); }, std::nullopt, true},

        {Role::Facebook, "Facebook error text",
         [](Handlers& h) {
             h.facebookSdk.ReturnNext(sdk::FacebookLoginResult{"App not set up", false, std::nullopt});
         },
         "App not set up", false},
        {Role::Facebook, "no Facebook Login on this platform", [](Handlers&) {},
         sdk::FakeFacebookSdk::UnavailableMessage, false},
        {Role::Facebook, "no result", [](Handlers& h) { h.facebookSdk.ReturnNext(std::nullopt); },
         "Sign in failed: no user returned", false},
        {Role::Facebook, "log-in canceled",
         [](Handlers& h) {
             // A log-in canceled on the Facebook side never gets to the service, and its text
             // differs from that of a canceled credential sign-in.
             h.facebookSdk.ReturnNext(sdk::FacebookLoginResult{"", true, std::nullopt});
         },
         "Sign in process canceled", false},
        {Role::Facebook, "no access token",
         [](Handlers& h) {
             // There is no error and no cancellation, but no token either, so the handler has to
             // check for the token itself and may not take a missing error for success.
             h.facebookSdk.ReturnNext(sdk::FacebookLoginResult{"", false, std::nullopt});
         },
         "Sign in failed: empty token.", false},
        {Role::Facebook, "credential sign-in canceled",
         [](Handlers& h) {
             h.facebookSdk.ReturnNext(FacebookLoggedIn("fb-token"));
             h.firebase.CancelNext(FakeAuthCall::SignInWithCredential);
         },
         "Sign in failed: process was canceled", true},
        {Role::Facebook, "credential sign-in failed",
         [](Handlers& h) {
             h.facebookSdk.ReturnNext(FacebookLoggedIn("fb-token"));
             h.firebase.FailNext(FakeAuthCall::SignInWithCredential, Refused());
         },
         "Sign in failed, please try again later!", true},
        {Role::Facebook, "credential sign-in without a user",
         [](Handlers& h) {
             h.facebookSdk.ReturnNext(FacebookLoggedIn("fb-token"));
             h.firebase.ReturnNoUserNext(FakeAuthCall::SignInWithCredential);
         },
         "Sign in failed: Firebase sign-in failed", true},
        {Role::Facebook, "signed in",
         [](Handlers& h) { h.facebookSdk.ReturnNext(FacebookLoggedIn("fb-token")); }, std::nullopt, true},

        {Role::AppleBound, "always", [](Handlers&) {}, "Apple Sign is not implemented", false},
        {Role::GoogleAlwaysFail, "always", [](Handlers&) {}, "Google Sign In not implemented", false},

        {Role::AppleReal, "error callback",
         [](Handlers& h) { h.appleManager.FailNext(sdk::AppleAuthorizationErrorCode::Canceled); },
         "Apple Sign in failed: no user returned", false},
        {Role::AppleReal, "not an Apple ID credential",
         [](Handlers& h) { h.appleManager.SucceedNext(std::nullopt); },
         "Apple Sign in failed: no user returned", false},
        {Role::AppleReal, "empty identity token",
         [](Handlers& h) { h.appleManager.SucceedNext(AppleCredential("")); },
         "Apple Sign in failed: empty token", false},
        {Role::AppleReal, "credential sign-in canceled",
         [](Handlers& h) {
             h.appleManager.SucceedNext(AppleCredential("apple-jwt"));
             h.firebase.CancelNext(FakeAuthCall::SignInWithCredential);
         },
         "Apple Sign in failed: process was canceled", true},
        {Role::AppleReal, "credential sign-in failed",
         [](Handlers& h) {
             h.appleManager.SucceedNext(AppleCredential("apple-jwt"));
             h.firebase.FailNext(FakeAuthCall::SignInWithCredential, Refused());
         },
         "Apple Sign in failed, please try again later!", true},
        {Role::AppleReal, "credential sign-in without a user",
         [](Handlers& h) {
             // The Apple handler words its failures itself, starting with "Apple Sign in failed",
             // except in this case, whose text also differs from the one Google and Facebook give.
             h.appleManager.SucceedNext(AppleCredential("apple-jwt"));
             h.firebase.ReturnNoUserNext(FakeAuthCall::SignInWithCredential);
         },
         "Sign in failed: Firebase sign-in returned null result", true},
        {Role::AppleReal, "signed in",
         [](Handlers& h) { h.appleManager.SucceedNext(AppleCredential("apple-jwt")); }, std::nullopt, true},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(RoleName(c.Handler)) + ": " + c.Situation);
        // Created before the handlers and destroyed after them, so it also receives what they log
        // while they are built and torn down.
        engine::ScopedLogCapture capture;
        Handlers h;
        c.Arrange(h);
        auto task = Finish(h.loop, h.SignIn(c.Handler));
        // ASSERT returns from the whole test, so a faulted row also ends the rows after it.
        // Without that stop, Result would throw for a faulted task.
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << "expected failures are results, never exceptions";
        const auto& result = task.Result();
        EXPECT_EQ(result.FailureReasonToDisplay(), c.Expected);
        EXPECT_EQ(result.ResultType(), c.Expected ? SignInResultType::Failure : SignInResultType::Success);
        // The call list shows how far the handler got: it must be empty after an empty Google
        // token, but have an entry after a refused credential.
        EXPECT_EQ(!h.firebase.Calls().empty(), c.CallsService);
        EXPECT_EQ(h.firebase.CurrentUser().has_value(), !c.Expected.has_value())
            << "only a success leaves a user signed in";
        for (const char* secret : {"google-id-token", "fb-token", "apple-jwt", "auth-code"}) {
            EXPECT_FALSE(capture->ContainsAnywhere(secret)) << "a token was logged: " << secret;
        }
    }
}

TEST(SignInHandlersTest, CredentialsCarryTheProvidersTokens) {
    Handlers h;
    h.googleSdk.ReturnNext(GoogleUser("google-id-token"));
    Finish(h.loop, h.google.SignIn(h.firebase)).Result();
    h.facebookSdk.ReturnNext(FacebookLoggedIn("fb-token"));
    Finish(h.loop, h.facebook.SignIn(h.firebase)).Result();

    const auto& credentials = h.firebase.CredentialsReceived();
    // ASSERT, because the indexes below would be out of range with fewer entries. Entry 0 comes
    // from Google and entry 1 from Facebook, in the order of the two sign-ins.
    ASSERT_EQ(credentials.size(), 2u);
    EXPECT_EQ(credentials[0].ProviderId, "google.com");
    EXPECT_EQ(credentials[0].IdToken, "google-id-token");
    // Google's token travels as IdToken and Facebook's as AccessToken, so a handler that filled
    // the wrong field would fail here.
    EXPECT_EQ(credentials[0].AccessToken, "");
    EXPECT_EQ(credentials[1].ProviderId, "facebook.com");
    EXPECT_EQ(credentials[1].AccessToken, "fb-token");
    // One inner list for the one log-in, holding both permissions it asked for.
    EXPECT_EQ(h.facebookSdk.LoginPermissions(),
              (std::vector<std::vector<std::string>>{{"public_profile", "email"}}));
}

TEST(SignInHandlersTest, GoogleIsConfiguredOnceWithTheWebClientId) {
    Handlers h;
    // No Google user is queued, so both sign-ins end in the fake's unavailable message. Both still
    // reach the SDK, which gives two sign-ins on one configuration.
    Finish(h.loop, h.google.SignIn(h.firebase)).Result();
    Finish(h.loop, h.google.SignIn(h.firebase)).Result();
    EXPECT_EQ(h.googleSdk.ConfigurationCount(), 1);
    const auto& configuration = *h.googleSdk.Configuration();
    EXPECT_TRUE(configuration.RequestEmail);
    EXPECT_TRUE(configuration.RequestIdToken);
    EXPECT_EQ(configuration.WebClientId, "web-client-id");
    EXPECT_FALSE(configuration.UseGameSignIn);
    EXPECT_TRUE(configuration.EnableDebugLogging);
    EXPECT_EQ(h.googleSdk.SignInCount(), 2);
}

TEST(SignInHandlersTest, AFacebookSdkThatThrowsFaultsTheHandler) {
    Handlers h;
    // Makes the log-in itself throw. The handler lets that through, whereas error texts and
    // cancellations that the SDK reports in its result become failure results.
    h.facebookSdk.LoginError = std::make_exception_ptr(std::runtime_error("SDK not initialised"));
    auto task = Finish(h.loop, h.facebook.SignIn(h.firebase));
    EXPECT_TRUE(task.IsFaulted());
}

TEST(SignInHandlersTest, TheBoundAppleHandlerAnswersAtOnceAndTheFacadeReportsAppleLoginFailed) {
    Handlers h;
    FirebaseAppProvider appProvider{h.firebase};
    OrvellsFirebaseAuth facade{appProvider, h.google, h.facebook, h.appleBound, h.anonymous, {}};
    std::vector<std::string> journal;
    authtest::JournalEvents(facade, journal);
    // The loop is never stepped in this test. Neither the bound handler nor the facade's failure
    // path waits for a frame, so the event has already been raised when the call returns.
    auto task = facade.SignInWithAppleAccount();
    ASSERT_TRUE(task.IsCompleted()) << "no frame passes";
    EXPECT_EQ(task.Result().FailureReasonToDisplay(), "Apple Sign is not implemented");
    EXPECT_EQ(journal, (std::vector<std::string>{"Fail AppleLoginFailed"}));
}

// A random byte below 64 serves directly as an index into the 64-character alphabet, and a larger
// one is dropped. How many bytes a nonce uses up therefore depends on what is drawn, and further
// blocks may be needed.
TEST(AppleSignInHandlerRealTest, NoncesAreDrawnFromTheAlphabetAndSkipBytesOfSixtyFourAndAbove) {
    const auto nonce = AppleSignInHandlerReal::GenerateRandomString(32);
    EXPECT_EQ(nonce.size(), 32u);
    EXPECT_EQ(nonce.find_first_not_of(AppleSignInHandlerReal::NonceAlphabet), std::string::npos);
    // The alphabet has no capital W, so from 'X' on the indexes are one lower than with all
    // letters present: 'X' is 32, not 33.
    EXPECT_EQ(nonce.find('W'), std::string::npos);
    EXPECT_EQ(AppleSignInHandlerReal::NonceAlphabet.size(), 64u);
    EXPECT_THROW(AppleSignInHandlerReal::GenerateRandomString(0), std::invalid_argument);

    int blocks = 0;
    // Replaces the random source with fixed blocks. The counter is captured by reference, so it
    // both selects the block and lets the test check the number of draws afterwards.
    auto scripted = [&blocks] {
        AppleSignInHandlerReal::RandomBlock block{};
        // 0..9 digits, 10 'A', 32 'X' (no W), 35 'a', 61 '-', 63 '_', then bytes that are skipped.
        const std::uint8_t first[16] = {0, 9, 10, 32, 35, 61, 63, 64, 200, 255, 64, 64, 64, 64, 64, 64};
        // Three bytes of this block are needed: 62 gives '.', 34 gives 'Z' and 60 gives 'z'. The
        // valid bytes after them must be ignored, since the length is reached.
        const std::uint8_t second[16] = {62, 34, 60, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        const std::uint8_t* source = blocks == 0 ? first : second;
        std::copy(source, source + 16, block.begin());
        ++blocks;
        return block;
    };
    // The first block yields seven characters, 09AXa-_, as its other nine bytes are 64 or more;
    // three from the second block make ten.
    EXPECT_EQ(AppleSignInHandlerReal::GenerateRandomString(10, scripted), "09AXa-_.Zz");
    EXPECT_EQ(blocks, 2) << "a new block of 16 bytes is drawn when the first did not give enough characters";
}

TEST(AppleSignInHandlerRealTest, TheManagerGetsTheHashedNonceAndTheServiceTheRawOneWhileUpdatesArePumped) {
    Handlers h;
    h.appleManager.SucceedNext(AppleCredential("apple-jwt"));
    // The manager is called before the handler's first wait, so the log-in request can be
    // inspected without stepping the loop.
    auto task = h.appleReal.SignIn(h.firebase);
    ASSERT_EQ(h.appleManager.Logins().size(), 1u);
    const auto& login = h.appleManager.Logins()[0];
    EXPECT_EQ(login.Options, sdk::AppleLoginIncludeFullName | sdk::AppleLoginIncludeEmail);
    EXPECT_FALSE(login.State);
    // A SHA-256 hash has 32 bytes, and two lowercase hex digits for each make 64 characters.
    EXPECT_EQ(login.Nonce.size(), 64u);
    EXPECT_EQ(login.Nonce.find_first_not_of("0123456789abcdef"), std::string::npos);

    h.loop.StepSeconds(0.1);
    EXPECT_EQ(h.appleManager.UpdateCount(), 0) << "updates come every 0.125 s";
    Finish(h.loop, task).Result();
    EXPECT_GE(h.appleManager.UpdateCount(), 1);

    const auto& credential = h.firebase.CredentialsReceived().at(0);
    EXPECT_EQ(credential.ProviderId, "apple.com");
    EXPECT_EQ(credential.IdToken, "apple-jwt");
    EXPECT_EQ(credential.AccessToken, "auth-code");
    // Firebase hashes the raw nonce and compares it with the one in Apple's token, so both must
    // come from the same string. Hashing what the service received must therefore give what the
    // manager received.
    EXPECT_EQ(AppleSignInHandlerReal::GenerateSHA256NonceFromRawNonce(credential.RawNonce), login.Nonce);

    const int updates = h.appleManager.UpdateCount();
    // One second has room for eight updates at 0.125 s. One more is tolerated, for a turn of the
    // loop that was already waiting when the log-in ended.
    h.loop.StepSeconds(1);
    EXPECT_LE(h.appleManager.UpdateCount(), updates + 1) << "the update loop stops once the log-in has ended";
}

TEST(AppleSignInHandlerRealTest, AnErrorCallbackKeepsTheErrorCodesName) {
    Handlers h;
    h.appleManager.FailNext(sdk::AppleAuthorizationErrorCode::Canceled);
    Finish(h.loop, h.appleReal.SignIn(h.firebase)).Result();
    // The text displayed for this case is the general "no user returned", so the name kept here is
    // what tells a cancellation from other Apple errors.
    EXPECT_EQ(h.appleReal.AuthorizationErrorCode(), "Canceled");
}
