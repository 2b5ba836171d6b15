/*
 * Exercises the Firebase auth client, and the game's facade over it, against a running emulator
 * with real HTTP. SetUp clears the emulator's accounts and opens a client on a preference file in
 * a temporary folder; tests then start tasks and bring them to an end with Await, which steps the
 * loop. Requests pass through a recording transport, so token refreshes can be counted, and the
 * wall clock is a fake that tests move by hand. TearDown collects the tokens still in use and
 * fails if one of the noted secrets appears in the log.
 */
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/prefs/SqlitePreferences.h"
#include "game/Authentication/FirebaseAppProvider.h"
#include "game/Authentication/OrvellsFirebaseAuth.h"
#include "game/Authentication/Wrappers/AnonymousSignIn/AnonymousSignInHandler.h"
#include "game/Authentication/Wrappers/AppleSignIn/AppleSignInHandler.h"
#include "game/Authentication/Wrappers/FacebookSignIn/FacebookSignInHandler.h"
#include "game/Authentication/Wrappers/GoogleSignIn/GoogleSignInHandler.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "sdk/firebase/FirebaseAuthException.h"
#include "sdk/firebase/FirebaseAuthRestClient.h"
#include "sdk/google/FakeGoogleSignIn.h"
#include "tests/emulator/firebase/FirebaseEmulator.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/fixtures/backend/BearerToken.h"
#include "tests/game/Authentication/AuthTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

using authtest::WhatOf;
using emulator::FirebaseEmulator;
using Journal = std::vector<std::string>;

namespace {

constexpr const char* Password = "correct-horse-7";

// Forwards to the real transport and notes the path of every request.
class RecordingHttpClient final : public engine::net::IHttpClient {
public:
    explicit RecordingHttpClient(std::shared_ptr<engine::net::IHttpClient> inner)
        : _inner(std::move(inner)) {}

    engine::Task<engine::net::HttpResponse> SendAsync(engine::net::HttpRequest request,
                                                      engine::CancellationToken token) override {
        auto path = request.Url.substr(0, request.Url.find('?'));
        Paths.push_back(path.substr(path.find('/', std::string("http://").size())));
        // The request is moved away here, so its path has to be taken before.
        return _inner->SendAsync(std::move(request), std::move(token));
    }

    std::size_t CountOf(std::string_view path) const {
        return static_cast<std::size_t>(std::count(Paths.begin(), Paths.end(), path));
    }

    std::vector<std::string> Paths;

private:
    std::shared_ptr<engine::net::IHttpClient> _inner;
};

// The emulator serves Google's hosts under its own origin, with the host name as the first part of
// the path.
constexpr const char* RefreshPath = "/securetoken.googleapis.com/v1/token";

class FirebaseAuthEmulatorTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    engine::FrameLoop loop{clock};
    // Stands before the store and the client, so that the capture is already in place when they
    // are made.
    engine::ScopedLogCapture capture;
    // Members are destroyed in reverse order: the client and the store go before the folder that
    // holds their file.
    engine::testing::TempFolder folder;
    std::shared_ptr<RecordingHttpClient> http =
        std::make_shared<RecordingHttpClient>(std::make_shared<engine::net::CurlHttpClient>());
    std::shared_ptr<engine::SqlitePreferences> prefs;
    std::unique_ptr<sdk::FirebaseAuthRestClient> client;
    // Everything that must never reach the log.
    std::set<std::string> secrets{Password};

    FirebaseEmulator& Emulator() { return FirebaseEmulator::Instance(); }
    std::filesystem::path PrefsPath() const { return folder.Path() / "preferences.db"; }

    void SetUp() override {
        // One emulator serves all tests, so accounts of an earlier test would still be there.
        Emulator().DeleteAllAccounts();
        OpenClient();
    }

    void TearDown() override {
        // Has to come before the checks, because it adds the tokens they look for.
        NoteSecrets();
        for (const auto& secret : secrets) {
            EXPECT_FALSE(capture->ContainsAnywhere(secret)) << "a secret reached the log";
        }
    }

    // A restart of the game: the client and its preference store are made again from the file.
    void OpenClient() {
        // The client shares ownership of the store, so it goes first; only then does resetting
        // prefs let go of the old store before the same file is opened again.
        client.reset();
        prefs.reset();
        prefs = std::make_shared<engine::SqlitePreferences>(PrefsPath());
        client = std::make_unique<sdk::FirebaseAuthRestClient>(Emulator().Config(), http, prefs);
    }

