#pragma once

namespace game {

// The author of a conversation entry.
enum class ChatMessageSource {
    None = 0,
    User = 1,
    Npc = 2,
};

} // namespace game
