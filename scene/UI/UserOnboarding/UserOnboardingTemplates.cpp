/*
 * Builds the onboarding survey: a root view with a slide controller, six slides and one shared
 * Continue button. Each slide is made through CreateSlide, which leaves it inactive, and is then
 * filled with a question and its controls. The choice slides come from plain question records, so
 * changing a question or its options is a data edit in the view builder. The finished slides go to
 * the controller as a list of base pointers, in the order in which they are written.
 */
#include "scene/UI/UserOnboarding/UserOnboardingTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Gradient.h"
#include "game/UI/UserOnboarding/OnboardingDescribeYourselfView.h"
#include "game/UI/UserOnboarding/UserInputFieldSlide.h"
#include "game/UI/UserOnboarding/UserMultipleSelectionSlide.h"
#include "game/UI/UserOnboarding/UserOnboardingIntroSlide.h"
#include "game/UI/UserOnboarding/UserOnboardingSelectionButton.h"
#include "game/UI/UserOnboarding/UserOnboardingSlideController.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

#include <string>
#include <vector>

namespace scene {

namespace {

using engine::scene::GameObject;
using engine::ui::Gradient;

constexpr glm::vec4 DefaultTextColor{0.2f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 SelectedTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// The first list holds colours with their positions from 0 to 1, the second a single alpha key
// that keeps the whole gradient opaque.
Gradient DefaultGradient() {
    return Gradient({{{1.0f, 1.0f, 1.0f}, 0.0f}, {{0.9f, 0.9f, 0.92f}, 1.0f}}, {{1.0f, 0.0f}});
}

Gradient SelectedGradient() {
    return Gradient({{{0.35f, 0.75f, 0.7f}, 0.0f}, {{0.2f, 0.55f, 0.65f}, 1.0f}}, {{1.0f, 0.0f}});
}

// One choice slide's content. The record is a temporary that lives only for the call to
// CreateChoiceSlide, and its pointers refer to string literals.
struct ChoiceQuestion {
    const char* SlideName;
    const char* Question;
    const char* Hint;
    bool AllowMultipleSelections;
    std::vector<const char*> Options;
};

// A slide object filling the view, hidden until the survey shows it; the slide is its own view.
template <class TSlide> TSlide& CreateSlide(GameObject& root, const char* slideName) {
    GameObject& object = CreateRectChild(root, slideName, RectPlacement::Stretch());
    auto& slide = object.AddComponent<TSlide>();
    // The same name identifies the object in the scene and the slide in the survey, so renaming
    // one renames both.
    slide.SetSlideName(slideName);
    slide.SetView(&object);
    object.SetActive(false);
    return slide;
}

engine::ui::Label& CreateQuestion(GameObject& slide, const char* question) {
    return CreateLabel(slide, "Question", question, 56, RectPlacement::Centered({960, 200}, {0, 620}));
}

game::UserOnboardingSlide& CreateIntroSlide(GameObject& root) {
    auto& slide = CreateSlide<game::UserOnboardingIntroSlide>(root, "Welcome");
    CreateQuestion(slide.GetGameObject(), "Before you meet your companion");
    CreateLabel(slide.GetGameObject(), "Text", "A few quick questions help your companion get to know you.",
                40, RectPlacement::Centered({960, 240}, {0, 360}));
    return slide;
}

game::UserOnboardingSlide& CreateChoiceSlide(GameObject& root, const ChoiceQuestion& question) {
    auto& slide = CreateSlide<game::UserMultipleSelectionSlide>(root, question.SlideName);
    GameObject& object = slide.GetGameObject();
    CreateQuestion(object, question.Question);
    CreateLabel(object, "Hint", question.Hint, 36, RectPlacement::Centered({960, 80}, {0, 480}));
    std::vector<game::UserOnboardingSelectionButton*> buttons;
    // Options are named from 1 and placed from the top, 160 apart: with five of them, i = 0 lands
    // at y 300 and i = 4 at -340, where the last button ends at -405. More options push further
    // down, towards the Continue button.
    for (std::size_t i = 0; i < question.Options.size(); ++i) {
        auto& button = CreateButton(
            object, "Option" + std::to_string(i + 1),
            RectPlacement::Centered({800, 130}, {0, 300 - 160 * static_cast<float>(i)}), question.Options[i]);
        GameObject& buttonObject = button.GetGameObject();
        auto& gradient = buttonObject.AddComponent<engine::ui::GradientEffect>();
        auto& selection = buttonObject.AddComponent<game::UserOnboardingSelectionButton>();
        // Relies on CreateButton naming its caption child "Label" and making it only for non-empty
        // text. The lookup is dereferenced without a check, so every option needs a text.
        auto* caption = buttonObject.FindChild("Label")->GetComponent<engine::ui::Label>();
        selection.SetText(caption);
        // The caption is both the text of the option and the one label whose colour follows the
        // selection.
        selection.SetAffectedTextColors({caption});
        selection.SetGradient(&gradient);
        selection.SetTextColors(DefaultTextColor, SelectedTextColor);
        selection.SetGradients(DefaultGradient(), SelectedGradient());
        buttons.push_back(&selection);
    }
    // Set after the loop, once the list holds every button in the order of the options.
    slide.SetSelections(buttons);
    slide.SetAllowMultipleSelections(question.AllowMultipleSelections);
    return slide;
}

game::UserOnboardingSlide& CreateAboutYouSlide(GameObject& root) {
    auto& slide = CreateSlide<game::UserInputFieldSlide>(root, "Personal");
    GameObject& object = slide.GetGameObject();
    // The fallback title is shown from the start, and the component added to the same label can
    // then replace it.
    engine::ui::Label& title = CreateQuestion(object, game::OnboardingDescribeYourselfView::FallbackTitle);
    title.GetGameObject().AddComponent<game::OnboardingDescribeYourselfView>().SetTitle(&title);
    CreateLabel(object, "Hint", "What you enjoy, what your days are like: anything you like to share.", 36,
                RectPlacement::Centered({960, 120}, {0, 460}));
    slide.SetInputField(&CreateInputField(
        object, "AboutYouField", RectPlacement::Centered({900, 240}, {0, 220}), "A few words about you"));
    return slide;
}

} // namespace

void BuildUserOnboardingViewTemplate(GameObject& root) {
    AddRootView(root, game::UiElementType::UserOnboarding, game::UiTransitionType::None);
    auto& controller = root.AddComponent<game::UserOnboardingSlideController>();
    // A braced list is evaluated from left to right, so the slides are created as children in the
    // same order as they are stored.
    const std::vector<game::UserOnboardingSlide*> slides{
        &CreateIntroSlide(root),
        &CreateChoiceSlide(root, {"Familiarity",
                                  "Have you had an AI companion before?",
                                  "Choose one",
                                  false,
                                  {"Never", "I've tried one", "I have one already"}}),
        &CreateChoiceSlide(root, {"AgeRange",
                                  "How old are you?",
                                  "Choose one",
                                  false,
                                  {"Under 18", "18-24", "25-34", "35-44", "45 or older"}}),
        &CreateChoiceSlide(root,
                           {"DownloadReason",
                            "What brings you here?",
                            "Choose all that apply",
                            true,
                            {"Someone to talk to", "Cute characters", "Caring for a pet", "Just curious"}}),
        &CreateAboutYouSlide(root),
        &CreateChoiceSlide(root, {"UserMotive",
                                  "What would you like from your companion?",
                                  "Choose one",
                                  false,
                                  {"Friendship", "Fun", "Practice chatting", "Calm and comfort"}}),
    };
    // Anchors and pivot are at the bottom centre, so the button covers 160 to 300 above the lower
    // edge whatever the view's height. It belongs to the root rather than to a slide, so hiding a
    // slide does not hide it.
    auto& next =
        CreateButton(root, "NextButton", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 160}, {600, 140}}, "Continue");
    BindClick(next, controller, &game::UserOnboardingSlideController::ContinuePressed);
    controller.SetOnboardingSlides(slides);
    controller.SetButtonView(&next.GetGameObject());
    // This index is defined apart from the list above, so adding, removing or moving a slide means
    // checking it too.
    controller.SetPostNpcSelectionStartIndex(SurveyPostNpcSelectionStartIndex);
}

} // namespace scene
