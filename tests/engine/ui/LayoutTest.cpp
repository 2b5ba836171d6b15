/*
 * Checks how layout groups, layout elements and size fitters turn preferred and flexible sizes
 * into rectangles. Tests build a small tree under one canvas, change it, then run a layout pass,
 * either directly through LayoutRebuilder or through the loop or a canvas update. Positions and
 * sizes are read after that pass, because a change merely marks the layout dirty. Expected numbers
 * rest on a 1080 x 1920 screen with y pointing up and on labels of fixed character width.
 */
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class LayoutTest : public uitest::UiTest {
protected:
    scene::GameObject& canvas = MakeCanvas("Canvas");

    // A 300-wide column at the top-left of the screen.
    VerticalLayoutGroup& MakeColumn(scene::GameObject*& columnObject) {
        RectTransform& rect = MakeRect("Column", canvas, {0, 1420}, {300, 500});
        columnObject = &rect.GetGameObject();
        return columnObject->AddComponent<VerticalLayoutGroup>();
    }

    // The initial 10 x 10 size is a placeholder that a controlling group overwrites. At font size
    // 20 a test can work out line counts by hand: "Hello" is 50 units wide and 25 high.
    Label& Bubble(scene::GameObject& parent, const char* name, std::string text) {
        Label& label = MakeLabel(name, parent, std::move(text), {10, 10});
        label.SetFontSize(20); // 10 units per code point, 25 per line
        return label;
    }

    // Max().y is the upper edge because y grows upwards; stacking down a column therefore lowers
    // this value.
    static float Top(const RectTransform& rect) { return rect.GetScreenRect().Max().y; }
};

} // namespace

TEST_F(LayoutTest, VerticalGroupStacksChildrenAtTheirPreferredHeightsOnImmediateRebuild) {
    scene::GameObject* column = nullptr;
    VerticalLayoutGroup& group = MakeColumn(column);
    // Left 5, right 5, top 10, bottom 0: the inner width is 300 - 10 = 290 and the first child
    // starts 10 below the top.
    group.SetPadding({5, 5, 10, 0});
    group.SetSpacing(4);
    group.SetChildForceExpandHeight(false);
    Label& first = Bubble(*column, "First", "Hello");
    // 39 code points need 390 units. At 290 a line holds 29, so it breaks after "six" (27) and
    // "seven eight" goes to the second line.
    Label& second = Bubble(*column, "Second", "one two three four five six seven eight");
    scene::GameObject& hidden = Bubble(*column, "Hidden", "gone").GetGameObject();
    // An inactive child must add neither height nor spacing; the preferred total below counts a
    // single gap of 4.
    hidden.SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());

    const RectTransform& a = *first.GetRectTransform();
    const RectTransform& b = *second.GetRectTransform();
    EXPECT_EQ(a.GetSize(), glm::vec2(290, 25)); // width: the inner width; height: one line
    EXPECT_EQ(b.GetSize(), glm::vec2(290, 50)); // wrapped at the width it was given: two lines
    EXPECT_EQ(b.GetGameObject().GetComponent<Label>()->GetLineCount(), 2);
    EXPECT_FLOAT_EQ(Top(a), 1920 - 10);
    EXPECT_FLOAT_EQ(Top(b), 1920 - 10 - 25 - 4);
    EXPECT_FLOAT_EQ(a.GetScreenRect().X, 5);
    EXPECT_FLOAT_EQ(group.GetLayoutSizes(AxisY).Preferred, 10 + 25 + 4 + 50);
}

TEST_F(LayoutTest, ChangesAreLaidOutInTheRootCanvasLateUpdateOrAtOnceWhenForced) {
    scene::GameObject* column = nullptr;
    VerticalLayoutGroup& group = MakeColumn(column);
    group.SetChildForceExpandHeight(false);
    Label& first = Bubble(*column, "First", "Hello");
    Label& second = Bubble(*column, "Second", "World");
    // The first step clears the dirty state left by building the tree, so the next dirty check can
    // be put down to the text change alone.
    loop.Step();
    EXPECT_FLOAT_EQ(Top(*second.GetRectTransform()), 1920 - 25);
    EXPECT_FALSE(canvas.GetComponent<Canvas>()->IsLayoutDirty());

    first.SetText("a much longer first line of text"); // 32 code points: two lines at 300
    EXPECT_TRUE(canvas.GetComponent<Canvas>()->IsLayoutDirty());
    EXPECT_FLOAT_EQ(Top(*second.GetRectTransform()), 1920 - 25); // not yet
    loop.Step();
    // The first label now needs 320 units in a 300-wide column, so it takes two lines and pushes
    // the second from 25 to 50 below the top.
    EXPECT_FLOAT_EQ(Top(*second.GetRectTransform()), 1920 - 50);

    first.SetText("short");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(Top(*second.GetRectTransform()), 1920 - 25);

    first.GetGameObject().SetActive(false); // leaving the layout marks it too
    Canvas::ForceUpdateCanvases(scene);
    // With the first label gone from the layout, the second moves up to the column's very top.
    EXPECT_FLOAT_EQ(Top(*second.GetRectTransform()), 1920);
    EXPECT_FALSE(canvas.GetComponent<Canvas>()->IsLayoutDirty());
}

