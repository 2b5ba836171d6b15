/*
 * Checks the mesh, layout size, redraw count and hit testing of a nine-sliced image that can be
 * partly filled along one direction. Each test starts from the same image, changes it through its
 * setters and reads the result back at once, without stepping the frame loop. Positions are in
 * units from the image's lower-left corner and UVs are fractions of the sprite, so expected values
 * follow from the rectangle, the borders and the fill amount.
 */
#include "game/UI/Helpers/SlicedFilledImage.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene/UI/UiBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using game::SlicedFilledImage;
using Direction = game::SlicedFilledImage::FillDirection;
using engine::ui::Rect;

namespace {

// A 200 x 100 image at the screen's lower-left corner (units are pixels), showing a 100 x 100 sprite with
// borders of 25 pixels at 100 pixels per unit: borders of 25 units.
class SlicedFilledImageTest : public ::testing::Test {
protected:
    SlicedFilledImageTest() {
        engine::scene::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        // With the rectangle's corner at the screen's origin, screen points and positions inside
        // the image have the same numbers, which the hit test relies on.
        engine::scene::GameObject& object =
            scene::CreateRectChild(canvas, "Slot", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}});
        image = &object.AddComponent<SlicedFilledImage>();
        image->SetSprite(sliced);
    }

    void SetWidth(float width) { image->GetRectTransform()->SetSizeDelta({width, 100}); }

    // Smallest rectangle around all quads. The limits start inverted so that the first quad
    // replaces them; an empty mesh gives a negative size, which matches no expected bounds.
    static Rect Bounds(const std::vector<SlicedFilledImage::Quad>& quads) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& quad : quads) {
            x0 = std::min(x0, quad.Position.X);
            y0 = std::min(y0, quad.Position.Y);
            x1 = std::max(x1, quad.Position.X + quad.Position.Width);
            y1 = std::max(y1, quad.Position.Y + quad.Position.Height);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // The scene is constructed from the loop, so the loop must be declared before it.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};
    engine::ui::SpriteHandle sliced = engine::ui::MakeSprite("slot", {100, 100}, {25, 25, 25, 25});
    SlicedFilledImage* image = nullptr;
};

} // namespace

TEST_F(SlicedFilledImageTest, AFillCutsTheSlicesWhoseBordersKeepTheirSize) {
    image->SetFillAmount(0.5f); // Right: the left half
    // Half of 200 leaves x below 100: the left border of 25 and 75 of the 150 centre units, while
    // the right column vanishes. The cut centre ends at u = 0.25 + 75/150 * 0.5 = 0.5, so its UV
    // width is 0.25. Two columns by three rows give six quads, listed left to right from the
    // bottom row up.
    const std::vector<SlicedFilledImage::Quad> expected = {
        {{0, 0, 25, 25}, {0, 0, 0.25f, 0.25f}},      {{25, 0, 75, 25}, {0.25f, 0, 0.25f, 0.25f}},
        {{0, 25, 25, 50}, {0, 0.25f, 0.25f, 0.5f}},  {{25, 25, 75, 50}, {0.25f, 0.25f, 0.25f, 0.5f}},
        {{0, 75, 25, 25}, {0, 0.75f, 0.25f, 0.25f}}, {{25, 75, 75, 25}, {0.25f, 0.75f, 0.25f, 0.25f}},
    };
    const auto mesh = image->GetMesh();
    ASSERT_EQ(mesh.size(), expected.size());
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mesh[i].Position, expected[i].Position);
        EXPECT_EQ(mesh[i].Uv, expected[i].Uv);
    }
    // Of the six quads, the one in the middle row's centre column goes.
    image->SetFillCenter(false);
    EXPECT_EQ(image->GetMesh().size(), 5u);
}

