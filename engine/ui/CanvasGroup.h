#pragma once

#include "engine/scene/Component.h"

namespace engine::scene {
class GameObject;
}

namespace engine::ui {

// Alpha and input switches for a whole subtree. Groups combine down the hierarchy: alphas multiply,
// Interactable and BlocksRaycasts hold only when every group from the object up holds them. A group with
// IgnoreParentGroups set ends the walk. Disabled groups and groups on inactive objects count as absent.
class CanvasGroup : public scene::Component {
public:
    float GetAlpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Off: the subtree lets pointer hits through and its controls cannot be pressed.
    bool GetBlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The combined values for `object` (1, true and true without any group).
    static float EffectiveAlpha(const scene::GameObject& object);
    static bool AllowsInteraction(const scene::GameObject& object);
    static bool AllowsRaycasts(const scene::GameObject& object);
    // The first group from `object` up that does not block raycasts, or nullptr.
    static const CanvasGroup* FindRaycastBlocker(const scene::GameObject& object);
    // The first group from `object` up that is not interactable, or nullptr.
    static const CanvasGroup* FindInteractionBlocker(const scene::GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

// Input hit-testing for the graphics of the canvas on the same object: while it is enabled (and the
// canvas is enabled), pointer presses can hit that canvas's graphics. Graphics belong to their nearest
// canvas, so a nested canvas needs its own raycaster to be pressed.
class GraphicRaycaster : public scene::Component {};

} // namespace engine::ui
