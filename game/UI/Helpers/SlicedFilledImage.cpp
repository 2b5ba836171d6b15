/*
 * Builds the quads of an image that is cut into a three by three grid by its sprite's border and
 * then trimmed to a fill amount. The setters store a value and call Redraw only when it really
 * changes. GetMesh picks the filled part of the rectangle, takes the grid from MakeSlices and
 * trims each cell with ClipQuad, so the fill cuts the picture without squeezing it.
 * IsRaycastLocationValid uses the same grid the other way round, to find the sprite pixel under a
 * screen point.
 */
#include "game/UI/Helpers/SlicedFilledImage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

namespace {

constexpr float MinimumFill = 0.001f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The part of the quad [x0, x1] x [y0, y1] (showing [u0, u1] x [v0, v1]) inside `clip`, or nothing.
bool ClipQuad(float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1,
              const engine::ui::Rect& clip, SlicedFilledImage::Quad& out) {
    const float cx0 = std::max(x0, clip.X);
    const float cx1 = std::min(x1, clip.X + clip.Width);
    const float cy0 = std::max(y0, clip.Y);
    const float cy1 = std::min(y1, clip.Y + clip.Height);
    // Also rejects quads with no width or height, which keeps the divisions below from dividing by
    // zero.
    if (cx1 <= cx0 || cy1 <= cy0) {
        return false;
    }
    const float tx0 = (cx0 - x0) / (x1 - x0);
    const float tx1 = (cx1 - x0) / (x1 - x0);
    const float ty0 = (cy0 - y0) / (y1 - y0);
    const float ty1 = (cy1 - y0) / (y1 - y0);
    // The picture is cut at the same fraction as the quad: one from 0 to 10 showing u 0 to 0.2,
    // clipped at 5, keeps u 0 to 0.1.
    const float su0 = Lerp(u0, u1, tx0);
    const float su1 = Lerp(u0, u1, tx1);
    const float sv0 = Lerp(v0, v1, ty0);
    const float sv1 = Lerp(v0, v1, ty1);
    out.Position = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    out.Uv = {su0, sv0, su1 - su0, sv1 - sv0};
    return true;
}

} // namespace

void SlicedFilledImage::Redraw() {
    ++_redrawCount;
}

void SlicedFilledImage::SetSprite(engine::ui::SpriteHandle sprite) {
    if (sprite == m_Sprite) {
        return;
    }
    m_Sprite = std::move(sprite);
    // The preferred size comes from the active sprite, so a new sprite can change the layout; the
    // fill and colour setters need only a redraw.
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
    Redraw();
}

void SlicedFilledImage::SetOverrideSprite(engine::ui::SpriteHandle sprite) {
    if (sprite == m_OverrideSprite) {
        return;
    }
    m_OverrideSprite = std::move(sprite);
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
    Redraw();
}

void SlicedFilledImage::SetFillDirection(FillDirection direction) {
    if (direction != m_FillDirection) {
        m_FillDirection = direction;
        Redraw();
    }
}

void SlicedFilledImage::SetFillAmount(float amount) {
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped != m_FillAmount) {
        m_FillAmount = clamped;
        Redraw();
    }
}

void SlicedFilledImage::SetFillCenter(bool fillCenter) {
    if (fillCenter != m_FillCenter) {
        m_FillCenter = fillCenter;
        Redraw();
    }
}

void SlicedFilledImage::SetPixelsPerUnitMultiplier(float multiplier) {
    // MakeSlices divides by this value, so it is kept above zero.
    const float value = std::max(0.01f, multiplier);
    if (value != m_PixelsPerUnitMultiplier) {
        m_PixelsPerUnitMultiplier = value;
        Redraw();
    }
}

void SlicedFilledImage::SetColor(glm::vec4 color) {
    if (color != GetColor()) {
        Graphic::SetColor(color);
        Redraw();
    }
}