    // Steps the loop until the task completes and hands the task back, so the caller can read
    // either Result or Exception. The limit of 30 seconds runs on the steady clock, as the loop's
    // own clock stands still unless a test advances it.
    template <class T> engine::Task<T> Await(engine::Task<T> task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            loop.WaitForPostedWork(0.2);
            loop.Step();
        }
        EXPECT_TRUE(task.IsCompleted()) << "no reply from the emulator";
        // Some callers drop the returned task without looking at its outcome.
        task.MarkObserved();
        return task;
    }

    // Adds the stored refresh token and the current ID token to the secrets. It sees just the
    // session of this moment, so a test that signs out or loses its session must note earlier
    // tokens itself. Asking for the ID token can send a refresh request.
    void NoteSecrets() {
        if (!prefs) {
            return;
        }
        if (auto refresh = prefs->GetString(sdk::FirebaseAuthRestClient::RefreshTokenKey, "");
            !refresh.empty()) {
            secrets.insert(refresh);
        }
        if (client && client->CurrentUser()) {
            auto token = Await(client->GetIdTokenAsync(false));
            // A failed task has no token to note, and reading its Result would throw.
            if (token.IsCompletedSuccessfully()) {
                secrets.insert(token.Result());
            }
        }
    }

    // Keeps the order of the emulator's list, which lets a test take the last code as the one sent
    // by the latest mail.
    std::vector<emulator::OobCode> CodesFor(const std::string& email, const std::string& type) {
        std::vector<emulator::OobCode> codes;
        for (const auto& code : Emulator().OobCodes()) {
            if (code.Email == email && code.RequestType == type) {
                codes.push_back(code);
            }
        }
        return codes;
    }

    static std::optional<std::string> UserIdOfToken(const std::string& token) {
        // The reader expects the value of an Authorization header, hence the prefix.
        return fixtures::ReadBearerUserId("Bearer " + token);
    }
};

// The facade with the handlers of this build, over the REST client.
struct Facade {
    explicit Facade(sdk::IFirebaseAuth& auth) : appProvider(auth) {
        // Runs after all members are built, so the facade can already be subscribed to.
        authtest::JournalEvents(facade, journal);
    }

    // Comes first because initData writes to it; in the same way the provider, handlers and
    // initData precede the facade that is built from them.
    Journal journal;
    game::FirebaseAppProvider appProvider;
    sdk::FakeGoogleSignIn googleSdk;
    sdk::FakeFacebookSdk facebookSdk;
    game::AnonymousSignInHandler anonymous;
    game::GoogleSignInHandler google{googleSdk, "web-client-id"};
    game::FacebookSignInHandler facebook{facebookSdk};
    game::AppleSignInHandler apple;
    authtest::JournalInitializer initData{journal, "InitData"};
    game::OrvellsFirebaseAuth facade{appProvider, google, facebook, apple, anonymous, {&initData}};
};

} // namespace

