/*
 * Checks how a rectangle's size and screen position follow from its anchors, pivot, offsets, scale
 * and ancestors, and that sizes kept between reads are refreshed when something above changes.
 * Sizes are in canvas units and leave out the rectangle's own scale, while screen rectangles are
 * in pixels with scaling applied. One test covers the platform's screen, keyboard and device
 * state, on which canvas sizes and input depend. Nothing here steps the loop: a read straight
 * after a change must already be right.
 */
#include "engine/ui/RectTransform.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class RectTransformTest : public uitest::UiTest {};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.X, expected.X);
    EXPECT_FLOAT_EQ(actual.Y, expected.Y);
    EXPECT_FLOAT_EQ(actual.Width, expected.Width);
    EXPECT_FLOAT_EQ(actual.Height, expected.Height);
}

} // namespace

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInUnitsOfItsScaleFactor) {
    scene::GameObject& canvas = MakeCanvas("Canvas");
    auto& root = *canvas.GetComponent<RectTransform>();
    ExpectRect(root.GetScreenRect(), {0, 0, 1080, 1920});

    canvas.GetComponent<Canvas>()->SetScaleFactor(2);
    // Units shrink as the scale grows: 1080 / 2 = 540 and 1920 / 2 = 960, while the screen
    // rectangle stays in pixels. The later resize to 720 x 1280 gives 360 x 640 in the same way.
    EXPECT_EQ(root.GetSize(), glm::vec2(540, 960));
    ExpectRect(root.GetScreenRect(), {0, 0, 1080, 1920});

    platform.GetScreen().SetSize(720, 1280);
    EXPECT_EQ(root.GetSize(), glm::vec2(360, 640));
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    scene::GameObject& canvas = MakeCanvas("Canvas");
    scene::GameObject& panelObject = scene.CreateObject("Panel", &canvas);
    auto& panel = panelObject.AddComponent<RectTransform>();
    // Stretched over the lower half, 10 units in from every edge.
    panel.SetAnchors({0, 0}, {1, 0.5f});
    panel.SetOffsetMin({10, 10});
    panel.SetOffsetMax({-10, -10});
    // The anchors span 1080 x 960; taking 10 off both sides of both axes leaves 1060 x 940.
    EXPECT_EQ(panel.GetSize(), glm::vec2(1060, 940));
    ExpectRect(panel.GetScreenRect(), {10, 10, 1060, 940});
    EXPECT_EQ(panel.GetOffsetMin(), glm::vec2(10, 10));
    EXPECT_EQ(panel.GetOffsetMax(), glm::vec2(-10, -10));

    // A 100 x 50 child with its pivot at the top-right, anchored at the panel's top-right corner.
    scene::GameObject& badgeObject = scene.CreateObject("Badge", &panelObject);
    auto& badge = badgeObject.AddComponent<RectTransform>();
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({100, 50});
    badge.SetAnchoredPosition({-5, -5});
    // The panel's top-right corner is (1070, 950), so the pivot lands on (1065, 945) and the
    // lower-left corner on (965, 895).
    ExpectRect(badge.GetScreenRect(), {10 + 1060 - 5 - 100, 10 + 940 - 5 - 50, 100, 50});
    // The local rectangle is measured from the pivot; with the pivot at the top-right, the whole
    // of it lies at negative coordinates.
    ExpectRect(badge.GetRect(), {-100, -50, 100, 50});

    // Scaling the panel about its pivot (its centre) scales the child's place and size.
    panelObject.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The centre (540, 480) stays put while the size halves to 530 x 470, which moves the
    // lower-left corner to (275, 245). The child's 5-unit inset halves to 2.5 with it.
    ExpectRect(panel.GetScreenRect(), {10 + 265, 10 + 235, 530, 470});
    ExpectRect(badge.GetScreenRect(), {10 + 265 + 530 - 2.5f - 50, 10 + 235 + 470 - 2.5f - 25, 50, 25});

    badge.SetSizeWithCurrentAnchors(AxisX, 300);
    // The badge's anchors coincide, so its size delta is its full size and 300 goes in unchanged;
    // the height is left alone.
    EXPECT_EQ(badge.GetSizeDelta(), glm::vec2(300, 50));
    badge.Stretch();
    // Stretched over the panel, it reports the panel's unscaled size, because the 0.5 scale
    // affects screen rectangles and not GetSize.
    EXPECT_EQ(badge.GetSize(), glm::vec2(1060, 940));
}

TEST_F(RectTransformTest, AnObjectWithoutParentRectangleOrRootCanvasMeasuresItsSizeDelta) {
    scene::GameObject& object = scene.CreateObject("Loose");
    auto& rect = object.AddComponent<RectTransform>();
    // Anchors apart would normally add a share of the parent's size. With no parent to measure,
    // that share is zero and the size delta stands alone.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({30, 40});
    EXPECT_EQ(rect.GetSize(), glm::vec2(30, 40));
}

