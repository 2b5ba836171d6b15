/*
 * Holds a friend's name and acceptance flag as a value that can be compared and is mapped to JSON
 * under its member names.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <utility>

namespace game {

// One friend or friend request.
struct FriendData {
    std::string UserName;
    // False for a pending request.
    bool Accepted = false;

    // Declared explicitly because the two-argument constructor suppresses the implicit default
    // one.
    FriendData() = default;
    FriendData(std::string userName, bool accepted) : UserName(std::move(userName)), Accepted(accepted) {}

    bool operator==(const FriendData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<FriendData>("FriendData", Member("UserName", &FriendData::UserName),
                                                Member("Accepted", &FriendData::Accepted));
    }
};

} // namespace game
