/*
 * Defines chat request and response types with their JSON mappings, plus one sample of each and
 * the JSON text for the pair. Each type describes its own mapping in a static JsonRecord function,
 * and the response nests the message type. The samples and the text state the same values and have
 * to be changed together.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <map>
#include <optional>
#include <string>

namespace testsupport {

// Chat records shaped as the AI character service's: a fixed "type", camel-case names, required members.
struct ChatMessage {
    std::optional<std::string> Role;
    std::optional<std::string> Content;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        // Only the role is required; a message may come without content.
        return Record<ChatMessage>("Message", Member("role", &ChatMessage::Role, Required),
                                   Member("content", &ChatMessage::Content));
    }
};

struct ChatRequest {
    std::optional<std::string> ConversationId;
    std::optional<std::string> UserId;
    std::optional<std::string> Message;
    std::optional<std::map<std::string, std::string>> Variables;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        // The fixed "type" has no field in the struct, so callers cannot set it to something else.
        return Record<ChatRequest>("AiNpcChatRequest", Fixed("type", "chat_request"),
                                   Member("conversationId", &ChatRequest::ConversationId),
                                   Member("userId", &ChatRequest::UserId, Required),
                                   Member("message", &ChatRequest::Message),
                                   Member("variables", &ChatRequest::Variables));
    }
};

struct ChatResponse {
    std::optional<std::string> ConversationId;
    ChatMessage Message;
    // A plain map, so no variables is written as {}, whereas the request's optional map is written
    // as null.
    std::map<std::string, std::string> Variables;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<ChatResponse>("AiNpcChatResponse", Fixed("type", "chat_response"),
                                    Member("conversationId", &ChatResponse::ConversationId, Required),
                                    Member("message", &ChatResponse::Message, Required),
                                    Member("variables", &ChatResponse::Variables, Required));
    }
};

// ConversationId and Variables stay unset, which gives the two nulls in the sample text.
inline ChatRequest SampleChatRequest() {
    ChatRequest request;
    request.UserId = "user-1";
    request.Message = "Hi";
    return request;
}

inline ChatResponse SampleChatResponse() {
    ChatResponse response;
    response.ConversationId = "c-1";
    response.Message.Role = "assistant";
    response.Message.Content = "Hello";
    return response;
}

// The pieces join without any space, and the keys stand in the order in which the records list
// their members, with "type" first.
inline constexpr const char* SampleChatDataJson =
    R"({"NpcId":"npc-1","Request":{"type":"chat_request","conversationId":null,"userId":"user-1",)"
    R"("message":"Hi","variables":null},"Response":{"type":"chat_response","conversationId":"c-1",)"
    R"("message":{"role":"assistant","content":"Hello"},"variables":{}}})";

} // namespace testsupport
