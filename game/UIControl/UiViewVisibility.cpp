/*
 * Shows and hides one view through the components on its object. Awake fills the handles that the
 * other calls dereference, so it comes first. Show and Hide both cancel the running transition
 * before they change anything, then start a new one or set the end state at once.
 */
#include "game/UIControl/UiViewVisibility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UIControl/UiViewParts.h"

namespace game {

void UiViewVisibility::Awake(engine::scene::GameObject& object, std::string_view viewKind) {
    if (_awake) {
        return;
    }
    UiViewParts parts = UiViewParts::Find(object, viewKind);
    // Set only once Find has returned, so a throw leaves the handles unset and lets the next call
    // retry.
    _awake = true;
    _canvas = parts.Canvas;
    _graphicRaycaster = parts.Raycaster;
    _canvasGroup = parts.Group;
    parts.Hide();
}

// Leaves the raycaster alone: after Awake it stays off until SetInteractable(true).
void UiViewVisibility::Show(engine::scene::GameObject& object, int sortingOrder, bool animate) {
    _transition.Cancel();
    object.SetActive(true);
    _canvas->SetEnabled(true);
    _canvas->SetSortingOrder(sortingOrder);
    _canvas->SetOverrideSorting(true);
    if (animate) {
        _transition.Start(object, *_canvasGroup, true);
    } else {
        _canvasGroup->SetAlpha(1.0f);
        object.GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void UiViewVisibility::Hide(engine::scene::GameObject& object, bool animate) {
    _transition.Cancel();
    _canvas->SetEnabled(false);
    if (animate) {
        _transition.Start(object, *_canvasGroup, false);
    } else {
        object.SetActive(false);
    }
}

void UiViewVisibility::SetInteractable(bool interactable) {
    _graphicRaycaster->SetEnabled(interactable);
}

} // namespace game
