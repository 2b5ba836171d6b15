#include "engine/ui/TextLayout.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::ui;

namespace {

struct LayoutCase {
    const char* Name;
    std::string Text;
    float WrapWidth;
    std::vector<std::string> Lines;
    float Width;
    bool RichText = true;
    bool Wrapping = true;
};

// Font size 20: 10 units per code point, 25 per line.
const LayoutCase Cases[] = {
    {"empty text has no lines", "", 100, {}, 0},
    {"one word", "Hello", 100, {"Hello"}, 50},
    {"fits exactly", "Hello you!", 100, {"Hello you!"}, 100},
    {"wraps before the word that passes the width", "Hello world", 100, {"Hello", "world"}, 50},
    {"several wraps", "one two three four", 90, {"one two", "three", "four"}, 70},
    {"line feeds break", "a\nb", 100, {"a", "b"}, 10},
    {"a final line feed starts an empty line", "a\n", 100, {"a", ""}, 10},
    {"only line feeds", "\n\n", 100, {"", "", ""}, 0},
    {"tags take no room", "<i>Hello</i> <color=#FF0000>world</color>", 110, {"Hello world"}, 110},
    {"alpha tags take no room", "<alpha=#33>.<alpha=#FF>.<alpha=#80>.", 100, {"..."}, 30},
    {"a sprite takes one advance", "<sprite=0>120", 100, {"[sprite 0]120"}, 40},
    {"br breaks the line", "up<br>down", 100, {"up", "down"}, 40},
    {"unknown tags are text", "<foo>", 100, {"<foo>"}, 50},
    {"tags are text without rich text", "<i>a</i>", 100, {"<i>a</i>"}, 80, false},
    {"a long word breaks between code points", "abcdefghijklmnop", 50, {"abcde", "fghij", "klmno", "p"}, 50},
    {"multi-byte code points count once", "\xC3\xA9t\xC3\xA9", 100, {"\xC3\xA9t\xC3\xA9"}, 30},
    {"trailing spaces take no room", "ab   ", 100, {"ab"}, 20},
    {"no wrapping without a width", "Hello world", 0, {"Hello world"}, 110},
    {"no wrapping when wrapping is off", "Hello world", 50, {"Hello world"}, 110, true, false},
};

class TextLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST_P(TextLayoutTable, LinesWidthAndHeight) {
    const LayoutCase& c = GetParam();
    const TextLayout layout = LayOutText(c.Text, {20.0f, c.RichText, c.Wrapping, c.WrapWidth});
    EXPECT_EQ(layout.Lines, c.Lines);
    EXPECT_EQ(layout.LineCount(), static_cast<int>(c.Lines.size()));
    EXPECT_EQ(layout.LineHeights, std::vector<float>(c.Lines.size(), 25.0f));
    EXPECT_FLOAT_EQ(layout.Width, c.Width);
    EXPECT_FLOAT_EQ(layout.Height, 25.0f * static_cast<float>(c.Lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             std::string name;
                             for (const char* p = info.param.Name; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(PlainText, DropsTagsAndShowsSprites) {
    EXPECT_EQ(PlainText("Loading<alpha=#FF>.<alpha=#33>.<alpha=#CC>."), "Loading...");
    EXPECT_EQ(PlainText("<sprite name=\"coin\"> <sprite index=2>"), "[sprite coin] [sprite 2]");
    EXPECT_EQ(PlainText("<i>a</i><br>b"), "a\nb");
    EXPECT_EQ(PlainText("<i>a</i>", false), "<i>a</i>");
    EXPECT_EQ(PlainText("<B>bold</B> <#00FF00>green"), "bold green");
}

class LabelLayoutTest : public uitest::UiTest {};

TEST_F(LabelLayoutTest, WrapsAtItsRectangleWidthAndFollowsChanges) {
    engine::scene::GameObject& canvas = MakeCanvas("Canvas");
    Label& label = MakeLabel("Text", canvas, "Hello world", {100, 25});
    label.SetFontSize(20);
    EXPECT_EQ(label.GetLineCount(), 2);
    EXPECT_FLOAT_EQ(label.GetPreferredHeight(), 50.0f);
    EXPECT_FLOAT_EQ(label.GetPreferredWidth(), 110.0f);

    label.GetRectTransform()->SetSizeDelta({200, 25});
    EXPECT_EQ(label.GetLineCount(), 1);
    label.SetText("Hello world, hello again");
    EXPECT_EQ(label.GetTextLayout().Lines, (std::vector<std::string>{"Hello world, hello", "again"}));
    EXPECT_EQ(label.GetText(), "Hello world, hello again");
}
