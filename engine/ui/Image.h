#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A picture on a canvas: a sprite (none draws the plain coloured rectangle), tinted by the colour.
//
// Layout: preferred size is the sprite's size (for Sliced, its border size) divided by its pixels per
// unit relative to the canvas's reference pixels per unit; 0 without a sprite. Min and flexible unset.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type {
        Simple,
        Sliced, // nine-sliced: the borders keep their size
        Filled, // cut at FillAmount
    };

    const SpriteHandle& GetSprite() const { return _sprite; }
    void SetSprite(SpriteHandle sprite);
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    // 0..1 (clamped); 1 by default.
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // The sprite's pixels per unit over the canvas's reference pixels per unit (1 without a sprite).
    float GetPixelsPerUnit() const;

    LayoutSizes GetLayoutSizes(int axis) const override;

private:
    SpriteHandle _sprite;
    Type _type = Type::Simple;
    float _fillAmount = 1.0f;
};

} // namespace engine::ui
