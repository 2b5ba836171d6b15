#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "game/WorldVisuals/Decorations/DecorationColorChoice.h"

namespace game {

class DecorationEditLocationView;

// A colour button of the decoration editor: it shows the colour and picks it when pressed. Its object is
// named after the colour's id.
class DecorationColorChoiceView : public engine::scene::Component {
public:
    // Editor value: the image that shows the colour.
    void SetColorImage(engine::ui::Image* image) { _colorImage = image; }

    void Initialize(DecorationEditLocationView& owner, const DecorationColorChoice& choice);
    const UnlockableId& GetColorId() const { return _colorId; }

    // The button's press.
    void Select();

private:
    engine::scene::Handle<engine::ui::Image> _colorImage;
    engine::scene::Handle<DecorationEditLocationView> _owner;
    UnlockableId _colorId = UnlockableId::None;
};

} // namespace game
