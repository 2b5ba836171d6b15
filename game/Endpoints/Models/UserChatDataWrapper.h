#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <utility>

namespace game {

// The body of "user-chat-message-v2": one exchange of a companion's conversation. The request and reply are
// the AI character service's chat records, written with their own JSON names and rules.
template <class TChatRequest, class TChatResponse> struct UserChatDataWrapper {
    std::string NpcId;
    TChatRequest Request;
    TChatResponse Response;

    UserChatDataWrapper(std::string npcId, TChatRequest request, TChatResponse response)
        : NpcId(std::move(npcId)), Request(std::move(request)), Response(std::move(response)) {}

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<UserChatDataWrapper>("UserChatDataWrapper",
                                                         Member("NpcId", &UserChatDataWrapper::NpcId),
                                                         Member("Request", &UserChatDataWrapper::Request),
                                                         Member("Response", &UserChatDataWrapper::Response));
    }
};

} // namespace game
