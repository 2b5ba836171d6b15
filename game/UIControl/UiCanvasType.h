#pragma once

namespace game {

// Where a root view lives.
enum class UiCanvasType {
    Default = 0,               // under the main UI root
    ScreenSpaceMainCamera = 1, // under the camera canvas root; the main UI root is faded out meanwhile
};

} // namespace game
