#pragma once

namespace game {

// How the companion faces the camera.
enum class NpcOrientation {
    Default = 0,
    NpcChatView = 1,
};

} // namespace game
