/*
 * Turns a sign-in into a friend request for the inviter named by the current deep link, and
 * fetches the friends list. Once OnInjected has subscribed, a sign-in success reads the provider's
 * link, checks its invite value and records the (link, user id) pair in _requestsSent before a
 * detached task calls the endpoint. If that call throws, the pair is removed again.
 */
#include "game/Social/SocialServices.h"

#include "engine/log/Log.h"
#include "engine/text/PercentEncoding.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Endpoints/GetSocialDataEndpoint.h"
#include "game/Endpoints/SetSocialDataEndpoint.h"
#include "game/Social/DeepLinkProvider.h"

#include <algorithm>
#include <exception>

namespace game {

namespace {

bool IsUserIdCharacter(char c) {
    // Plain ASCII ranges keep the test independent of the locale, unlike std::isalnum.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

SocialServices::SocialServices(SetSocialDataEndpoint& setSocialDataEndpoint,
                               GetSocialDataEndpoint& getSocialDataEndpoint, IOrvellsFirebaseAuth& auth)
    : _setSocialDataEndpoint(setSocialDataEndpoint), _getSocialDataEndpoint(getSocialDataEndpoint),
      _auth(auth) {}

void SocialServices::OnInjected() {
    _signInSuccess = _auth.SignInSuccessEvent().Subscribe(
        [this](const void*, const std::string& name) { TrySendFriendRequestEvent(name); });
}

std::optional<std::string> SocialServices::ReadInviterId(std::string_view inviteValue,
                                                         std::string_view ownUserId) {
    // Decoded before the checks, so they apply to the text that is sent: "ab%2Fc" becomes "ab/c"
    // and is rejected for its "/". The empty test is needed because all_of is true for an empty
    // range.
    std::string id = engine::PercentDecode(inviteValue);
    if (id.empty() || id.size() > MaxInviteIdLength ||
        !std::all_of(id.begin(), id.end(), IsUserIdCharacter) || id == ownUserId) {
        return std::nullopt;
    }
    return id;
}

void SocialServices::TrySendFriendRequestEvent(const std::string& /*name*/) {
    const DeepLinkProvider* provider = DeepLinkProvider::Instance();
    if (!provider || provider->DeepLinkUrl().empty()) {
        return;
    }
    const std::optional<std::string> userId = _auth.GetUserId();
    if (!userId || userId->empty()) {
        return;
    }
    std::optional<std::string> inviterId = ReadInviterId(provider->GetInviteID(), *userId);
    if (!inviterId) {
        engine::Log::Warning("The invite link names no other player: no friend request is sent");
        return;
    }
    auto linkAndUser = std::make_pair(provider->DeepLinkUrl(), *userId);
    // Inserted before the request starts, so a second sign-in during the call finds the pair and
    // stops.
    if (!_requestsSent.insert(linkAndUser).second) {
        return; // sent for this link and user already
    }
    SendFriendRequestOnce(std::move(linkAndUser), std::move(*inviterId)).Forget();
}

// Both strings are taken by value: the coroutine outlives the caller, which does not wait for it.
engine::Task<void> SocialServices::SendFriendRequestOnce(std::pair<std::string, std::string> linkAndUser,
                                                         std::string inviterId) {
    try {
        // A refusal returns false without throwing, so its pair stays recorded and is not sent
        // again.
        co_await TrySendFriendRequest(std::move(inviterId));
    } catch (...) {
        // Not delivered: a later sign-in may send it again.
        _requestsSent.erase(linkAndUser);
        throw;
    }
}

engine::Task<bool> SocialServices::TrySendFriendRequest(std::string id) {
    const EndpointResult<bool> result = co_await _setSocialDataEndpoint.SendFriendRequest(id);
    if (result.Result) {
        co_return true;
    }
    engine::Log::Info("Could not establish a relationship with {0}", id);
    co_return false;
}

engine::Task<void> SocialServices::TryGetSocials() {
    EndpointResult<game::SocialData> result = co_await _getSocialDataEndpoint.GetFriends();
    // Assigned after the await, so a call that throws leaves the previously fetched friends in
    // place.
    _socialData = result.Result.value_or(game::SocialData{});
}

} // namespace game
