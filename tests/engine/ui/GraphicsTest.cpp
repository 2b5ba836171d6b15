/*
 * Checks gradient evaluation and the sizes and fill an image reports. The gradient test works on
 * plain values, while the image test builds a canvas through the shared UI fixture and reads sizes
 * back through LayoutUtility, the route a layout group depends on.
 */
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class GraphicsTest : public uitest::UiTest {};

// Compares within 1e-5 because blended channels pick up rounding error; the streamed index tells
// which channel failed.
void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
    }
}

} // namespace

TEST(GradientTest, TwoKeysBlendBetweenTheirTimesAndHoldOutside) {
    const glm::vec3 low{1, 0, 0};
    const glm::vec3 mid{0, 0, 1};
    // An edge at 0.5 with 0.2 of soft blend: the second colour up to 0.4, the first from 0.6.
    const Gradient gradient({{mid, 0.4f}, {low, 0.6f}}, {{1, 0}, {1, 1}});
    ExpectColor(gradient.Evaluate(0.0f), {0, 0, 1, 1});
    ExpectColor(gradient.Evaluate(0.5f), {0.5f, 0, 0.5f, 1});
    ExpectColor(gradient.Evaluate(0.9f), {1, 0, 0, 1});
    ExpectColor(Gradient().Evaluate(0.3f), {1, 1, 1, 1});

    // Times are clamped and sorted: keys at -0.1 and 1.1 sit at the ends.
    const Gradient clamped({{low, 1.1f}, {mid, -0.1f}}, {{0, 0}, {1, 1}});
    EXPECT_EQ(clamped.GetColorKeys().front().Time, 0.0f);
    // After clamping and sorting, mid sits at 0 and low at 1, so a quarter of the way gives 0.75
    // mid plus 0.25 low, with alpha 0.25.
    ExpectColor(clamped.Evaluate(0.25f), {0.25f, 0, 0.75f, 0.25f});
}

TEST_F(GraphicsTest, ImagesPreferTheirSpriteSizeInCanvasUnitsAndClampTheirFill) {
    scene::GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeRect("Image", canvas, {0, 0}, {10, 10}).GetGameObject().AddComponent<Image>();
    const RectTransform& rect = *image.GetRectTransform();
    EXPECT_EQ(LayoutUtility::GetPreferredSize(rect, AxisX), 0);

    image.SetSprite(MakeSprite("slot", {120, 80}, {10, 20, 30, 40}, 200));
    // The sprite's 200 pixels per unit come out as 2 per canvas unit, so 120 x 80 pixels prefer 60
    // x 40.
    EXPECT_FLOAT_EQ(image.GetPixelsPerUnit(), 2.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, AxisX), 60);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, AxisY), 40);
    image.SetType(Image::Type::Sliced); // the borders' size
    // Opposite borders are summed, then scaled: (10 + 30) / 2 = 20 across and (20 + 40) / 2 = 30
    // up.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, AxisX), 20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, AxisY), 30);

    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.GetFillAmount(), 1.0f);
    image.SetFillAmount(-1);
    EXPECT_EQ(image.GetFillAmount(), 0.0f);
}
