#include "game/UIControl/UiObjectView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UIControl/UiViewParts.h"

namespace game {

void UiObjectView::OnInjected() {
    Awake();
}

void UiObjectView::OnEnable() {
    Awake();
}

void UiObjectView::OnDestroy() {
    _transition.Cancel();
}

void UiObjectView::Awake() {
    if (_awake) {
        return;
    }
    UiViewParts parts = UiViewParts::Find(GetGameObject(), "UiObjectView");
    _awake = true;
    _canvas = parts.Canvas;
    _graphicRaycaster = parts.Raycaster;
    _canvasGroup = parts.Group;
    parts.Hide();
}

engine::ui::Canvas& UiObjectView::GetCanvas() {
    Awake();
    return *_canvas;
}

engine::ui::CanvasGroup& UiObjectView::GetCanvasGroup() {
    Awake();
    return *_canvasGroup;
}

void UiObjectView::Show(int sortingOrder, const UiObjectViewArgs& args, game::UiTransitionType transition) {
    Awake();
    _transition.Cancel();
    GetGameObject().SetActive(true);
    _canvas->SetEnabled(true);
    _canvas->SetSortingOrder(sortingOrder);
    _canvas->SetOverrideSorting(true);
    if (transition != game::UiTransitionType::None) {
        _transition.Start(GetGameObject(), *_canvasGroup, true);
    } else {
        _canvasGroup->SetAlpha(1.0f);
        GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    _uiShownEvent.Raise(this, args);
}

void UiObjectView::Hide(game::UiTransitionType transition) {
    Awake();
    _transition.Cancel();
    _canvas->SetEnabled(false);
    if (transition != game::UiTransitionType::None) {
        _transition.Start(GetGameObject(), *_canvasGroup, false);
    } else {
        GetGameObject().SetActive(false);
    }
    _uiHiddenEvent.Raise(this);
}

void UiObjectView::SetInteractable(bool interactable) {
    Awake();
    _graphicRaycaster->SetEnabled(interactable);
}

} // namespace game
