/*
 * Moves its own object under the cursor parent of the current step's location and back home when
 * there is none, switching the canvas to match.
 */
#include "game/Tutorial/TutorialTooltipCursorView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/Tutorial/TutorialTooltipLocationBase.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void TutorialTooltipCursorView::OnInjected() {
    // Taken before the base call, because the Refresh in it may already move the object away from
    // home.
    _originalParent = GetGameObject().GetParent();
    if (auto* canvas = _canvas.Get()) {
        canvas->SetEnabled(false);
    }
    TutorialStepFollower::OnInjected();
}

void TutorialTooltipCursorView::Refresh() {
    TutorialStepBase* step = CurrentStep();
    TutorialTooltipLocationBase* location = nullptr;
    engine::scene::GameObject* parent = nullptr;
    // A non-null parent is the single sign that the cursor shows: a registered location without a
    // cursor parent gives the same result as no step.
    if (step && step->ShowCursor && step->ShouldBeVisible(true) &&
        Locations().TryGetTooltipLocation(step->TutorialTooltipLocationType, location)) {
        parent = location->GetCursorParent();
    }
    engine::scene::GameObject& self = GetGameObject();
    engine::scene::GameObject* target = parent ? parent : _originalParent.Get();
    if (self.GetParent() != target) {
        self.SetParent(target, false);
    }
    if (auto* canvas = _canvas.Get()) {
        canvas->SetEnabled(parent != nullptr);
    }
    if (auto* cursor = _cursor.Get()) {
        cursor->SetAnchoredPosition({0.0f, 0.0f});
        // glm takes w first, so this is the identity rotation.
        cursor->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

} // namespace game
