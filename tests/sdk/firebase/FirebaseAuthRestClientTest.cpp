/*
 * Drives the sign-in client against scripted HTTP replies, in-memory preferences and a clock moved
 * by hand. A test queues replies in the order in which the client will ask for them, steps the
 * frame loop until the task ends, and then checks the recorded requests, the current user and the
 * stored keys. A successful sign-in makes two requests, first for the tokens and then for the user
 * record, so it needs two replies. A second client made over the same preferences stands for a
 * restart of the app. The last two tests look at the configuration alone.
 */
#include "sdk/firebase/FirebaseAuthRestClient.h"

#include "engine/config/Settings.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/prefs/MemoryPreferences.h"
#include "sdk/firebase/FirebaseAuthException.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace sdk;
using engine::net::FakeHttpReply;
using nlohmann::json;

namespace {

constexpr const char* Base = "https://auth.test/identitytoolkit";
constexpr const char* TokenBase = "https://auth.test/securetoken";

// The configured key is "key+1", and a raw plus sign in a query can be read as a space. The
// expected text spells out %2B instead of calling an encoder, so a client that skips the encoding
// fails the comparison.
std::string AccountsUrl(const std::string& operation) {
    return std::string(Base) + "/v1/accounts:" + operation + "?key=key%2B1";
}
std::string TokenUrl() {
    return std::string(TokenBase) + "/v1/token?key=key%2B1";
}

// The lifetime is text and not a number, so the client has to convert "3600" before it can work
// out the expiry.
std::string SignInReply(const std::string& idToken, const std::string& refreshToken,
                        const std::string& userId) {
    return json{
        {"idToken", idToken}, {"refreshToken", refreshToken}, {"expiresIn", "3600"}, {"localId", userId}}
        .dump();
}

// An empty email leaves out both the address and the provider list. That is the record of an
// anonymous user, and the client is expected to report no email for it.
std::string LookupReply(const std::string& userId, const std::string& email, bool verified) {
    json user{{"localId", userId}, {"emailVerified", verified}};
    if (!email.empty()) {
        user["email"] = email;
        user["providerUserInfo"] = json::array({json{{"providerId", "password"}, {"email", email}}});
    }
    return json{{"users", json::array({user})}}.dump();
}

// The refresh endpoint names its fields in snake_case, unlike the camelCase of the sign-in reply,
// so the two can't share a helper. The user is fixed as u1.
std::string TokenReply(const std::string& idToken, const std::string& refreshToken) {
    return json{
        {"id_token", idToken}, {"refresh_token", refreshToken}, {"expires_in", "3600"}, {"user_id", "u1"}}
        .dump();
}

// The message holds a code, optionally followed by " : " and details. The code field in the body
// stays 400 even where a test sends another HTTP status, so the status must be set on the reply
// itself.
std::string ErrorReply(const std::string& message) {
    return json{{"error", {{"code", 400}, {"message", message}}}}.dump();
}

class FirebaseAuthRestClientTest : public ::testing::Test {
protected:
    // The loop is built on this clock, so a test can age a token by an hour without waiting.
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    engine::FrameLoop loop{clock};
    std::shared_ptr<engine::net::FakeHttpClient> http = std::make_shared<engine::net::FakeHttpClient>();
    std::shared_ptr<engine::MemoryPreferences> prefs = std::make_shared<engine::MemoryPreferences>();

    FirebaseAuthConfig Config() const { return FirebaseAuthConfig{"key+1", Base, TokenBase}; }
    std::unique_ptr<FirebaseAuthRestClient> MakeClient() {
        return std::make_unique<FirebaseAuthRestClient>(Config(), http, prefs);
    }

    // Stepping is bounded by the limit of 100, so a task that never ends fails the expectation
    // instead of hanging the run. Copies of a task share their state, which is why a test can pass
    // one in by value and then read the result from its own variable.
    template <class T> engine::Task<T> Finish(engine::Task<T> task) {
        EXPECT_TRUE(loop.StepUntil([&] { return task.IsCompleted(); }, 100));
        task.MarkObserved();
        return task;
    }

