/*
 * Turns a fixed table of texts into full-screen slides, then adds one button that steps through
 * them. The view component is created first, and gets the slides in table order once all are
 * built.
 */
#include "scene/StartupOnboarding/InitialOnboardingTemplate.h"

#include "game/StartupOnboarding/UserInitialOnboardingView.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

#include <array>
#include <string>

namespace scene {

namespace {

struct Slide {
    const char* Title;
    const char* Text;
};

// The array's size is written out, so a new slide needs the number raised too.
constexpr std::array<Slide, 3> Slides{{
    {"Welcome to Lumakin", "Your new companions live in a cosy little room."},
    {"Chat with them", "Type or talk, and they answer in their own way."},
    {"Care for them", "Feed, dress and cheer them up, and make their room your own."},
}};

} // namespace

void BuildInitialOnboardingViewTemplate(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::InitialOnboarding, game::UiTransitionType::None);
    auto& view = root.AddComponent<game::UserInitialOnboardingView>();

    std::vector<engine::scene::GameObject*> slides;
    for (std::size_t i = 0; i < Slides.size(); ++i) {
        // Names count from 1: index 0 gives "Slide1". All slides fill the same area.
        engine::scene::GameObject& slide =
            CreateRectChild(root, "Slide" + std::to_string(i + 1), RectPlacement::Stretch());
        CreateLabel(slide, "Title", Slides[i].Title, 64, RectPlacement::Centered({960, 120}, {0, 300}));
        CreateLabel(slide, "Text", Slides[i].Text, 40, RectPlacement::Centered({960, 200}, {0, 120}));
        slides.push_back(&slide);
    }
    view.SetSlides(slides);

    // Created after the slides, so it lies over them, 160 units above the bottom edge.
    auto& next = CreateButton(root, "ContinueButton", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 160}, {600, 140}},
                              "Continue");
    BindClick(next, view, &game::UserInitialOnboardingView::Continue);
    view.SetBottomAnchoredSafeAreaElements({next.GetGameObject().GetComponent<engine::ui::RectTransform>()});
}

} // namespace scene
