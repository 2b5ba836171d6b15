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

    // Posts one exchange; the reply is not read. When a record cannot be written (a required member is
    // null) the task fails before anything is sent.
    template <class TChatRequest, class TChatResponse>
    engine::Task<void> SendChatData(std::string npcId, const TChatRequest& aiNpcChatRequest,
                                    const TChatResponse& aiNpcChatResponse) {
        std::string body = engine::json::Write(UserChatDataWrapper<TChatRequest, TChatResponse>(
            std::move(npcId), aiNpcChatRequest, aiNpcChatResponse));
        co_await SendAsync(std::move(body));
    }
};

} // namespace game
