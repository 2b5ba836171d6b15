/*
 * Forwards an overlay's lifecycle and display calls to the same visibility helper that root views
 * use, waking it first each time.
 */
#include "game/UIControl/UiOverlayObjectView.h"

namespace game {

void UiOverlayObjectView::OnInjected() {
    Awake();
}

void UiOverlayObjectView::OnEnable() {
    Awake();
}

void UiOverlayObjectView::OnDestroy() {
    // Stops a fade that would otherwise go on using the destroyed object.
    _visibility.CancelTransition();
}

UiViewVisibility& UiOverlayObjectView::Awake() {
    _visibility.Awake(GetGameObject(), "UiOverlayObjectView");
    return _visibility;
}

engine::ui::Canvas& UiOverlayObjectView::GetCanvas() {
    return Awake().GetCanvas();
}

engine::ui::CanvasGroup& UiOverlayObjectView::GetCanvasGroup() {
    return Awake().GetCanvasGroup();
}

void UiOverlayObjectView::Show(int sortingOrder, game::UiTransitionType transition) {
    // An overlay that does not inherit transitions appears at once even while the root view fades
    // in; Hide applies the same rule.
    Awake().Show(GetGameObject(), sortingOrder, Animates(transition));
}

void UiOverlayObjectView::Hide(game::UiTransitionType transition) {
    Awake().Hide(GetGameObject(), Animates(transition));
}

void UiOverlayObjectView::SetInteractable(bool interactable) {
    Awake().SetInteractable(interactable);
}

} // namespace game
