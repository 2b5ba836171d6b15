#pragma once

#include "engine/async/Task.h"
#include "engine/json/JsonCodec.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/Endpoints/Models/UserChatDataWrapper.h"

#include <string>
#include <utility>

namespace game {

// The backend's log of every companion reply ("user-chat-message-v2"). The operation takes the AI character
// service's chat records as they are, so the backend client does not depend on that service's client.
class UserChatDataStoreEndpoint final : public BackendEndpoint {
public:
    explicit UserChatDataStoreEndpoint(EndpointRequestSender& sender);

    // Posts one exchange; the reply is not read. The records are written with their own names, and a
    // member that their service requires is written as null when it is (a canned reply on a new thread has
    // no conversation id): the log posts every exchange.
    template <class TChatRequest, class TChatResponse>
    engine::Task<void> SendChatData(std::string npcId, TChatRequest aiNpcChatRequest,
                                    TChatResponse aiNpcChatResponse) {
        engine::json::JsonSettings settings;
        settings.WriteChecksRequired = false;
        std::string body = engine::json::Write(
            UserChatDataWrapper<TChatRequest, TChatResponse>(std::move(npcId), std::move(aiNpcChatRequest),
                                                             std::move(aiNpcChatResponse)),
            settings);
        co_await SendAsync(std::move(body));
    }
};

} // namespace game
