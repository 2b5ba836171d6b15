/*
 * Binds the chat log to its backend function; the sending is a template and therefore lives in the
 * header.
 */
#include "game/Endpoints/UserChatDataStoreEndpoint.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"user-chat-message-v2", "POST", "", false};

} // namespace

UserChatDataStoreEndpoint::UserChatDataStoreEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

} // namespace game
