#pragma once

#include "engine/scene/Handle.h"
#include "game/UIControl/UiObjectTransition.h"

#include <string_view>

namespace engine::scene {
class GameObject;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
} // namespace engine::ui

namespace game {

// What a root view and an overlay share: the parts on their object (UiViewParts), found and hidden once,
// and showing and hiding on the canvas with the view's transition. Every call but Awake needs Awake
// first; `object` is the one Awake was given.
class UiViewVisibility {
public:
    // Finds the parts on `object` and hides them the first time; later calls do nothing. A missing part
    // throws (see UiViewParts::Find) and the next call looks again.
    void Awake(engine::scene::GameObject& object, std::string_view viewKind);

    engine::ui::Canvas& GetCanvas() const { return *_canvas; }
    engine::ui::CanvasGroup& GetCanvasGroup() const { return *_canvasGroup; }

    // Cancels the running transition, activates the object, enables the canvas at `sortingOrder` with
    // override sorting, then fades in (`animate`) or sets alpha 1 and scale 1 at once.
    void Show(engine::scene::GameObject& object, int sortingOrder, bool animate);
    // Cancels the running transition, disables the canvas, then fades out (`animate`) or deactivates the
    // object at once.
    void Hide(engine::scene::GameObject& object, bool animate);
    // Enables or disables the raycaster.
    void SetInteractable(bool interactable);

    bool IsTransitionRunning() const { return _transition.IsRunning(); }
    void CancelTransition() { _transition.Cancel(); }

private:
    bool _awake = false;
    engine::scene::Handle<engine::ui::Canvas> _canvas;
    engine::scene::Handle<engine::ui::GraphicRaycaster> _graphicRaycaster;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    UiObjectTransition _transition;
};

} // namespace game
