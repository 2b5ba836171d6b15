#pragma once

namespace engine::scene {
class GameObject;
}

namespace scene {

inline constexpr const char* LoadingScreenTemplateName = "LoadingScreen";

// The loading cover: a full-screen canvas above the UI root (below the error pop-up) with the label
// "LoadingText", holding the LoadingScreen (the scene sets its room elements).
void BuildLoadingScreenTemplate(engine::scene::GameObject& root);

} // namespace scene
