#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"

#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace {

// A bubble sized to its text: 20 px glyphs 10 px wide, lines 25 px high, the text 100 px wide.
class AutoSizeFromChildTextTest : public uitest::UiTest {
protected:
    AutoSizeFromChildTextTest() {
        engine::scene::GameObject& canvas = MakeCanvas("Canvas");
        engine::scene::GameObject& bubble = MakeRect("Bubble", canvas, {0, 0}, {100, 10}).GetGameObject();
        layoutElement = &bubble.AddComponent<engine::ui::LayoutElement>();
        text = &MakeLabel("Text", bubble, "Hello", {100, 25});
        text->SetFontSize(20);
        autoSize = &bubble.AddComponent<game::AutoSizeFromChildText>();
        autoSize->SetText(text);
        autoSize->SetHeightPadding(40);
        Step();
    }

    void Step() { loop.Step(1.0f / 60.0f); }

    engine::ui::LayoutElement* layoutElement = nullptr;
    engine::ui::Label* text = nullptr;
    game::AutoSizeFromChildText* autoSize = nullptr;
};

TEST_F(AutoSizeFromChildTextTest, TheHeightFollowsTheTextItsWidthAndThePaddingAtTheNextFrame) {
    EXPECT_FLOAT_EQ(layoutElement->GetMinHeight(), 65.0f);

    text->SetText("Hello world"); // two lines at 100 px
    Step();
    EXPECT_FLOAT_EQ(layoutElement->GetMinHeight(), 90.0f);

    autoSize->UpdateHeightPadding(60);
    Step();
    EXPECT_FLOAT_EQ(layoutElement->GetMinHeight(), 110.0f);

    text->GetRectTransform()->SetSizeDelta({200, 25}); // one line again
    Step();
    EXPECT_FLOAT_EQ(layoutElement->GetMinHeight(), 85.0f);

    text->SetFontSize(40); // 20 px glyphs on 200 px: "Hello world" wraps, lines 50 px high
    Step();
    EXPECT_FLOAT_EQ(layoutElement->GetMinHeight(), 160.0f);
}

// Without a layout element the bubble's own rectangle takes the height.
TEST_F(AutoSizeFromChildTextTest, AFrameWhereNothingChangedWritesNothing) {
    engine::scene::GameObject& canvas = *scene.FindRoot("Canvas");
    engine::ui::RectTransform& box = MakeRect("Box", canvas, {0, 200}, {100, 10});
    engine::ui::Label& boxText = MakeLabel("Text", box.GetGameObject(), "Hello", {100, 25});
    boxText.SetFontSize(20);
    auto& boxSize = box.GetGameObject().AddComponent<game::AutoSizeFromChildText>();
    boxSize.SetText(&boxText);
    boxSize.SetHeightPadding(40);
    Step();
    EXPECT_FLOAT_EQ(box.GetSize().y, 65.0f);
    const std::uint64_t geometry = scene.GeometryVersion();
    for (int frame = 0; frame < 3; ++frame) {
        Step();
    }
    EXPECT_EQ(scene.GeometryVersion(), geometry);

    // Still one line each: the heights read again are the ones there, and neither is written.
    boxText.SetText("Hi");
    text->SetText("Hi");
    const std::uint64_t afterEdit = scene.GeometryVersion();
    Step();
    EXPECT_EQ(scene.GeometryVersion(), afterEdit);
    EXPECT_FLOAT_EQ(box.GetSize().y, 65.0f);
    EXPECT_FLOAT_EQ(layoutElement->GetMinHeight(), 65.0f);

    boxText.SetText("Hello world");
    Step();
    EXPECT_FLOAT_EQ(box.GetSize().y, 90.0f);
}

} // namespace
