#pragma once

#include <optional>
#include <string>
#include <utility>

namespace game {

// What one chat request is built from.
class AiNpcChatMessageRequestBuilderArgs {
public:
    AiNpcChatMessageRequestBuilderArgs(std::optional<std::string> message,
                                       std::optional<std::string> activityId,
                                       std::optional<std::string> conversationId)
        : _message(std::move(message)), _activityId(std::move(activityId)),
          _conversationId(std::move(conversationId)) {}

    // Absent for a cold open of the main thread.
    const std::optional<std::string>& Message() const { return _message; }
    // Absent or empty when no activity runs.
    const std::optional<std::string>& ActivityId() const { return _activityId; }
    // Absent or empty while the thread has none.
    const std::optional<std::string>& ConversationId() const { return _conversationId; }

private:
    std::optional<std::string> _message;
    std::optional<std::string> _activityId;
    std::optional<std::string> _conversationId;
};

} // namespace game
