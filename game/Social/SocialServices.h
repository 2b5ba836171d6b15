#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/Social/SocialData.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class GetSocialDataEndpoint;
class IOrvellsFirebaseAuth;
class SetSocialDataEndpoint;

// The player's friends, and the friend request of an invite link.
//
// At every sign-in, while the game holds a link (DeepLinkProvider), it asks the backend to make the player
// and the inviter friends: the link's "invite" value, percent-decoded, must be a user id (1 to
// MaxInviteIdLength letters, digits, "-" or "_") other than the player's own. Each link is sent once per
// signed-in user; a request that fails in transport may go again at a later sign-in.
class SocialServices {
public:
    static constexpr std::size_t MaxInviteIdLength = 128;

    SocialServices(SetSocialDataEndpoint& setSocialDataEndpoint, GetSocialDataEndpoint& getSocialDataEndpoint,
                   IOrvellsFirebaseAuth& auth);
    SocialServices(const SocialServices&) = delete;
    SocialServices& operator=(const SocialServices&) = delete;

    // Subscribes the friend request to the sign-in successes.
    void OnInjected();

    // Fetches the friends into SocialData: an empty friends map for an empty, null or unparsable reply.
    engine::Task<void> TryGetSocials();
    // Asks the backend to link the player with the inviter; false (logged) when it refuses.
    engine::Task<bool> TrySendFriendRequest(std::string id);

    // Absent until the first fetch.
    const std::optional<game::SocialData>& SocialData() const { return _socialData; }

    // The inviter id that a link's raw "invite" value names, or none when it names no other player.
    static std::optional<std::string> ReadInviterId(std::string_view inviteValue, std::string_view ownUserId);

private:
    void TrySendFriendRequestEvent(const std::string& name);
    engine::Task<void> SendFriendRequestOnce(std::pair<std::string, std::string> linkAndUser,
                                             std::string inviterId);

    SetSocialDataEndpoint& _setSocialDataEndpoint;
    GetSocialDataEndpoint& _getSocialDataEndpoint;
    IOrvellsFirebaseAuth& _auth;
    std::optional<game::SocialData> _socialData;
    // (link, user id) of every friend request sent or on its way.
    std::set<std::pair<std::string, std::string>> _requestsSent;
    engine::Event<std::string>::ScopedConnection _signInSuccess;
};

} // namespace game