    // Leaves two entries in the request log and always signs in as u1 with id-1 and refresh-1; the
    // arguments change only the address and its verified flag. The token reply has to be queued
    // before the lookup reply.
    void SignInAs(FirebaseAuthRestClient& client, const std::string& email, bool verified) {
        http->Enqueue(FakeHttpReply::Status(200, SignInReply("id-1", "refresh-1", "u1")));
        http->Enqueue(FakeHttpReply::Status(200, LookupReply("u1", email, verified)));
        Finish(client.SignInWithEmailAndPasswordAsync(email, "secret1")).Result();
    }
};

// Gives "code | sentence" for the service's own exception and "other | ..." for another standard
// one, so a wrong exception type fails the text comparison too. The pointer must not be null, so
// use this only on a faulted task.
std::string ErrorCodeOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const FirebaseAuthException& e) {
        return e.ErrorCode() + " | " + e.what();
    } catch (const std::exception& e) {
        return std::string("other | ") + e.what();
    }
}

} // namespace

TEST_F(FirebaseAuthRestClientTest, PasswordSignInReadsTheUserRecordAndStoresTheSession) {
    auto client = MakeClient();
    EXPECT_FALSE(client->CurrentUser());
    SignInAs(*client, "ann@example.test", false);

    ASSERT_EQ(http->Requests().size(), 2u);
    const auto& signIn = http->Requests()[0];
    EXPECT_EQ(signIn.Method, "POST");
    EXPECT_EQ(signIn.Url, AccountsUrl("signInWithPassword"));
    EXPECT_EQ(signIn.ContentType, "application/json");
    // Compares parsed JSON, so the order of members in the body does not matter.
    EXPECT_EQ(json::parse(*signIn.Body),
              (json{{"email", "ann@example.test"}, {"password", "secret1"}, {"returnSecureToken", true}}));
    EXPECT_EQ(http->Requests()[1].Url, AccountsUrl("lookup"));
    EXPECT_EQ(json::parse(*http->Requests()[1].Body), (json{{"idToken", "id-1"}}));

    const auto user = client->CurrentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->UserId, "u1");
    EXPECT_EQ(user->Email, "ann@example.test");
    EXPECT_FALSE(user->IsEmailVerified);
    EXPECT_FALSE(user->IsAnonymous);
    EXPECT_EQ(user->ProviderId, "password");
    EXPECT_EQ(prefs->GetString(FirebaseAuthRestClient::RefreshTokenKey, ""), "refresh-1");
    // Setting the keys is only half of storing the session; the count shows that the client also
    // asked the preferences to save.
    EXPECT_GE(prefs->SaveCount(), 1);

    auto token = Finish(client->GetIdTokenAsync(false));
    EXPECT_EQ(token.Result(), "id-1");
    EXPECT_EQ(http->Requests().size(), 2u) << "a fresh token is returned without asking the service";
}

TEST_F(FirebaseAuthRestClientTest, ErrorRepliesBecomeTheServicesExceptionWithASentence) {
    struct Case {
        FakeHttpReply Reply;
        std::string Expected;
    };
    // The first three cases show how the code is found: the text before " : " is the code, a known
    // code gets its own sentence, and an unknown one is named in a general sentence. A message
    // that is no code becomes UNKNOWN with just the HTTP status, so the password inside it is not
    // repeated to the player. A 200 reply without the needed fields counts as unreadable, just
    // like text that is not JSON.
    const Case cases[] = {
        {FakeHttpReply::Status(400, ErrorReply("EMAIL_EXISTS")),
         "EMAIL_EXISTS | The email address is already in use by another account."},
        {FakeHttpReply::Status(400, ErrorReply("WEAK_PASSWORD : Password should be at least 6 characters")),
         "WEAK_PASSWORD | The password must be at least 6 characters long."},
        {FakeHttpReply::Status(400, ErrorReply("SOMETHING_NEW")),
         "SOMETHING_NEW | The sign-in service refused the request (SOMETHING_NEW)."},
        {FakeHttpReply::Status(501, ErrorReply("The emulator does not support this, secret-password")),
         "UNKNOWN | The sign-in service refused the request (HTTP 501 Not Implemented)."},
        {FakeHttpReply::Status(200, "not json"),
         "INVALID_RESPONSE | The sign-in service sent a reply that could not be read."},
        {FakeHttpReply::Status(200, "{}"),
         "INVALID_RESPONSE | The sign-in service sent a reply that could not be read."},
        {FakeHttpReply::TransportFailure("Connection refused"),
         "NETWORK_REQUEST_FAILED | A network error (such as a timeout, an interrupted connection or an "
         "unreachable "
         "host) has occurred."},
    };
    auto client = MakeClient();
    // One reply per case is enough, because each attempt ends at its first request. The client is
    // shared, so a user left behind by one failure would show up in the check.
    for (const auto& c : cases) {
        http->Enqueue(c.Reply);
        auto task =
            Finish(client->CreateUserWithEmailAndPasswordAsync("ann@example.test", "secret-password"));
        // Stops the test here if the task did not fault, as there would be no exception to read.
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_EQ(ErrorCodeOf(task.Exception()), c.Expected);
        EXPECT_FALSE(client->CurrentUser());
    }
}

