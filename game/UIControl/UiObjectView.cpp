/*
 * Connects a root view's lifecycle and display calls to its shared visibility helper and adds the
 * shown and hidden events.
 */
#include "game/UIControl/UiObjectView.h"

namespace game {

void UiObjectView::OnInjected() {
    Awake();
}

void UiObjectView::OnEnable() {
    Awake();
}

void UiObjectView::OnDestroy() {
    // A running fade refers to this object and its canvas group, so it must not outlive them.
    _visibility.CancelTransition();
}

// Every display call goes through here, so callers need not wait for the injection or enable hook.
UiViewVisibility& UiObjectView::Awake() {
    _visibility.Awake(GetGameObject(), "UiObjectView");
    return _visibility;
}

engine::ui::Canvas& UiObjectView::GetCanvas() {
    return Awake().GetCanvas();
}

engine::ui::CanvasGroup& UiObjectView::GetCanvasGroup() {
    return Awake().GetCanvasGroup();
}

void UiObjectView::Show(int sortingOrder, const UiObjectViewArgs& args, game::UiTransitionType transition) {
    Awake().Show(GetGameObject(), sortingOrder, transition != game::UiTransitionType::None);
    // Raised once showing has begun; an animated fade may still be running.
    _uiShownEvent.Raise(this, args);
}

void UiObjectView::Hide(game::UiTransitionType transition) {
    Awake().Hide(GetGameObject(), transition != game::UiTransitionType::None);
    _uiHiddenEvent.Raise(this);
}

void UiObjectView::SetInteractable(bool interactable) {
    Awake().SetInteractable(interactable);
}

} // namespace game