TEST_F(RectTransformTest, SafeAreaAndKeyboardStateAreSettable) {
    platform.GetScreen().SetSafeArea({0, 80, 1080, 1760});
    EXPECT_EQ(platform.GetScreen().SafeArea(), (Rect{0, 80, 1080, 1760}));
    platform.GetScreen().SetSize(1536, 2048);
    // Resizing the screen resets the safe area to the full new screen, so a test that needs both
    // must set the size first.
    EXPECT_EQ(platform.GetScreen().SafeArea(), (Rect{0, 0, 1536, 2048}));

    platform::TouchKeyboard& keyboard = platform.Keyboard();
    EXPECT_FALSE(keyboard.IsVisible());
    keyboard.Show(840);
    EXPECT_EQ(keyboard.HeightPixels(), 840);
    keyboard.Hide();
    // A hidden keyboard reports a height of 0 rather than the last one shown.
    EXPECT_EQ(keyboard.HeightPixels(), 0);
    EXPECT_FALSE(keyboard.SystemInputLineHeight().has_value());

    // Code that asks for the current platform gets the fixture's own object, which is why the
    // reachability set here is visible through Current().
    EXPECT_EQ(&platform::Platform::Current(), &platform);
    EXPECT_EQ(platform.Device().Reachability, platform::NetworkReachability::Local);
    platform.Device().Reachability = platform::NetworkReachability::None;
    EXPECT_EQ(platform::Platform::Current().Device().Reachability, platform::NetworkReachability::None);
}

// Sizes are kept between reads: every change above a rectangle, of any kind, must reach it.
TEST_F(RectTransformTest, AKeptSizeFollowsEveryChangeAboveIt) {
    scene::GameObject& canvas = MakeCanvas("Canvas");
    scene::GameObject& panelObject = scene.CreateObject("Panel", &canvas);
    auto& panel = panelObject.AddComponent<RectTransform>();
    panel.SetAnchors({0, 0}, {0.5f, 0.5f});
    panel.SetSizeDelta({0, 0});
    scene::GameObject& childObject = scene.CreateObject("Child", &panelObject);
    auto& child = childObject.AddComponent<RectTransform>();
    child.Stretch();
    Label& label = childObject.AddComponent<Label>();
    label.SetFontSize(20);
    label.SetText(std::string(60, 'x')); // 600 units
    EXPECT_EQ(child.GetSize(), glm::vec2(540, 960));
    // 600 units do not fit into 540, so the text breaks into two lines although it has no spaces.
    EXPECT_EQ(label.GetLineCount(), 2);

    panel.SetSizeDelta({-140, 0}); // an ancestor's size
    EXPECT_EQ(child.GetSize(), glm::vec2(400, 960));
    EXPECT_EQ(label.GetLineCount(), 2);
    panel.SetAnchors({0, 0}, {1, 1});
    // 1080 - 140 = 940: the size delta of -140 still applies after the anchors widen. 600 units
    // now fit on one line.
    EXPECT_EQ(child.GetSize(), glm::vec2(940, 1920));
    EXPECT_EQ(label.GetLineCount(), 1);

    canvas.GetComponent<Canvas>()->SetScaleFactor(2); // the root's scale
    // The root is now 540 wide, so the panel gets 540 - 140 = 400. With the 1280 x 720 screen it
    // becomes 640 - 140 = 500 by 360.
    EXPECT_EQ(child.GetSize(), glm::vec2(400, 960));
    platform.GetScreen().SetSize(1280, 720); // the screen
    EXPECT_EQ(child.GetSize(), glm::vec2(500, 360));
    EXPECT_EQ(label.GetLineCount(), 2);

    scene::GameObject& other = MakeCanvas("Other"); // another parent
    childObject.SetParent(&other, false);
    // The new canvas has its own scale factor, still 1, so the stretched child covers the full
    // 1280 x 720.
    EXPECT_EQ(child.GetSize(), glm::vec2(1280, 720));
    EXPECT_EQ(label.GetLineCount(), 1);

    scene::GameObject& holder = scene.CreateObject("Holder", &other); // a rectangle added between them
    childObject.SetParent(&holder, false);
    EXPECT_EQ(child.GetSize(), glm::vec2(1280, 720)) << "an object without a rectangle passes its parent's";
    auto& holderRect = holder.AddComponent<RectTransform>();
    holderRect.SetAnchors({0, 0}, {0, 0});
    holderRect.SetSizeDelta({300, 100});
    // The holder gains a rectangle after the child was already measured through it, so adding the
    // component must also invalidate what lies below.
    EXPECT_EQ(child.GetSize(), glm::vec2(300, 100));
    holder.RemoveComponent(holderRect);
    EXPECT_EQ(child.GetSize(), glm::vec2(1280, 720));

    other.RemoveComponent<Canvas>(); // no root canvas any more: a rectangle of its own size
    // The child still stretches over Other, whose rectangle now measures its own 100 x 100 size
    // delta instead of the screen.
    EXPECT_EQ(child.GetSize(), glm::vec2(100, 100));
}