// How many sprite pixels make one UI unit: 200 in the sprite against a reference of 100 gives 2.
// Without a canvas the reference is 100.
float SlicedFilledImage::GetPixelsPerUnit() const {
    const engine::ui::SpriteHandle& sprite = GetActiveSprite();
    if (!sprite) {
        return 1.0f;
    }
    const engine::ui::Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->GetReferencePixelsPerUnit() : 100.0f;
    return sprite->PixelsPerUnit / reference;
}

// Gives the four x and y edges of the grid, with the matching u and v edges, for the whole
// rectangle; the fill plays no part here.
SlicedFilledImage::Slices SlicedFilledImage::MakeSlices(const engine::ui::Rect& rect) const {
    Slices slices{};
    const float x0 = rect.X;
    const float x1 = rect.X + rect.Width;
    const float y0 = rect.Y;
    const float y1 = rect.Y + rect.Height;
    const engine::ui::SpriteHandle& sprite = GetActiveSprite();
    slices.Sliced = sprite && sprite->HasBorder();
    if (!slices.Sliced) {
        // The doubled outer edges give the border cells no size, so the middle cell alone shows
        // the whole picture.
        const float xs[4] = {x0, x0, x1, x1};
        const float ys[4] = {y0, y0, y1, y1};
        const float us[4] = {0, 0, 1, 1};
        std::copy(std::begin(xs), std::end(xs), slices.X);
        std::copy(std::begin(ys), std::end(ys), slices.Y);
        std::copy(std::begin(us), std::end(us), slices.U);
        std::copy(std::begin(us), std::end(us), slices.V);
        return slices;
    }
    // Border sizes in units, shrunk evenly when the rectangle cannot hold both.
    const glm::vec4 border = sprite->Border; // left, bottom, right, top, in pixels
    // With GetPixelsPerUnit at 2 and a multiplier of 1, a 20 pixel border is 10 units wide; a
    // larger multiplier makes it thinner.
    const float unitsPerPixel = 1.0f / (GetPixelsPerUnit() * m_PixelsPerUnitMultiplier);
    float left = border.x * unitsPerPixel;
    float right = border.z * unitsPerPixel;
    float bottom = border.y * unitsPerPixel;
    float top = border.w * unitsPerPixel;
    if (left + right > rect.Width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, leaving the middle
        // column empty.
        const float scale = rect.Width / (left + right);
        left *= scale;
        right *= scale;
    }
    if (bottom + top > rect.Height && bottom + top > 0) {
        const float scale = rect.Height / (bottom + top);
        bottom *= scale;
        top *= scale;
    }
    const glm::vec2 size = sprite->Size;
    const float xs[4] = {x0, x0 + left, x1 - right, x1};
    const float ys[4] = {y0, y0 + bottom, y1 - top, y1};
    // Taken from the unscaled pixel borders, so a shrunk border still shows its whole strip:
    // borders of 20 in a 100 pixel sprite give 0, 0.2, 0.8 and 1.
    const float us[4] = {0, size.x > 0 ? border.x / size.x : 0, size.x > 0 ? (size.x - border.z) / size.x : 1,
                         1};
    const float vs[4] = {0, size.y > 0 ? border.y / size.y : 0, size.y > 0 ? (size.y - border.w) / size.y : 1,
                         1};
    std::copy(std::begin(xs), std::end(xs), slices.X);
    std::copy(std::begin(ys), std::end(ys), slices.Y);
    std::copy(std::begin(us), std::end(us), slices.U);
    std::copy(std::begin(vs), std::end(vs), slices.V);
    return slices;
}