TEST_F(SlicedFilledImageTest, EachDirectionGrowsFromItsOwnEdge) {
    struct Case {
        Direction direction;
        float amount;
        Rect bounds;
    };
    // Left and Down measure from the far edge: a quarter of 200 starts at 200 - 50 = 150, and 0.3
    // of 100 starts at y = 100 - 30 = 70.
    const Case cases[] = {
        {Direction::Right, 0.25f, {0, 0, 50, 100}},
        {Direction::Left, 0.25f, {150, 0, 50, 100}},
        {Direction::Up, 0.5f, {0, 0, 200, 50}},
        {Direction::Down, 0.3f, {0, 70, 200, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        image->SetFillDirection(c.direction);
        image->SetFillAmount(c.amount);
        EXPECT_EQ(Bounds(image->GetMesh()), c.bounds);
    }
}

TEST_F(SlicedFilledImageTest, BordersShrinkInSmallRectanglesAndFollowTheMultiplier) {
    SetWidth(40); // both borders (50 units) do not fit: 20 each, and no centre column
    auto mesh = image->GetMesh();
    // Only the width is too small: 25 * 40/50 = 20. The height of 100 still holds both 25-unit
    // borders, so two columns by three rows remain.
    EXPECT_EQ(mesh.size(), 6u);
    EXPECT_EQ(mesh[0].Position, (Rect{0, 0, 20, 25}));
    EXPECT_EQ(mesh[1].Position, (Rect{20, 0, 20, 25}));

    SetWidth(200);
    // Doubling the pixels per unit halves the borders, 25 / 2 = 12.5, in both directions.
    image->SetPixelsPerUnitMultiplier(2);
    mesh = image->GetMesh();
    EXPECT_EQ(mesh[0].Position, (Rect{0, 0, 12.5f, 12.5f}));
}

TEST_F(SlicedFilledImageTest, PlainSpritesAreCutAndNoSpriteDrawsThePlainRectangle) {
    // A sprite without borders has a single slice, so the fill cuts its height to 25 and its UV
    // height to 0.25 alike.
    image->SetSprite(engine::ui::MakeSprite("plain", {64, 64}));
    image->SetFillDirection(Direction::Up);
    image->SetFillAmount(0.25f);
    auto mesh = image->GetMesh();
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_EQ(mesh[0].Position, (Rect{0, 0, 200, 25}));
    EXPECT_EQ(mesh[0].Uv, (Rect{0, 0, 1, 0.25f}));

    image->SetFillAmount(0.0005f);
    EXPECT_TRUE(image->GetMesh().empty()) << "below 0.001 nothing is drawn";

    // The fill amount is still 0.0005 here, so the full rectangle shows that the fill is ignored
    // without a sprite.
    image->SetSprite(nullptr);
    mesh = image->GetMesh();
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_EQ(mesh[0].Position, (Rect{0, 0, 200, 100}));
}

TEST_F(SlicedFilledImageTest, PreferredSizeIsTheBordersOverThePixelsPerUnit) {
    EXPECT_EQ(image->GetLayoutSizes(engine::ui::AxisX).Preferred, 50);
    // At 200 pixels per unit the borders give (40 + 60) / 2 = 50 across and (20 + 30) / 2 = 25 up.
    // The width matches the first sprite's, so it is the height that tells the override apart.
    image->SetOverrideSprite(engine::ui::MakeSprite("dense", {100, 100}, {40, 20, 60, 30}, 200));
    EXPECT_EQ(image->GetLayoutSizes(engine::ui::AxisX).Preferred, 50);
    EXPECT_EQ(image->GetLayoutSizes(engine::ui::AxisY).Preferred, 25);
    image->SetOverrideSprite(nullptr);
    image->SetSprite(nullptr);
    EXPECT_EQ(image->GetLayoutSizes(engine::ui::AxisY).Preferred, 0);
}

TEST_F(SlicedFilledImageTest, SettersRedrawOnlyOnChangeAndTheFillIsClamped) {
    const auto before = image->GetRedrawCount();
    image->SetFillAmount(0.5f);
    image->SetFillAmount(0.5f);
    image->SetColor(image->GetColor());
    image->SetFillCenter(true);
    // Only the first 0.5 changed anything; the repeated amount, the same colour and the already
    // filled centre cost no redraw.
    EXPECT_EQ(image->GetRedrawCount(), before + 1);
    image->SetFillAmount(2.0f);
    EXPECT_EQ(image->GetFillAmount(), 1.0f);
    // The value is clamped before it is compared: 1.5 becomes the 1.0 already stored, so only the
    // step from 0.5 to 1 adds a redraw.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->GetRedrawCount(), before + 2);
}

TEST_F(SlicedFilledImageTest, HitTestingFollowsTheThresholdAndTheSpritesAlpha) {
    const glm::vec2 leftBorder{10, 50};
    const glm::vec2 centre{150, 50};
    EXPECT_TRUE(image->IsRaycastLocationValid(leftBorder)) << "threshold 0 accepts everything";
    // No alpha reaches 1.5, so a threshold above 1 rejects the point even before a pixel source is
    // set.
    image->SetAlphaHitTestMinimumThreshold(1.5f);
    EXPECT_FALSE(image->IsRaycastLocationValid(centre));

    image->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_TRUE(image->IsRaycastLocationValid(leftBorder)) << "without pixels the sprite counts as opaque";
    std::vector<glm::vec2> asked;
    image->SetPixelAlphaSource([&](glm::vec2 pixel) {
        asked.push_back(pixel);
        return pixel.x < 50 ? 0.0f : 1.0f; // the sprite's left half is transparent
    });
    EXPECT_FALSE(image->IsRaycastLocationValid(leftBorder));
    EXPECT_TRUE(image->IsRaycastLocationValid(centre));
    ASSERT_EQ(asked.size(), 2u);
    // Inside the left border units and pixels match one to one, and so does the 50-unit middle
    // row, so (10, 50) maps to itself.
    EXPECT_EQ(asked[0], glm::vec2(10, 50));
    // In the stretched centre, x = 150 lies 125 of 150 units along, which maps to pixel 25 +
    // 0.8333 * 50, about 66.7. That is in the opaque half.
    EXPECT_NEAR(asked[1].x, 100.0f * (0.25f + 125.0f / 150.0f * 0.5f), 1e-3f);
}
