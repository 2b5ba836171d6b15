/*
 * Checks that a scroll rectangle maps its content's offset to a position between 0 and 1, both
 * when the position is set directly and when the pointer drags it through the event system. The
 * fixture's members are built in declaration order, canvas, viewport, content, then the scroll
 * component, because each needs the one before it. The content is 1000 units taller than the
 * viewport, so its y runs from -1000 at the top to 0 at the bottom.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// A 500 x 400 viewport on a canvas of scale factor 2, showing a 1400-unit-tall content.
class ScrollRectTest : public uitest::UiTest {
protected:
    EventSystem events{scene};
    scene::GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& viewport = MakeRect("Viewport", canvas, {0, 0}, {500, 400});
    RectTransform& content = MakeRect("Content", viewport.GetGameObject(), {0, -1000}, {500, 1400});
    ScrollRect& scroll = viewport.GetGameObject().AddComponent<ScrollRect>();

    void SetUp() override {
        canvas.GetComponent<Canvas>()->SetScaleFactor(2);
        viewport.GetGameObject().AddComponent<Image>();
        scroll.SetContent(&content);
    }
};

} // namespace

TEST_F(ScrollRectTest, VerticalNormalizedPositionIsZeroAtTheBottomAndOneAtTheTop) {
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1.0f);
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y, 0);
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y, -250);
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 0.25f);
    scroll.SetVerticalNormalizedPosition(-3); // clamped
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAndStopsAtTheEnds) {
    events.PointerDown({100, 100});
    events.PointerMove({100, 400}); // 300 pixels up: 150 units
    EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y, -850);
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 0.85f);
    // 2300 pixels from the press make 1150 units, more than the 1000 there are, so the content
    // stops at y 0.
    events.PointerMove({100, 2400});
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y, 0);
    events.PointerUp({100, 2400});
}
