#pragma once

namespace engine::scene {
class GameObject;
}

namespace scene {

// The scenery cover: a full-screen image over the room and behind the main UI root, clear until a
// scenery change fades it in (0.5 s), holds it (0.2 s) and fades it out (0.5 s). It never takes presses.
void BuildSceneryTransitionCoverTemplate(engine::scene::GameObject& root);

} // namespace scene
