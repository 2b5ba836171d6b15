#include "game/UIControl/UiOverlayObjectView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UIControl/UiViewParts.h"

namespace game {

void UiOverlayObjectView::OnInjected() {
    Awake();
}

void UiOverlayObjectView::OnEnable() {
    Awake();
}

void UiOverlayObjectView::OnDestroy() {
    _transition.Cancel();
}

void UiOverlayObjectView::Awake() {
    if (_awake) {
        return;
    }
    UiViewParts parts = UiViewParts::Find(GetGameObject(), "UiOverlayObjectView");
    _awake = true;
    _canvas = parts.Canvas;
    _graphicRaycaster = parts.Raycaster;
    _canvasGroup = parts.Group;
    parts.Hide();
}

engine::ui::Canvas& UiOverlayObjectView::GetCanvas() {
    Awake();
    return *_canvas;
}

engine::ui::CanvasGroup& UiOverlayObjectView::GetCanvasGroup() {
    Awake();
    return *_canvasGroup;
}

void UiOverlayObjectView::Show(int sortingOrder, game::UiTransitionType transition) {
    Awake();
    _transition.Cancel();
    GetGameObject().SetActive(true);
    _canvas->SetEnabled(true);
    _canvas->SetSortingOrder(sortingOrder);
    _canvas->SetOverrideSorting(true);
    if (Animates(transition)) {
        _transition.Start(GetGameObject(), *_canvasGroup, true);
    } else {
        _canvasGroup->SetAlpha(1.0f);
        GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void UiOverlayObjectView::Hide(game::UiTransitionType transition) {
    Awake();
    _transition.Cancel();
    _canvas->SetEnabled(false);
    if (Animates(transition)) {
        _transition.Start(GetGameObject(), *_canvasGroup, false);
    } else {
        GetGameObject().SetActive(false);
    }
}

void UiOverlayObjectView::SetInteractable(bool interactable) {
    Awake();
    _graphicRaycaster->SetEnabled(interactable);
}

} // namespace game
