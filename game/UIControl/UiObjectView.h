#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/UIControl/UiCanvasType.h"
#include "game/UIControl/UiElementType.h"
#include "game/UIControl/UiObjectViewArgs.h"
#include "game/UIControl/UiOverlayElementType.h"
#include "game/UIControl/UiTransitionType.h"
#include "game/UIControl/UiViewVisibility.h"

#include <vector>

namespace engine::ui {
class Canvas;
class CanvasGroup;
} // namespace engine::ui

namespace game {

// The root object of a root view template. Needs a Canvas, a GraphicRaycaster and a CanvasGroup on the
// same object. Invisible until shown: when it wakes (first injection or enabling, or the first call) it
// disables its canvas and raycaster and sets its alpha to 0.
//
// Every Show and Hide first cancels the transition still running on the view, whatever the new
// transition, so a late fade never blanks or deactivates a view shown again meanwhile.
class UiObjectView final : public engine::scene::Component {
public:
    // Editor values.
    game::UiElementType UiElementType = game::UiElementType::None;
    game::UiCanvasType UiCanvasType = game::UiCanvasType::Default;
    game::UiTransitionType UiTransitionType = game::UiTransitionType::None;
    // The overlays shown with this view.
    std::vector<UiOverlayElementType> ActiveUiOverlays;

    // Activates the object, enables the canvas at `sortingOrder` with override sorting, then fades in
    // (not awaited) or sets alpha 1 and scale 1 at once; raises UiShownEvent with `args`.
    void Show(int sortingOrder, const UiObjectViewArgs& args, game::UiTransitionType transition);
    // Disables the canvas, then fades out (deactivating the object when the fade ends) or deactivates
    // the object at once; raises UiHiddenEvent.
    void Hide(game::UiTransitionType transition);
    // Enables or disables the raycaster (input hit-testing).
    void SetInteractable(bool interactable);

    engine::Event<UiObjectViewArgs, UiObjectView>& UiShownEvent() { return _uiShownEvent; }
    engine::Event<engine::EmptyArgs, UiObjectView>& UiHiddenEvent() { return _uiHiddenEvent; }

    engine::ui::Canvas& GetCanvas();
    engine::ui::CanvasGroup& GetCanvasGroup();
    bool IsTransitionRunning() const { return _visibility.IsTransitionRunning(); }

    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Finds and hides the parts the first time.
    UiViewVisibility& Awake();

    UiViewVisibility _visibility;
    engine::Event<UiObjectViewArgs, UiObjectView> _uiShownEvent;
    engine::Event<engine::EmptyArgs, UiObjectView> _uiHiddenEvent;
};

} // namespace game
