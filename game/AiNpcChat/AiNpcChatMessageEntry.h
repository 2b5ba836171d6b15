#pragma once

#include "game/AiNpcChat/ChatMessageSource.h"

#include <string>
#include <utility>

namespace game {

// One line of a conversation thread, unchangeable once made.
class AiNpcChatMessageEntry {
public:
    AiNpcChatMessageEntry(ChatMessageSource source, std::string message, bool isRetryable)
        : _source(source), _message(std::move(message)), _isRetryable(isRetryable) {}

    ChatMessageSource Source() const { return _source; }
    // The text as sent or received, unformatted.
    const std::string& Message() const { return _message; }
    // A companion entry that is a canned failure reply: the transcript offers to send again.
    bool IsRetryable() const { return _isRetryable; }

private:
    ChatMessageSource _source;
    std::string _message;
    bool _isRetryable;
};

} // namespace game