TEST_F(FirebaseAuthEmulatorTest, SignUpVerificationAndEmailSignInThroughTheFacade) {
    Facade f(*client);
    Await(f.appProvider.Initialize()).Result();
    Await(f.facade.Initialize()).Result();
    // With nobody signed in, start-up does not run the data initializer.
    EXPECT_EQ(f.journal, (Journal{"Startup"}));
    f.journal.clear();

    const std::string email = "ann@example.test";
    EXPECT_TRUE(Await(f.facade.CreateUserAccount(email, Password)).Result());
    EXPECT_FALSE(f.facade.IsAuthenticated()) << "the new, unverified account is not left signed in";
    EXPECT_FALSE(prefs->HasKey(sdk::FirebaseAuthRestClient::RefreshTokenKey));
    EXPECT_EQ(CodesFor(email, "VERIFY_EMAIL").size(), 1u);

    // An address in use faults the task, whereas the refused sign-ins below complete with a
    // failure result.
    auto again = Await(f.facade.CreateUserAccount(email, Password));
    EXPECT_EQ(WhatOf(again.Exception()), "The email address is already in use by another account.");

    auto unverified = Await(f.facade.SignInWithEmail(email, Password)).Result();
    EXPECT_EQ(unverified.FailureReasonToDisplay(), "Email not verified");
    EXPECT_FALSE(f.facade.IsAuthenticated());

    auto wrong = Await(f.facade.SignInWithEmail(email, "wrong-password")).Result();
    EXPECT_EQ(wrong.FailureReasonToDisplay(), "The password is incorrect.");
    // One entry for the unverified address and one for the wrong password; the two
    // CreateUserAccount calls left none.
    EXPECT_EQ(f.journal, (Journal{"Fail EmailLoginFailed", "Fail EmailLoginFailed"}));
    f.journal.clear();

    EXPECT_TRUE(Await(f.facade.ResendVerificationEmail(email, Password)).Result());
    EXPECT_FALSE(f.facade.IsAuthenticated());
    const auto codes = CodesFor(email, "VERIFY_EMAIL");
    ASSERT_EQ(codes.size(), 2u) << "the resend sent a second mail instead of failing on the address in use";

    // Verifies the address, so the same credentials that failed above now succeed.
    Emulator().ApplyOobCode(codes.back().Code);
    auto signedIn = Await(f.facade.SignInWithEmail(email, Password)).Result();
    EXPECT_TRUE(signedIn.IsSuccess()) << signedIn.FailureReasonToDisplay().value_or("");
    // The initializer finishes before Startup, and the success is announced last.
    EXPECT_EQ(f.journal,
              (Journal{"InitData started", "InitData done", "Startup", "Success EmailLoginSuccessful"}));
    EXPECT_TRUE(f.facade.IsAuthenticated());
    EXPECT_EQ(f.facade.GetUserEmail(), email);
    const auto userId = f.facade.GetUserId();
    ASSERT_TRUE(userId && !userId->empty());
    const auto token = Await(f.facade.GetAuthToken()).Result();
    // The next call ends this session, so TearDown could no longer find this token.
    secrets.insert(token);
    EXPECT_EQ(UserIdOfToken(token), userId) << "the backend reads the same user from the token";

    EXPECT_FALSE(Await(f.facade.ResendVerificationEmail(email, Password)).Result()) << "already verified";
    EXPECT_FALSE(f.facade.IsAuthenticated());

    Await(f.facade.SendPasswordRecoveryEmail(email)).Result();
    EXPECT_EQ(CodesFor(email, "PASSWORD_RESET").size(), 1u);
    auto unknown = Await(f.facade.SendPasswordRecoveryEmail("nobody@example.test"));
    EXPECT_EQ(WhatOf(unknown.Exception()), "There is no account with this email address.");
}

TEST_F(FirebaseAuthEmulatorTest, GuestAndGoogleSignInsThroughTheFacade) {
    Facade f(*client);
    auto guest = Await(f.facade.SignInAnonymous()).Result();
    EXPECT_TRUE(guest.IsSuccess());
    EXPECT_TRUE(client->CurrentUser()->IsAnonymous);
    EXPECT_EQ(f.facade.GetUserEmail(), "");
    EXPECT_EQ(f.journal.back(), "Success GuestLoginSuccessful");
    // Ends the guest session, so that the Google sign-in starts with nobody signed in.
    Await(f.facade.SignOut()).Result();

    // The emulator takes an unsigned ID token given as its JSON claims.
    f.googleSdk.ReturnNext(
        sdk::GoogleSignInUser{"g-1", "g@example.test", "Gail",
                              R"({"sub":"google-123","email":"g@example.test","email_verified":true})"});
    auto google = Await(f.facade.SignInWithGoogleAccount()).Result();
    EXPECT_TRUE(google.IsSuccess()) << google.FailureReasonToDisplay().value_or("");
    EXPECT_EQ(f.facade.GetUserEmail(), "g@example.test");
    EXPECT_EQ(client->CurrentUser()->ProviderId, "google.com");
    EXPECT_EQ(f.journal.back(), "Success GoogleLoginSuccessful");

    // This build binds the phone SDK's stand-in: Google then reports that it is not available here.
    auto unavailable = Await(f.facade.SignInWithGoogleAccount()).Result();
    EXPECT_EQ(unavailable.FailureReasonToDisplay(), sdk::FakeGoogleSignIn::UnavailableMessage);
    EXPECT_EQ(f.journal.back(), "Fail GoogleLoginFailed");
}

