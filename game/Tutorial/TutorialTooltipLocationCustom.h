#pragma once

#include "game/Tutorial/TutorialTooltipLocationBase.h"

namespace game {

// A location made at run time (for a slot of an item list). SetTooltipDetails registers it one frame
// later, unless it has been destroyed by then; destroying it unregisters its own entry.
class TutorialTooltipLocationCustom final : public TutorialTooltipLocationBase {
public:
    void SetTooltipDetails(engine::scene::GameObject* tooltipParent, engine::scene::GameObject* cursorParent,
                           engine::scene::GameObject* highlightedObject,
                           game::TutorialTooltipLocationType locationType);

    engine::scene::GameObject* TooltipParent() const override { return _tooltipParent.Get(); }
    engine::scene::GameObject* CursorParent() const override { return _cursorParent.Get(); }
    engine::scene::GameObject* HighlightedObject() const override { return _highlightedObject.Get(); }
    game::TutorialTooltipLocationType TutorialTooltipLocationType() const override { return _locationType; }

    void OnDestroy() override;

private:
    engine::scene::Handle<engine::scene::GameObject> _tooltipParent;
    engine::scene::Handle<engine::scene::GameObject> _cursorParent;
    engine::scene::Handle<engine::scene::GameObject> _highlightedObject;
    game::TutorialTooltipLocationType _locationType = game::TutorialTooltipLocationType::None;
};

} // namespace game
