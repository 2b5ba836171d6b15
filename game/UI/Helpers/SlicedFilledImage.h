#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

// A nine-sliced sprite cut to a fill amount. The border slices keep their size (the sprite's border in
// pixels over its pixels per unit times the multiplier, shrunk evenly when the rectangle is smaller than
// both borders); the picture is cut at FillAmount of the rectangle along the fill direction: Right grows
// from the left edge, Left from the right edge, Up from the bottom, Down from the top. The centre slice
// is drawn only with FillCenter; a fill below 0.001 draws nothing; a sprite without borders is one
// slice cut the same way; without a sprite the plain rectangle is drawn, uncut.
//
// Nothing is drawn: GetMesh answers the quads a renderer would draw. Every setter that changes
// something asks for a redraw (GetRedrawCount counts them).
//
// Layout: preferred size is the sprite's minimum size (the sum of its borders) over its pixels per unit;
// 0 without a sprite. Hit-testing: every point with a threshold of 0 or less, none above 1, otherwise
// the points whose sprite pixel has at least that alpha (from the pixel alpha source; without one the
// sprite counts as opaque).
class SlicedFilledImage : public engine::ui::Graphic, public engine::ui::ILayoutElement {
public:
    enum class FillDirection { Right = 0, Left = 1, Up = 2, Down = 3 };

    // A drawn quad: its rectangle in the object's own units (relative to the pivot, as
    // RectTransform::GetRect) and the part of the sprite it shows, in fractions of the sprite (0..1).
    struct Quad {
        engine::ui::Rect Position;
        engine::ui::Rect Uv;
    };

    // The alpha (0..1) of a sprite pixel, (0, 0) at the sprite's lower-left corner.
    using PixelAlphaSource = std::function<float(glm::vec2 spritePixel)>;

    const engine::ui::SpriteHandle& GetSprite() const { return m_Sprite; }
    void SetSprite(engine::ui::SpriteHandle sprite);
    const engine::ui::SpriteHandle& GetOverrideSprite() const { return m_OverrideSprite; }
    void SetOverrideSprite(engine::ui::SpriteHandle sprite);
    // The override sprite when set, else the sprite.
    const engine::ui::SpriteHandle& GetActiveSprite() const {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }

    FillDirection GetFillDirection() const { return m_FillDirection; }
    void SetFillDirection(FillDirection direction);
    float GetFillAmount() const { return m_FillAmount; }
    // Clamped to 0..1; redraws only when the value changes.
    void SetFillAmount(float amount);
    bool GetFillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fillCenter);
    float GetPixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    // At least 0.01.
    void SetPixelsPerUnitMultiplier(float multiplier);
    float GetAlphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitTestMinimumThreshold = threshold; }
    void SetPixelAlphaSource(PixelAlphaSource source) { _pixelAlphaSource = std::move(source); }

    void SetColor(glm::vec4 color) override;

    // The active sprite's pixels per unit over the canvas's reference pixels per unit (1 without a
    // sprite).
    float GetPixelsPerUnit() const;
    std::vector<Quad> GetMesh() const;
    std::uint64_t GetRedrawCount() const { return _redrawCount; }

    engine::ui::LayoutSizes GetLayoutSizes(int axis) const override;
    bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;

private:
    struct Slices {
        float X[4];
        float Y[4];
        float U[4];
        float V[4];
        bool Sliced;
    };
    // The slice lines of the whole (uncut) picture over `rect`.
    Slices MakeSlices(const engine::ui::Rect& rect) const;
    void Redraw();

    engine::ui::SpriteHandle m_Sprite;
    engine::ui::SpriteHandle m_OverrideSprite;
    FillDirection m_FillDirection = FillDirection::Right;
    float m_FillAmount = 1.0f;
    bool m_FillCenter = true;
    float m_PixelsPerUnitMultiplier = 1.0f;
    float alphaHitTestMinimumThreshold = 0;
    PixelAlphaSource _pixelAlphaSource;
    std::uint64_t _redrawCount = 0;
};

} // namespace game
