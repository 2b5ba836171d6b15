/*
 * Signs users in over HTTP and keeps one session, made of the user, a refresh token and an ID
 * token, in a state object that the client shares with its coroutines. A sign-in posts to an
 * account operation, looks up the user's record with the new ID token, and then replaces the
 * session and stores it. Later calls get their ID token through one function, which returns the
 * cached token or joins a refresh already running. Because the session can change while a
 * coroutine waits, refresh and reload note the generation number first and compare it before they
 * touch the session. Failed replies become exceptions that carry an error code, and some of those
 * codes end the session.
 */
#include "sdk/firebase/FirebaseAuthRestClient.h"

#include "engine/loop/FrameLoop.h"
#include "engine/net/HttpTransportException.h"
#include "engine/net/IHttpClient.h"
#include "engine/prefs/IPreferences.h"
#include "engine/text/PercentEncoding.h"
#include "sdk/firebase/FirebaseAuthException.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>

namespace sdk {

using nlohmann::json;

namespace {

struct Session {
    FirebaseUser User;
    std::string RefreshToken;
    // Empty after Restore, since only the refresh token is stored; GetIdToken takes an empty value
    // as a reason to refresh.
    std::string IdToken;
    // On the frame loop's wall clock (seconds).
    double IdTokenExpiresAt = 0;
};

} // namespace

// Each coroutine holds its own shared_ptr to this, so a request still waiting for its reply can
// finish after the client object is destroyed.
struct FirebaseAuthRestClient::State {
    FirebaseAuthConfig Config;
    std::shared_ptr<engine::net::IHttpClient> Http;
    std::shared_ptr<engine::IPreferences> Preferences;
    // Empty while nobody is signed in. It can be replaced or emptied during any co_await, so a
    // reference into it must not be kept across one.
    std::optional<Session> Current;
    // Changes with every sign-in and sign-out, so that a reply for an earlier session is not applied.
    std::uint64_t Generation = 0;
    // The refresh in progress, which later callers join. Empty when none is running.
    std::optional<engine::Task<std::string>> Refresh;
};

namespace {

using State = FirebaseAuthRestClient::State;

double Now() {
    return engine::FrameLoop::Current().Time().RealtimeSinceStartup();
}

// Removes all trailing slashes, so that a base configured with or without them joins cleanly to a
// path starting with "/v1".
std::string TrimBase(std::string base) {
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base;
}

// The operation goes in as it stands, while the key is encoded because it is a query value:
// "lookup" gives the base followed by "/v1/accounts:lookup?key=" and the encoded key.
std::string AccountsUrl(const State& state, std::string_view operation) {
    return TrimBase(state.Config.BaseUrl) + "/v1/accounts:" + std::string(operation) +
           "?key=" + engine::PercentEncode(state.Config.ApiKey);
}

std::string TokenUrl(const State& state) {
    return TrimBase(state.Config.SecureTokenBaseUrl) +
           "/v1/token?key=" + engine::PercentEncode(state.Config.ApiKey);
}

// Accepts only capitals, digits and underscores, which keeps free text out of the codes:
// "EMAIL_EXISTS" passes, "Bad request" does not.
bool IsErrorCode(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// "EMAIL_EXISTS" or "WEAK_PASSWORD : Password should be ..." -> the code, when it looks like one.
std::optional<std::string> ReadErrorCode(std::string_view message) {
    // In "WEAK_PASSWORD : Password ..." the separator is found at index 13, which leaves the 13
    // characters of the code. Without a separator find returns npos and substr keeps the whole
    // message.
    auto code = message.substr(0, message.find(" :"));
    while (!code.empty() && code.back() == ' ') {
        code.remove_suffix(1);
    }
    if (IsErrorCode(code)) {
        return std::string(code);
    }
    return std::nullopt;
}

// The service's error reply as an exception. Only the code is taken from the reply: its free text may
// echo what was sent.
FirebaseAuthException ErrorFromReply(const engine::net::HttpResponse& response) {
    // With exceptions turned off, a body that is not JSON yields a discarded value. That is not an
    // object, so such a reply falls through to "UNKNOWN" with its status.
    auto body = json::parse(response.Body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const auto& error = body["error"];
        if (error.contains("message") && error["message"].is_string()) {
            if (auto code = ReadErrorCode(error["message"].get<std::string>())) {
                return FirebaseAuthException::FromCode(*code);
            }
        }
    }
    return FirebaseAuthException("UNKNOWN",
                                 "The sign-in service refused the request (" +
                                     engine::net::HttpResponse::DescribeStatus(response.StatusCode) + ").");
}

// A missing member and one of another type both give an empty string, so callers need a single
// test for "not usable".
std::string ReadString(const json& object, const char* name) {
    auto it = object.find(name);
    if (it != object.end() && it->is_string()) {
        return it->get<std::string>();
    }
    return {};
}

// expiresIn comes as text ("3600"); a missing or unreadable value counts as one hour.
double ReadExpiresIn(const json& object, const char* name) {
    auto it = object.find(name);
    if (it != object.end()) {
        if (it->is_number()) {
            return it->get<double>();
        }
        if (it->is_string()) {
            const auto text = it->get<std::string>();
            long long seconds = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // The whole text must be a positive number. "3600" gives 3600, while "3600s" stops
            // before the end and "0" is not positive, so both fall back to the default.
            if (error == std::errc() && end == text.data() + text.size() && seconds > 0) {
                return static_cast<double>(seconds);
            }
        }
    }
    return 3600;
}

// The common path of all requests: it sets the time limit, sends, and returns a JSON object or
// throws. Like the other coroutines here it takes its parameters by value, because a reference
// could dangle once the caller has gone on.
engine::Task<json> Send(std::shared_ptr<State> state, engine::net::HttpRequest request) {
    request.TimeoutSeconds = FirebaseAuthRestClient::RequestTimeoutSeconds;
    engine::net::HttpResponse response;
    try {
        response = co_await state->Http->SendAsync(std::move(request));
    } catch (const engine::net::HttpTransportException&) {
        throw FirebaseAuthException::FromCode("NETWORK_REQUEST_FAILED");
    }
    if (!response.IsSuccessStatus()) {
        throw ErrorFromReply(response);
    }
    auto body = json::parse(response.Body, nullptr, false);
    // Callers use find on the result as on an object, so an array, a bare value or unparsable text
    // is refused here.
    if (!body.is_object()) {
        throw FirebaseAuthException::FromCode("INVALID_RESPONSE");
    }
    co_return body;
}

engine::Task<json> PostJson(std::shared_ptr<State> state, std::string url, json body) {
    engine::net::HttpRequest request("POST", std::move(url));
    request.Body = body.dump();
    request.ContentType = "application/json";
    co_return co_await Send(std::move(state), std::move(request));
}

// Builds the user from one account record. Missing members leave defaults, so an empty UserId is
// possible and Lookup checks for it.
FirebaseUser ReadUser(const json& record) {
    FirebaseUser user;
    user.UserId = ReadString(record, "localId");
    if (auto email = ReadString(record, "email"); !email.empty()) {
        user.Email = email;
    }
    auto verified = record.find("emailVerified");
    // An absent or non-boolean value counts as not verified.
    user.IsEmailVerified = verified != record.end() && verified->is_boolean() && verified->get<bool>();
    auto providers = record.find("providerUserInfo");
    // Only the first provider entry is read, even when the record lists several.
    if (providers != record.end() && providers->is_array() && !providers->empty() &&
        providers->front().is_object()) {
        user.ProviderId = ReadString(providers->front(), "providerId");
    }
    // Without a named provider the address decides: a record with an email becomes "password", one
    // without becomes "anonymous". This is the only place that sets IsAnonymous, so a user with a
    // named provider is never marked anonymous.
    if (user.ProviderId.empty()) {
        user.IsAnonymous = !user.Email.has_value();
        user.ProviderId = user.IsAnonymous ? "anonymous" : "password";
    }
    return user;
}

// Needs a current session, which it dereferences unchecked. The ID token and its expiry are left
// out on purpose of the stored keys, so a change to those alone needs no call.
void Persist(State& state) {
    auto& prefs = *state.Preferences;
    const auto& session = *state.Current;
    prefs.SetString(FirebaseAuthRestClient::RefreshTokenKey, session.RefreshToken);
    prefs.SetString(FirebaseAuthRestClient::UserIdKey, session.User.UserId);
    if (session.User.Email) {
        prefs.SetString(FirebaseAuthRestClient::EmailKey, *session.User.Email);
    } else {
        // The key must go, or Restore would give this user the address stored for an earlier one.
        prefs.DeleteKey(FirebaseAuthRestClient::EmailKey);
    }
    prefs.SetInt(FirebaseAuthRestClient::EmailVerifiedKey, session.User.IsEmailVerified ? 1 : 0);
    prefs.SetInt(FirebaseAuthRestClient::AnonymousKey, session.User.IsAnonymous ? 1 : 0);
    prefs.SetString(FirebaseAuthRestClient::ProviderIdKey, session.User.ProviderId);
    prefs.Save();
}

// Reads back what Persist wrote. Both the refresh token and the user id are needed; if either is
// missing the client starts signed out.
std::optional<Session> Restore(const engine::IPreferences& prefs) {
    const auto refreshToken = prefs.GetString(FirebaseAuthRestClient::RefreshTokenKey, "");
    const auto userId = prefs.GetString(FirebaseAuthRestClient::UserIdKey, "");
    if (refreshToken.empty() || userId.empty()) {
        return std::nullopt;
    }
    Session session;
    session.RefreshToken = refreshToken;
    session.User.UserId = userId;
    // HasKey keeps "no address" distinct from an empty one, so the optional comes back as it was
    // stored.
    if (prefs.HasKey(FirebaseAuthRestClient::EmailKey)) {
        session.User.Email = prefs.GetString(FirebaseAuthRestClient::EmailKey, "");
    }
    session.User.IsEmailVerified = prefs.GetInt(FirebaseAuthRestClient::EmailVerifiedKey, 0) == 1;
    session.User.IsAnonymous = prefs.GetInt(FirebaseAuthRestClient::AnonymousKey, 0) == 1;
    session.User.ProviderId = prefs.GetString(FirebaseAuthRestClient::ProviderIdKey, "");
    return session;
}

void EndSession(State& state) {
    // Makes a refresh or reload that is still waiting fail with NO_SIGNED_IN_USER on return,
    // instead of writing into a later session.
    ++state.Generation;
    state.Current.reset();
    // Drops the shared handle only; callers already waiting hold their own copy of the task. The
    // next session then starts its own refresh.
    state.Refresh.reset();
    auto& prefs = *state.Preferences;
    // This list must match the keys Persist writes. A key added there and not here would outlive
    // the sign-out.
    for (const char* key : {FirebaseAuthRestClient::RefreshTokenKey, FirebaseAuthRestClient::UserIdKey,
                            FirebaseAuthRestClient::EmailKey, FirebaseAuthRestClient::EmailVerifiedKey,
                            FirebaseAuthRestClient::AnonymousKey, FirebaseAuthRestClient::ProviderIdKey}) {
        prefs.DeleteKey(key);
    }
    prefs.Save();
}

void EndSessionIfEnded(State& state, std::uint64_t generation, const FirebaseAuthException& error) {
    // The generation must still match, because a late refusal of an old token says nothing about a
    // user who has signed in since.
    if (IsSessionEndedError(error.ErrorCode()) && state.Generation == generation && state.Current) {
        EndSession(state);
    }
}

engine::Task<FirebaseUser> Lookup(std::shared_ptr<State> state, std::string idToken) {
    json body{{"idToken", idToken}};
    auto url = AccountsUrl(*state, "lookup");
    auto reply = co_await PostJson(state, std::move(url), std::move(body));
    auto users = reply.find("users");
    // A successful reply may still hold no user. It gets the service's own code, so Reload can
    // pass it to EndSessionIfEnded like any refusal.
    if (users == reply.end() || !users->is_array() || users->empty() || !users->front().is_object()) {
        throw FirebaseAuthException::FromCode("USER_NOT_FOUND");
    }
    auto user = ReadUser(users->front());
    if (user.UserId.empty()) {
        throw FirebaseAuthException::FromCode("INVALID_RESPONSE");
    }
    co_return user;
}

// Any sign-in: the reply's tokens, then the user's record; the new session replaces the current one.
engine::Task<std::optional<FirebaseUser>> SignIn(std::shared_ptr<State> state, std::string operation,
                                                 json body) {
    // Taken before the request, so time spent waiting counts against the token and the expiry errs
    // on the early side. Sent at 100 with a lifetime of 3600, the token expires at 3700 even if
    // the reply came at 102.
    const double startedAt = Now();
    auto url = AccountsUrl(*state, operation);
    auto reply = co_await PostJson(state, std::move(url), std::move(body));
    // A reply with a success status can still carry an error in this member, so it is checked
    // before the tokens.
    if (auto message = ReadString(reply, "errorMessage"); !message.empty()) {
        throw FirebaseAuthException::FromCode(ReadErrorCode(message).value_or("UNKNOWN"));
    }
    Session session;
    session.IdToken = ReadString(reply, "idToken");
    session.RefreshToken = ReadString(reply, "refreshToken");
    if (session.IdToken.empty() || session.RefreshToken.empty()) {
        throw FirebaseAuthException::FromCode("INVALID_RESPONSE");
    }
    session.IdTokenExpiresAt = startedAt + ReadExpiresIn(reply, "expiresIn");
    // The session is still a local here. If the lookup fails, the exception leaves the current
    // session and the stored one as they were.
    session.User = co_await Lookup(state, session.IdToken);
    // No co_await follows, so generation, refresh handle, session and stored copy change together
    // as seen from the frame loop. Persist comes last because it reads Current.
    ++state->Generation;
    state->Refresh.reset();
    state->Current = std::move(session);
    Persist(*state);
    co_return state->Current->User;
}

// Exchanges the refresh token for a new ID token. The generation is that of the session the token
// came from, and decides whether the outcome may touch the current one.
engine::Task<std::string> RefreshIdToken(std::shared_ptr<State> state, std::uint64_t generation,
                                         std::string refreshToken) {
    engine::net::HttpRequest request("POST", TokenUrl(*state));
    request.Body = "grant_type=refresh_token&refresh_token=" + engine::PercentEncode(refreshToken);
    request.ContentType = "application/x-www-form-urlencoded";
    const double startedAt = Now();
    json reply;
    try {
        reply = co_await Send(state, std::move(request));
    } catch (const FirebaseAuthException& error) {
        EndSessionIfEnded(*state, generation, error);
        throw;
    }
    // The user signed out or signed in anew while the request ran. The token belongs to the old
    // session, so it is neither stored nor returned.
    if (state->Generation != generation || !state->Current) {
        throw FirebaseAuthException::FromCode("NO_SIGNED_IN_USER");
    }
    auto idToken = ReadString(reply, "id_token");
    auto newRefreshToken = ReadString(reply, "refresh_token");
    if (idToken.empty()) {
        throw FirebaseAuthException::FromCode("INVALID_RESPONSE");
    }
    auto& session = *state->Current;
    session.IdToken = idToken;
    session.IdTokenExpiresAt = startedAt + ReadExpiresIn(reply, "expires_in");
    // The service may hand out a new refresh token. It has to be stored at once, so that a restart
    // does not restore the old one; an empty or equal value needs no write.
    if (!newRefreshToken.empty() && newRefreshToken != session.RefreshToken) {
        session.RefreshToken = std::move(newRefreshToken);
        Persist(*state);
    }
    co_return idToken;
}

void ClearRefresh(State& state, const engine::Task<std::string>& task) {
    // Clears the handle only if it still refers to the given task. Of several callers sharing a
    // refresh, the first to resume clears it, and the later ones must not drop a newer refresh
    // started meanwhile.
    if (state.Refresh && state.Refresh->State() == task.State()) {
        state.Refresh.reset();
    }
}

engine::Task<std::string> GetIdToken(std::shared_ptr<State> state, bool forceRefresh) {
    if (!state->Current) {
        throw FirebaseAuthException::FromCode("NO_SIGNED_IN_USER");
    }
    const auto& session = *state->Current;
    // With the margin of 300 seconds, a token expiring at 3700 is returned while the clock is
    // below 3400 and refreshed from then on. The session reference is used only before the
    // co_await below.
    if (!forceRefresh && !session.IdToken.empty() &&
        Now() < session.IdTokenExpiresAt - FirebaseAuthRestClient::RefreshMarginSeconds) {
        co_return session.IdToken;
    }
    if (!state->Refresh) {
        state->Refresh = RefreshIdToken(state, state->Generation, session.RefreshToken);
    }
    // A copy, because state->Refresh may be reset or replaced while this caller waits.
    auto task = *state->Refresh;
    try {
        auto token = co_await task;
        ClearRefresh(*state, task);
        co_return token;
    } catch (...) {
        // A failed refresh must be cleared too, or later callers would join it and get the same
        // error without a new request.
        ClearRefresh(*state, task);
        throw;
    }
}

engine::Task<FirebaseUser> Reload(std::shared_ptr<State> state) {
    // Noted before GetIdToken, which may itself wait for a refresh; a change of session during
    // either wait is then noticed.
    const auto generation = state->Generation;
    auto idToken = co_await GetIdToken(state, false);
    FirebaseUser user;
    try {
        user = co_await Lookup(state, idToken);
    } catch (const FirebaseAuthException& error) {
        EndSessionIfEnded(*state, generation, error);
        throw;
    }
    if (state->Generation != generation || !state->Current) {
        throw FirebaseAuthException::FromCode("NO_SIGNED_IN_USER");
    }
    state->Current->User = user;
    Persist(*state);
    co_return user;
}

engine::Task<void> SendVerification(std::shared_ptr<State> state) {
    auto idToken = co_await GetIdToken(state, false);
    json body{{"requestType", "VERIFY_EMAIL"}, {"idToken", idToken}};
    auto url = AccountsUrl(*state, "sendOobCode");
    co_await PostJson(state, std::move(url), std::move(body));
}

// Works without a session, so it can be called while signed out.
engine::Task<void> SendPasswordReset(std::shared_ptr<State> state, std::string email) {
    json body{{"requestType", "PASSWORD_RESET"}, {"email", email}};
    auto url = AccountsUrl(*state, "sendOobCode");
    co_await PostJson(state, std::move(url), std::move(body));
}

// Builds a form-encoded string that travels as one JSON member. Values are encoded so that "&" or
// "=" inside them cannot split a field: a nonce "a&b" is sent as "nonce=a%26b". Empty fields are
// left out.
std::string IdpPostBody(const Credential& credential) {
    std::string body = "providerId=" + engine::PercentEncode(credential.ProviderId);
    if (!credential.IdToken.empty()) {
        body += "&id_token=" + engine::PercentEncode(credential.IdToken);
    }
    if (!credential.AccessToken.empty()) {
        body += "&access_token=" + engine::PercentEncode(credential.AccessToken);
    }
    if (!credential.RawNonce.empty()) {
        body += "&nonce=" + engine::PercentEncode(credential.RawNonce);
    }
    return body;
}

} // namespace

FirebaseAuthRestClient::FirebaseAuthRestClient(FirebaseAuthConfig config,
                                               std::shared_ptr<engine::net::IHttpClient> http,
                                               std::shared_ptr<engine::IPreferences> preferences)
    : _state(std::make_shared<State>()) {
    _state->Config = std::move(config);
    _state->Http = std::move(http);
    _state->Preferences = std::move(preferences);
    // Runs after Preferences is set and dereferences it, so the store must not be null. The user
    // is available from here on without any request.
    _state->Current = Restore(*_state->Preferences);
}

FirebaseAuthRestClient::~FirebaseAuthRestClient() = default;

engine::Task<DependencyStatus> FirebaseAuthRestClient::CheckAndFixDependenciesAsync() {
    // A task that is already complete; the answer comes from the configuration alone, without a
    // request.
    return engine::Task<DependencyStatus>::FromResult(_state->Config.Check());
}

std::optional<FirebaseUser> FirebaseAuthRestClient::CurrentUser() const {
    if (!_state->Current) {
        return std::nullopt;
    }
    return _state->Current->User;
}

engine::Task<std::optional<FirebaseUser>>
FirebaseAuthRestClient::CreateUserWithEmailAndPasswordAsync(std::string email, std::string password) {
    return SignIn(_state, "signUp",
                  json{{"email", email}, {"password", password}, {"returnSecureToken", true}});
}

engine::Task<std::optional<FirebaseUser>>
FirebaseAuthRestClient::SignInWithEmailAndPasswordAsync(std::string email, std::string password) {
    return SignIn(_state, "signInWithPassword",
                  json{{"email", email}, {"password", password}, {"returnSecureToken", true}});
}

engine::Task<std::optional<FirebaseUser>> FirebaseAuthRestClient::SignInAnonymouslyAsync() {
    // The same operation as creating an account, but without email and password.
    return SignIn(_state, "signUp", json{{"returnSecureToken", true}});
}

engine::Task<std::optional<FirebaseUser>>
FirebaseAuthRestClient::SignInWithCredentialAsync(Credential credential) {
    return SignIn(_state, "signInWithIdp",
                  json{{"postBody", IdpPostBody(credential)},
                       {"requestUri", "http://localhost"},
                       {"returnIdpCredential", false},
                       {"returnSecureToken", true}});
}

engine::Task<void> FirebaseAuthRestClient::SendEmailVerificationAsync() {
    return SendVerification(_state);
}

engine::Task<void> FirebaseAuthRestClient::SendPasswordResetEmailAsync(std::string email) {
    return SendPasswordReset(_state, std::move(email));
}

engine::Task<FirebaseUser> FirebaseAuthRestClient::ReloadUserAsync() {
    if (!_state->Current) {
        // Reported through the returned task, so the caller handles it like the failures that come
        // later.
        return engine::Task<FirebaseUser>::FromException(
            std::make_exception_ptr(FirebaseAuthException::FromCode("NO_SIGNED_IN_USER")));
    }
    return Reload(_state);
}

engine::Task<std::string> FirebaseAuthRestClient::GetIdTokenAsync(bool forceRefresh) {
    return GetIdToken(_state, forceRefresh);
}

void FirebaseAuthRestClient::SignOut() {
    // Purely local: no request is sent, and CurrentUser() is empty on return.
    EndSession(*_state);
}

} // namespace sdk
