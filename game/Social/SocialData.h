#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Social/FriendData.h"

#include <map>
#include <string>

namespace game {

// The player's friends and friend requests: user id -> friend.
struct SocialData {
    std::map<std::string, FriendData> Friends;

    bool operator==(const SocialData&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<SocialData>("SocialData",
                                                engine::json::Member("Friends", &SocialData::Friends));
    }
};

} // namespace game
