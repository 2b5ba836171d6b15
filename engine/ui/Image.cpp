/*
 * Holds the sprite and fill of an image and derives its preferred layout size, asking for a layout
 * rebuild when a different sprite is set.
 */
#include "engine/ui/Image.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine::ui {

void Image::SetSprite(SpriteHandle sprite) {
    if (sprite == _sprite) {
        return;
    }
    _sprite = std::move(sprite);
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

float Image::GetPixelsPerUnit() const {
    if (!_sprite) {
        return 1.0f;
    }
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->GetReferencePixelsPerUnit() : 100.0f;
    // A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so GetLayoutSizes
    // turns 300 pixels into a preferred 150.
    return _sprite->PixelsPerUnit / reference;
}

LayoutSizes Image::GetLayoutSizes(int axis) const {
    LayoutSizes sizes;
    if (!_sprite) {
        sizes.Preferred = 0;
        return sizes;
    }
    const glm::vec2 pixels = _type == Type::Sliced ? _sprite->MinSize() : _sprite->Size;
    sizes.Preferred = pixels[axis] / GetPixelsPerUnit();
    return sizes;
}

} // namespace engine::ui
