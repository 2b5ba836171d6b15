#pragma once

#include "game/AiCharacterService/Definitions/AiNpcChatRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatResponse.h"

#include <string>

namespace game {

// A companion's reply, real or canned.
struct AiNpcMessageReceivedArgs {
    // The companion the message was sent to.
    std::string NpcId;
    // The request as sent.
    AiNpcChatRequest Request;
    AiNpcChatResponse Response;
    bool IsVoiceMessage = false;
    // The companion was sick when the message was sent; always false for a cold open.
    bool IsSick = false;
};

} // namespace game
