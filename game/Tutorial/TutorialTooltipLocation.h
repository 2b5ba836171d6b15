/*
 * Supplies authored objects and an authored type to the base class, which does the highlighting
 * and talks to the location registry. Injection has to come before OnInjected, since the base
 * finds the registry there.
 */
#pragma once

#include "game/Tutorial/TutorialTooltipLocationBase.h"

namespace game {

// A location authored in a screen: registers its type when injected and unregisters it when destroyed.
class TutorialTooltipLocation final : public TutorialTooltipLocationBase {
public:
    // Each handle may be empty or outlive its object; the getters below then return nullptr, which
    // callers treat as nothing to attach to or highlight.
    engine::scene::Handle<engine::scene::GameObject> _tooltipParent;
    engine::scene::Handle<engine::scene::GameObject> _cursorParent;
    engine::scene::Handle<engine::scene::GameObject> _highlightedObject;
    game::TutorialTooltipLocationType _tutorialTooltipLocationType = game::TutorialTooltipLocationType::None;

    engine::scene::GameObject* TooltipParent() const override { return _tooltipParent.Get(); }
    engine::scene::GameObject* CursorParent() const override { return _cursorParent.Get(); }
    engine::scene::GameObject* HighlightedObject() const override { return _highlightedObject.Get(); }
    game::TutorialTooltipLocationType TutorialTooltipLocationType() const override {
        return _tutorialTooltipLocationType;
    }

    void OnInjected() override { RegisterTooltip(_tutorialTooltipLocationType); }
    void OnDestroy() override {
        // The base call stops a running sorting confirmation before the entry is removed.
        TutorialTooltipLocationBase::OnDestroy();
        UnregisterTooltip(_tutorialTooltipLocationType);
    }
};

} // namespace game
