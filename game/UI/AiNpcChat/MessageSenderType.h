#pragma once

namespace game {

// Who wrote a chat bubble.
enum class MessageSenderType {
    User = 0,
    AiNpc = 1,
};

} // namespace game
