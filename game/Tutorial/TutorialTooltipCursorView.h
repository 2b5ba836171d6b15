#pragma once

#include "game/Tutorial/TutorialStepFollower.h"

namespace engine::ui {
class Canvas;
class RectTransform;
} // namespace engine::ui

namespace game {

// The pointing cursor: under the current location's cursor parent while the step shows it.
class TutorialTooltipCursorView final : public TutorialStepFollower {
public:
    engine::scene::Handle<engine::ui::Canvas> _canvas;
    engine::scene::Handle<engine::ui::RectTransform> _cursor;

    void OnInjected() override;

protected:
    void Refresh() override;

private:
    engine::scene::Handle<engine::scene::GameObject> _originalParent;
};

} // namespace game