TEST_F(FirebaseAuthEmulatorTest, ARefusedCredentialSignInIsAFailureResult) {
    Facade f(*client);
    f.facebookSdk.ReturnNext(
        sdk::FacebookLoginResult{"", false, sdk::FacebookAccessToken{"facebook-access-token", "fb-1"}});
    // Comes from the fake SDK and not from the client, so NoteSecrets would not find it.
    secrets.insert("facebook-access-token");
    auto result = Await(f.facade.SignInWithFacebookAccount()).Result();
    EXPECT_EQ(result.FailureReasonToDisplay(), "Sign in failed, please try again later!")
        << "the emulator refuses Facebook credentials";
    EXPECT_FALSE(f.facade.IsAuthenticated());
}

TEST_F(FirebaseAuthEmulatorTest, TheSignedInUserSurvivesARestartAndItsTokenIsRefreshed) {
    const std::string email = "ben@example.test";
    auto created = Await(client->CreateUserWithEmailAndPasswordAsync(email, Password)).Result();
    ASSERT_TRUE(created);
    const auto perms = std::filesystem::status(PrefsPath()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the stored refresh token is readable by its owner only";

    // The new client has the user at once, without a request being awaited, so the account data
    // must come from the preference file.
    OpenClient();
    const auto restored = client->CurrentUser();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->UserId, created->UserId);
    EXPECT_EQ(restored->Email, email);
    EXPECT_FALSE(restored->IsEmailVerified);

    // Drops the requests made so far, so that the count covers just the next call.
    http->Paths.clear();
    const auto token = Await(client->GetIdTokenAsync(false)).Result();
    EXPECT_EQ(http->CountOf(RefreshPath), 1u) << "after a restart the ID token comes from the refresh token";
    EXPECT_EQ(UserIdOfToken(token), created->UserId);

    // The facade sees the restored user at start-up.
    Facade f(*client);
    Await(f.facade.Initialize()).Result();
    // The restored user gives the same sequence as a sign-in, but with an empty name after
    // "Success"; the last Startup is the one Initialize also gives when nobody is signed in.
    EXPECT_EQ(f.journal, (Journal{"InitData started", "InitData done", "Startup", "Success ", "Startup"}));

    Await(f.facade.SignOut()).Result();
    OpenClient();
    EXPECT_FALSE(client->CurrentUser()) << "sign-out deleted the stored session";
}

TEST_F(FirebaseAuthEmulatorTest, AnExpiredTokenIsRefreshedOnceForCallersThatAskTogether) {
    Await(client->SignInAnonymouslyAsync()).Result();
    const auto userId = client->CurrentUser()->UserId;
    http->Paths.clear();
    const auto first = Await(client->GetIdTokenAsync(false)).Result();
    EXPECT_TRUE(http->Paths.empty()) << "a valid token is used as it is";
    secrets.insert(first);

    // A Firebase ID token lives for one hour, so 3600 seconds on the fake clock make the cached
    // one expire without waiting.
    clock->Advance(3600);
    // Both calls are made before the loop is stepped, so the second one finds the first one's
    // refresh still under way and shares its reply: two callers, one request.
    auto a = client->GetIdTokenAsync(false);
    auto b = client->GetIdTokenAsync(false);
    Await(a);
    Await(b);
    EXPECT_EQ(http->CountOf(RefreshPath), 1u);
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(UserIdOfToken(a.Result()), userId);
    secrets.insert(a.Result());

    Await(client->GetIdTokenAsync(false)).Result();
    EXPECT_EQ(http->CountOf(RefreshPath), 1u) << "the refreshed token is kept";
}

TEST_F(FirebaseAuthEmulatorTest, ASessionWhoseAccountIsGoneEndsAtTheNextRefresh) {
    Await(client->SignInAnonymouslyAsync()).Result();
    // The session will be gone by TearDown, so its tokens are noted while they can still be read.
    NoteSecrets();
    Emulator().DeleteAllAccounts();
    // The new client has no ID token in memory and must use the refresh token, whose account no
    // longer exists.
    OpenClient();
    ASSERT_TRUE(client->CurrentUser());
    auto token = Await(client->GetIdTokenAsync(false));
    ASSERT_TRUE(token.IsFaulted());
    EXPECT_THROW(token.Result(), sdk::FirebaseAuthException);
    // The refused refresh clears both the user in memory and the stored token, so a restart would
    // not bring the session back.
    EXPECT_FALSE(client->CurrentUser());
    EXPECT_FALSE(prefs->HasKey(sdk::FirebaseAuthRestClient::RefreshTokenKey));
}
