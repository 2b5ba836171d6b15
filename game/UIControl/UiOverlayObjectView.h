#pragma once

#include "engine/scene/Component.h"
#include "game/UIControl/UiOverlayElementType.h"
#include "game/UIControl/UiTransitionType.h"
#include "game/UIControl/UiViewVisibility.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
} // namespace engine::ui

namespace game {

// The root object of an overlay template: shown and hidden as UiObjectView is, without events. It plays
// a transition only when it inherits them (InheritTransitionAnimation). Needs a Canvas, a
// GraphicRaycaster and a CanvasGroup on the same object; invisible until shown.
class UiOverlayObjectView final : public engine::scene::Component {
public:
    // Editor values.
    game::UiOverlayElementType UiOverlayElementType = game::UiOverlayElementType::StateHeader;
    // Play the transition that accompanies the root view change.
    bool InheritTransitionAnimation = false;

    void Show(int sortingOrder, game::UiTransitionType transition);
    void Hide(game::UiTransitionType transition);
    void SetInteractable(bool interactable);

    engine::ui::Canvas& GetCanvas();
    engine::ui::CanvasGroup& GetCanvasGroup();
    bool IsTransitionRunning() const { return _visibility.IsTransitionRunning(); }

    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Finds and hides the parts the first time.
    UiViewVisibility& Awake();
    bool Animates(game::UiTransitionType transition) const {
        return transition != game::UiTransitionType::None && InheritTransitionAnimation;
    }

    UiViewVisibility _visibility;
};

} // namespace game