TEST_F(FirebaseAuthRestClientTest, ARestoredSessionRefreshesItsTokenOnceForCallersThatAskTogether) {
    // Sets up what an earlier run would have stored. No ID token is among these keys, so the user
    // is known at once but the first request for a token has to refresh.
    prefs->SetString(FirebaseAuthRestClient::RefreshTokenKey, "refresh-1");
    prefs->SetString(FirebaseAuthRestClient::UserIdKey, "u1");
    prefs->SetString(FirebaseAuthRestClient::EmailKey, "ann@example.test");
    prefs->SetInt(FirebaseAuthRestClient::EmailVerifiedKey, 1);
    auto client = MakeClient();
    ASSERT_TRUE(client->CurrentUser());
    EXPECT_EQ(client->CurrentUser()->Email, "ann@example.test");
    EXPECT_TRUE(client->CurrentUser()->IsEmailVerified);

    // One reply for two callers. Both ask before the loop is stepped, so the second finds the
    // refresh of the first still under way and must join it; a second request would break the
    // count below.
    http->Enqueue(FakeHttpReply::Status(200, TokenReply("id-2", "refresh-2")));
    auto first = client->GetIdTokenAsync(false);
    auto second = client->GetIdTokenAsync(false);
    Finish(first);
    Finish(second);
    EXPECT_EQ(first.Result(), "id-2");
    EXPECT_EQ(second.Result(), "id-2");
    ASSERT_EQ(http->Requests().size(), 1u);
    const auto& refresh = http->Requests()[0];
    EXPECT_EQ(refresh.Url, TokenUrl());
    EXPECT_EQ(refresh.ContentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(refresh.Body, "grant_type=refresh_token&refresh_token=refresh-1");
    // The service may hand out a new refresh token with each refresh, and the stored one must
    // follow it or the next restart would use the old one.
    EXPECT_EQ(prefs->GetString(FirebaseAuthRestClient::RefreshTokenKey, ""), "refresh-2");

    // Ten seconds before the margin begins, so about RefreshMarginSeconds + 10 of the 3600 seconds
    // remain and the cached token is still used. The next 20 seconds leave about
    // RefreshMarginSeconds - 10, which is inside the margin and triggers a refresh.
    clock->Advance(3600 - FirebaseAuthRestClient::RefreshMarginSeconds - 10);
    EXPECT_EQ(Finish(client->GetIdTokenAsync(false)).Result(), "id-2");
    EXPECT_EQ(http->Requests().size(), 1u);

    clock->Advance(20);
    http->Enqueue(FakeHttpReply::Status(200, TokenReply("id-3", "refresh-2")));
    EXPECT_EQ(Finish(client->GetIdTokenAsync(false)).Result(), "id-3");
    EXPECT_EQ(http->Requests().size(), 2u) << "a token close to its expiry is refreshed";

    // Passing true asks for a new token although id-3 is fresh.
    http->Enqueue(FakeHttpReply::Status(200, TokenReply("id-4", "refresh-2")));
    EXPECT_EQ(Finish(client->GetIdTokenAsync(true)).Result(), "id-4");
}

TEST_F(FirebaseAuthRestClientTest, ARefreshRefusedForAnEndedSessionSignsOutButANetworkFailureDoesNot) {
    prefs->SetString(FirebaseAuthRestClient::RefreshTokenKey, "refresh-1");
    prefs->SetString(FirebaseAuthRestClient::UserIdKey, "u1");
    auto client = MakeClient();

    // A failed connection says nothing about the session, so the player stays signed in and the
    // next call can try the same refresh token again.
    http->Enqueue(FakeHttpReply::TransportFailure("timed out"));
    auto offline = Finish(client->GetIdTokenAsync(false));
    // The first 22 characters are exactly the code NETWORK_REQUEST_FAILED, which leaves the
    // sentence out of the comparison.
    EXPECT_EQ(ErrorCodeOf(offline.Exception()).substr(0, 22), "NETWORK_REQUEST_FAILED");
    EXPECT_TRUE(client->CurrentUser());

    http->Enqueue(FakeHttpReply::Status(400, ErrorReply("INVALID_REFRESH_TOKEN")));
    auto refused = Finish(client->GetIdTokenAsync(false));
    EXPECT_EQ(ErrorCodeOf(refused.Exception()),
              "INVALID_REFRESH_TOKEN | Your session has expired. Please sign in again.");
    EXPECT_FALSE(client->CurrentUser());
    EXPECT_FALSE(prefs->HasKey(FirebaseAuthRestClient::RefreshTokenKey));
    EXPECT_FALSE(prefs->HasKey(FirebaseAuthRestClient::UserIdKey));
    // A new client finds nothing to restore, so the ended session stays ended after a restart.
    EXPECT_FALSE(MakeClient()->CurrentUser());
}

TEST_F(FirebaseAuthRestClientTest, SignOutForgetsTheStoredSessionAndARefreshInFlightDoesNotBringItBack) {
    auto client = MakeClient();
    SignInAs(*client, "ann@example.test", true);
    ASSERT_TRUE(MakeClient()->CurrentUser()) << "a new client (a restart) finds the stored session";

    // Taken before the refresh starts, so that its request is the one held back. This puts the
    // sign-out between the request and its answer.
    auto hold = http->Hold();
    auto token = client->GetIdTokenAsync(true);
    client->SignOut();
    EXPECT_FALSE(client->CurrentUser());
    for (const char* key : {FirebaseAuthRestClient::RefreshTokenKey, FirebaseAuthRestClient::UserIdKey,
                            FirebaseAuthRestClient::EmailKey, FirebaseAuthRestClient::EmailVerifiedKey}) {
        EXPECT_FALSE(prefs->HasKey(key)) << key;
    }
    // The late answer is a success with valid tokens, yet the caller gets an error and nothing is
    // written back. Storing it would sign the player in again at the next start.
    hold.Release(200, TokenReply("id-late", "refresh-late"));
    Finish(token);
    EXPECT_EQ(ErrorCodeOf(token.Exception()), "NO_SIGNED_IN_USER | No user is signed in.");
    EXPECT_FALSE(client->CurrentUser());
    EXPECT_FALSE(prefs->HasKey(FirebaseAuthRestClient::RefreshTokenKey));

    auto signedOut = Finish(client->GetIdTokenAsync(false));
    EXPECT_TRUE(signedOut.IsFaulted());
}

TEST_F(FirebaseAuthRestClientTest, ARefreshFromBeforeASignOutNeverReachesTheNextPlayersSession) {
    auto client = MakeClient();
    SignInAs(*client, "ann@example.test", true);
    auto hold = http->Hold();
    // Forced, because id-1 is still fresh and would otherwise be returned without a request to
    // hold.
    auto annsRefresh = client->GetIdTokenAsync(true);
    client->SignOut();

    // These two replies go to the second sign-in, while the first player's refresh is still
    // waiting for its own answer.
    http->Enqueue(FakeHttpReply::Status(200, SignInReply("id-bob", "refresh-bob", "u2")));
    http->Enqueue(FakeHttpReply::Status(200, LookupReply("u2", "bob@example.test", true)));
    Finish(client->SignInWithEmailAndPasswordAsync("bob@example.test", "secret2")).Result();
    // Released only once another user is signed in. Checking that somebody is signed in would not
    // be enough here: the client must notice that the session is no longer the one that began the
    // refresh.
    hold.Release(200, TokenReply("id-ann-late", "refresh-ann-late"));
    Finish(annsRefresh);
    EXPECT_EQ(ErrorCodeOf(annsRefresh.Exception()), "NO_SIGNED_IN_USER | No user is signed in.");

    EXPECT_EQ(client->CurrentUser()->UserId, "u2");
    // Asks without forcing, so the answer is the cached token, which the late reply must not have
    // overwritten.
    EXPECT_EQ(Finish(client->GetIdTokenAsync(false)).Result(), "id-bob") << "Bob keeps his own token";
    EXPECT_EQ(prefs->GetString(FirebaseAuthRestClient::RefreshTokenKey, ""), "refresh-bob");
    EXPECT_EQ(prefs->GetString(FirebaseAuthRestClient::UserIdKey, ""), "u2");
    EXPECT_EQ(MakeClient()->CurrentUser()->UserId, "u2") << "and a restart finds his session";
}

TEST_F(FirebaseAuthRestClientTest, CredentialAnonymousAndMailRequestsSayWhatTheServiceExpects) {
    auto client = MakeClient();
    http->Enqueue(FakeHttpReply::Status(200, SignInReply("id-g", "refresh-g", "g1")));
    // Written out by hand because LookupReply always names the password provider, and this test
    // needs to see the provider taken from the record.
    http->Enqueue(FakeHttpReply::Status(
        200,
        json{{"users",
              json::array({json{{"localId", "g1"},
                                {"email", "g@example.test"},
                                {"emailVerified", true},
                                {"providerUserInfo", json::array({json{{"providerId", "google.com"}}})}}})}}
            .dump()));
    auto google = Finish(client->SignInWithCredentialAsync(Credential::Google("jwt+/=")));
    EXPECT_EQ(google.Result()->ProviderId, "google.com");
    auto idp = json::parse(*http->Requests()[0].Body);
    EXPECT_EQ(http->Requests()[0].Url, AccountsUrl("signInWithIdp"));
    // The post body is a form inside a JSON string, so its values need percent encoding: in
    // "jwt+/=" the plus becomes %2B, the slash %2F and the equals sign %3D. Unencoded, they could
    // be taken for form syntax.
    EXPECT_EQ(idp["postBody"], "providerId=google.com&id_token=jwt%2B%2F%3D");
    EXPECT_EQ(idp["returnSecureToken"], true);

    http->Enqueue(FakeHttpReply::Status(200, "{}"));
    // Uses the token of the current user, so this has to run before the anonymous sign-in below
    // replaces that user. An empty object is enough of a reply.
    Finish(client->SendEmailVerificationAsync()).Result();
    EXPECT_EQ(json::parse(*http->LastRequest().Body),
              (json{{"requestType", "VERIFY_EMAIL"}, {"idToken", "id-g"}}));

    http->Enqueue(FakeHttpReply::Status(200, "{}"));
    Finish(client->SendPasswordResetEmailAsync("g@example.test")).Result();
    EXPECT_EQ(json::parse(*http->LastRequest().Body),
              (json{{"requestType", "PASSWORD_RESET"}, {"email", "g@example.test"}}));

    http->Enqueue(FakeHttpReply::Status(200, SignInReply("id-a", "refresh-a", "a1")));
    http->Enqueue(FakeHttpReply::Status(200, LookupReply("a1", "", false)));
    auto anonymous = Finish(client->SignInAnonymouslyAsync()).Result();
    // The lookup is the last request, so the one before it is the sign-up. Its body carries no
    // address or password, which is what makes the account anonymous.
    EXPECT_EQ(json::parse(*http->Requests()[http->Requests().size() - 2].Body),
              (json{{"returnSecureToken", true}}));
    EXPECT_TRUE(anonymous->IsAnonymous);
    EXPECT_FALSE(anonymous->Email);
    EXPECT_EQ(client->CurrentUser()->UserId, "a1") << "the newest sign-in replaces the current user";

    // The nonce is the third argument and the code the fourth, but the form sends the code first,
    // as access_token. The space in the nonce becomes %20.
    auto apple = Credential::OAuth(Credential::AppleProviderId, "apple-jwt", "raw nonce", "code");
    // The details repeat the provider's token, and the expected sentence below leaves it out.
    http->Enqueue(FakeHttpReply::Status(400, ErrorReply("INVALID_IDP_RESPONSE : bad token apple-jwt")));
    auto refused = Finish(client->SignInWithCredentialAsync(apple));
    EXPECT_EQ(json::parse(*http->LastRequest().Body)["postBody"],
              "providerId=apple.com&id_token=apple-jwt&access_token=code&nonce=raw%20nonce");
    EXPECT_EQ(ErrorCodeOf(refused.Exception()),
              "INVALID_IDP_RESPONSE | The sign-in provider's credential is invalid or has expired.");
    EXPECT_EQ(client->CurrentUser()->UserId, "a1") << "a refused sign-in keeps the current user";
}

TEST_F(FirebaseAuthRestClientTest, ReloadReadsWhetherTheAddressIsNowVerified) {
    auto client = MakeClient();
    SignInAs(*client, "ann@example.test", false);
    // Reloading needs a single lookup reply, since it keeps the tokens and reads only the user
    // record.
    http->Enqueue(FakeHttpReply::Status(200, LookupReply("u1", "ann@example.test", true)));
    auto user = Finish(client->ReloadUserAsync()).Result();
    EXPECT_TRUE(user.IsEmailVerified);
    EXPECT_TRUE(client->CurrentUser()->IsEmailVerified);
    // The stored flag changes along with the user in memory, so a restart does not bring back the
    // unverified state.
    EXPECT_EQ(prefs->GetInt(FirebaseAuthRestClient::EmailVerifiedKey, 0), 1);
}

TEST(FirebaseAuthConfigTest, TheDependencyCheckTellsWhetherTheConfigurationIsUsable) {
    struct Case {
        FirebaseAuthConfig Config;
        DependencyStatus Expected;
    };
    const Case cases[] = {
        {{"k", "https://identitytoolkit.example.test", "https://securetoken.example.test"},
         DependencyStatus::Available},
        {{"k", "http://127.0.0.1:9099/identitytoolkit", "http://localhost:9099/securetoken"},
         DependencyStatus::Available},
        {{"k", "http://[::1]:9099/identitytoolkit", "http://[::1]:9099/securetoken"},
         DependencyStatus::Available},
        {{"", "https://a.test", "https://b.test"}, DependencyStatus::UnavailableMissing},
        {{"k", "", "https://b.test"}, DependencyStatus::UnavailableMissing},
        {{"k", "https://a.test", ""}, DependencyStatus::UnavailableMissing},
        {{"k", "http://auth.example.test", "https://b.test"}, DependencyStatus::UnavailableInvalid},
        {{"k", "http://127.0.0.1.example.test/x", "https://b.test"}, DependencyStatus::UnavailableInvalid},
        {{"k", "ftp://a.test", "https://b.test"}, DependencyStatus::UnavailableInvalid},
        {{"k", "https://a.test?x=1", "https://b.test"}, DependencyStatus::UnavailableInvalid},
        {{"k", "https://", "https://b.test"}, DependencyStatus::UnavailableInvalid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Config.Check(), c.Expected) << c.Config.BaseUrl << " " << c.Config.SecureTokenBaseUrl;
    }
    EXPECT_EQ(ToName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST(FirebaseAuthConfigTest, ReadsTheSettings) {
    // The lookup function finds nothing for any name, so the values checked below can come only
    // from the JSON text.
    auto settings = engine::Settings::FromJsonText(
        R"({"FirebaseApiKey": "k", "FirebaseAuthBaseUrl": "https://a.test", "FirebaseSecureTokenBaseUrl": "https://b.test"})",
        [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    auto config = FirebaseAuthConfig::FromSettings(settings);
    EXPECT_EQ(config.ApiKey, "k");
    EXPECT_EQ(config.BaseUrl, "https://a.test");
    EXPECT_EQ(config.SecureTokenBaseUrl, "https://b.test");
}