std::vector<SlicedFilledImage::Quad> SlicedFilledImage::GetMesh() const {
    std::vector<Quad> quads;
    const auto* rectTransform = GetRectTransform();
    if (!rectTransform) {
        return quads;
    }
    const engine::ui::Rect rect = rectTransform->GetRect();
    if (!GetActiveSprite()) {
        // A plain quad over the whole rectangle; the fill amount and direction are not applied to
        // it.
        quads.push_back({rect, {0, 0, 1, 1}});
        return quads;
    }
    if (m_FillAmount < MinimumFill) {
        return quads;
    }
    engine::ui::Rect clip = rect;
    switch (m_FillDirection) {
    case FillDirection::Right:
        clip.Width = rect.Width * m_FillAmount;
        break;
    case FillDirection::Left:
        clip.Width = rect.Width * m_FillAmount;
        // Left fills from the right edge: with X at 0, a width of 200 at 0.25 keeps 150 to 200,
        // where Right keeps 0 to 50.
        clip.X = rect.X + rect.Width - clip.Width;
        break;
    case FillDirection::Up:
        clip.Height = rect.Height * m_FillAmount;
        break;
    case FillDirection::Down:
        clip.Height = rect.Height * m_FillAmount;
        clip.Y = rect.Y + rect.Height - clip.Height;
        break;
    }
    const Slices slices = MakeSlices(rect);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (slices.Sliced && row == 1 && column == 1 && !m_FillCenter) {
                continue;
            }
            Quad quad;
            if (ClipQuad(slices.X[column], slices.X[column + 1], slices.Y[row], slices.Y[row + 1],
                         slices.U[column], slices.U[column + 1], slices.V[row], slices.V[row + 1], clip,
                         quad)) {
                quads.push_back(quad);
            }
        }
    }
    return quads;
}

engine::ui::LayoutSizes SlicedFilledImage::GetLayoutSizes(int axis) const {
    engine::ui::LayoutSizes sizes;
    const engine::ui::SpriteHandle& sprite = GetActiveSprite();
    // A 64 pixel minimum at 2 pixels per unit asks for 32 units; the multiplier is not used.
    sizes.Preferred = sprite ? sprite->MinSize()[axis] / GetPixelsPerUnit() : 0;
    return sizes;
}

bool SlicedFilledImage::IsRaycastLocationValid(glm::vec2 screenPoint) const {
    if (alphaHitTestMinimumThreshold <= 0) {
        return true;
    }
    if (alphaHitTestMinimumThreshold > 1) {
        return false;
    }
    const engine::ui::SpriteHandle& sprite = GetActiveSprite();
    const auto* rectTransform = GetRectTransform();
    if (!sprite || !rectTransform) {
        return true;
    }
    // The point in the object's own units, then in the whole sliced picture.
    const engine::ui::Rect rect = rectTransform->GetRect();
    const engine::ui::Rect screen = rectTransform->GetScreenRect();
    if (screen.Width <= 0 || screen.Height <= 0) {
        return false;
    }
    // A point a quarter of the way across the screen rectangle lands a quarter of the way across
    // the local one: -25 in a range of -50 to 50.
    const glm::vec2 local = rect.Min() + (screenPoint - screen.Min()) / screen.Size() * rect.Size();
    const Slices slices = MakeSlices(rect);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = slices.X[column];
            const float x1 = slices.X[column + 1];
            const float y0 = slices.Y[row];
            const float y1 = slices.Y[row + 1];
            // Empty cells are skipped before their size becomes a divisor; a point on a shared
            // edge goes to the first matching cell.
            if (x1 <= x0 || y1 <= y0 || local.x < x0 || local.x > x1 || local.y < y0 || local.y > y1) {
                continue;
            }
            const float u = Lerp(slices.U[column], slices.U[column + 1], (local.x - x0) / (x1 - x0));
            const float v = Lerp(slices.V[row], slices.V[row + 1], (local.y - y0) / (y1 - y0));
            // With no alpha source the picture counts as opaque.
            const float alpha = _pixelAlphaSource ? _pixelAlphaSource(glm::vec2(u, v) * sprite->Size) : 1.0f;
            return alpha >= alphaHitTestMinimumThreshold;
        }
    }
    return false;
}

} // namespace game
