#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/UIControl/UiObjectTransition.h"
#include "game/UIControl/UiOverlayElementType.h"
#include "game/UIControl/UiTransitionType.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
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
    bool IsTransitionRunning() const { return _transition.IsRunning(); }

    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Awake();
    bool Animates(game::UiTransitionType transition) const {
        return transition != game::UiTransitionType::None && InheritTransitionAnimation;
    }

    bool _awake = false;
    engine::scene::Handle<engine::ui::Canvas> _canvas;
    engine::scene::Handle<engine::ui::GraphicRaycaster> _graphicRaycaster;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    UiObjectTransition _transition;
};

} // namespace game
