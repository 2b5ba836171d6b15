#pragma once

namespace engine::scene {
class GameObject;
}

namespace scene {

inline constexpr const char* InitialOnboardingViewTemplateName = "InitialOnboardingView";

// The intro slides' root view (InitialOnboarding): three slides "Slide1" to "Slide3", each a title and a
// text, and the button "ContinueButton", raised by the safe area's bottom inset.
void BuildInitialOnboardingViewTemplate(engine::scene::GameObject& root);

} // namespace scene