TEST_F(LayoutTest, LayoutElementValuesWinOverTheContentAndNegativeMeansUnset) {
    scene::GameObject* column = nullptr;
    VerticalLayoutGroup& group = MakeColumn(column);
    group.SetChildForceExpandHeight(false);
    Label& label = Bubble(*column, "Text", "Hello");
    auto& element = label.GetGameObject().AddComponent<LayoutElement>();
    const RectTransform& rect = *label.GetRectTransform();

    EXPECT_EQ(element.GetMinHeight(), -1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rect.GetSize().y, 25); // unset: the label decides

    element.SetMinHeight(80);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    // The minimum of 80 outweighs the label's preferred 25, so the group gives the child 80.
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(rect, AxisY), 80);
    EXPECT_FLOAT_EQ(rect.GetSize().y, 80);

    element.SetMinHeight(-5); // any negative value: unset again
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(rect.GetSize().y, 25);

    element.SetIgnoreLayout(true);
    // The group keeps the sizes of its last pass, so ignoring the child has no effect on them
    // until the next rebuild. After that no child takes part and, with no padding, the preferred
    // height is 0.
    EXPECT_FLOAT_EQ(group.GetLayoutSizes(AxisY).Preferred, 25); // computed before
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(group.GetLayoutSizes(AxisY).Preferred, 0);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByFlexibleSize) {
    RectTransform& row = MakeRect("Row", canvas, {0, 0}, {400, 100});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // Keeps leftover width for children that ask for it by flexible size; otherwise the fixed
    // child could be given a share as well.
    group.SetChildForceExpandWidth(false);
    group.SetSpacing(10);
    RectTransform& fixed = MakeRect("Fixed", row.GetGameObject(), {0, 0}, {0, 0});
    fixed.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(90);
    RectTransform& wide = MakeRect("Wide", row.GetGameObject(), {0, 0}, {0, 0});
    auto& wideElement = wide.GetGameObject().AddComponent<LayoutElement>();
    wideElement.SetFlexibleWidth(3);
    RectTransform& narrow = MakeRect("Narrow", row.GetGameObject(), {0, 0}, {0, 0});
    narrow.GetGameObject().AddComponent<LayoutElement>().SetFlexibleWidth(1);

    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // 400 - 90 - 2 x 10 = 290 shared 3 : 1.
    EXPECT_FLOAT_EQ(fixed.GetSize().x, 90);
    // 290 x 3/4 = 217.5 and 290 x 1/4 = 72.5; with the fixed 90 and two gaps of 10 they fill the
    // 400 exactly.
    EXPECT_FLOAT_EQ(wide.GetSize().x, 217.5f);
    EXPECT_FLOAT_EQ(narrow.GetSize().x, 72.5f);
    EXPECT_FLOAT_EQ(narrow.GetScreenRect().X, 90 + 10 + 217.5f + 10);
    EXPECT_FLOAT_EQ(wide.GetSize().y, 100); // controlled and expanded across the row
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithItsChildrenAndAlignmentPlacesThem) {
    RectTransform& content = MakeRect("Content", canvas, {0, 0}, {300, 0});
    // A pivot on the top-left corner holds that corner in place, so the height the fitter adds
    // extends downwards.
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 1000});
    auto& group = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    group.SetChildControlWidth(false);
    group.SetChildAlignment(ChildAlignment::UpperRight);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    Label& a = Bubble(content.GetGameObject(), "A", "first");
    // Just the width of 100 survives, since the group does not control it; the zero height is
    // replaced by the label's 25.
    a.GetRectTransform()->SetSizeDelta({100, 0});
    Bubble(content.GetGameObject(), "B", "second").GetRectTransform()->SetSizeDelta({100, 0});

    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Two one-line labels of 25 make 50, growing the content from a height of 0. Right alignment
    // then puts the 100-wide labels at 300 - 100 = 200.
    EXPECT_FLOAT_EQ(content.GetSize().y, 50);
    EXPECT_FLOAT_EQ(a.GetRectTransform()->GetSize().x, 100);       // width not controlled
    EXPECT_FLOAT_EQ(a.GetRectTransform()->GetScreenRect().X, 200); // aligned right
}
