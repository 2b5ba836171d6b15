/*
 * Links one colour button to its panel: Initialize stores the colour's id and a handle to the
 * owner, and a press sends that id back through ColorSelected.
 */
#include "game/UI/Decorations/DecorationColorChoiceView.h"

#include "engine/scene/GameObject.h"
#include "game/UI/Decorations/DecorationEditLocationView.h"

namespace game {

void DecorationColorChoiceView::Initialize(DecorationEditLocationView& owner,
                                           const DecorationColorChoice& choice) {
    _owner = &owner;
    _colorId = choice.UnlockableId;
    GetGameObject().SetName(_colorId.ToString());
    if (engine::ui::Image* image = _colorImage.Get()) {
        image->SetColor(choice.Color.GetColor());
    }
}

void DecorationColorChoiceView::Select() {
    // Once the owner is gone, a press does nothing.
    if (DecorationEditLocationView* owner = _owner.Get()) {
        owner->ColorSelected(_colorId);
    }
}

} // namespace game
