/*
 * Checks how text is split into lines and measured, first by the plain layout function, then
 * through a label and a layout cache. A table of cases feeds one parameterized test, which
 * compares lines, width and height. The label test shows that size and text changes reach the
 * layout on the next query. The cache tests use the plain function, or line lists worked out by
 * hand, as the reference: whatever the cache keeps between calls must not show in its results.
 */
#include "engine/ui/TextLayout.h"

#include "UiTestScene.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::ui;

namespace {

// One row of the table. The two flags come last with defaults, so that a row names them just when
// it turns something off.
struct LayoutCase {
    const char* Name;
    std::string Text;
    // 0 means that there is no width to wrap at, not that nothing fits.
    float WrapWidth;
    // The expected lines, without the spaces dropped at a wrap. "one two three four" at width 90
    // gives "one two" (70 units), since adding " three" would make 130, and "three four" would
    // take 100, so "four" also gets its own line.
    std::vector<std::string> Lines;
    // The widest line, not the last one, and without trailing spaces: "ab   " counts 20, not 50.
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

// An empty text has to give zero lines and height 0, not one blank line, while "a\n" gives two
// lines and height 50.
TEST_P(TextLayoutTable, LinesWidthAndHeight) {
    const LayoutCase& c = GetParam();
    const TextLayout layout = LayOutText(c.Text, {20.0f, c.RichText, c.Wrapping, c.WrapWidth});
    EXPECT_EQ(layout.Lines, c.Lines);
    EXPECT_EQ(layout.LineCount(), static_cast<int>(c.Lines.size()));
    // A blank line is as tall as a filled one, so the heights depend on the number of lines alone.
    EXPECT_EQ(layout.LineHeights, std::vector<float>(c.Lines.size(), 25.0f));
    EXPECT_FLOAT_EQ(layout.Width, c.Width);
    EXPECT_FLOAT_EQ(layout.Height, 25.0f * static_cast<float>(c.Lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names and needs them unique. Two rows whose descriptions differ in
                             // punctuation alone would therefore collide.
                             std::string name;
                             for (const char* p = info.param.Name; *p; ++p) {
                                 // The cast matters because isalnum is undefined for a negative
                                 // char.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Plain text keeps what a reader would see: a sprite becomes its name or index in brackets and
// <br> a line feed. Tag names match in either case, and with rich text off the markup stays as it
// is.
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
    // The preferred width is that of the unwrapped text, 11 code points of 10 units, although the
    // label is 100 wide; the preferred height above counts the two wrapped lines.
    EXPECT_FLOAT_EQ(label.GetPreferredWidth(), 110.0f);

    label.GetRectTransform()->SetSizeDelta({200, 25});
    EXPECT_EQ(label.GetLineCount(), 1);
    // 200 units hold 20 code points: "Hello world, hello" takes 18, and " again" would make it 24.
    label.SetText("Hello world, hello again");
    EXPECT_EQ(label.GetTextLayout().Lines, (std::vector<std::string>{"Hello world, hello", "again"}));
    EXPECT_EQ(label.GetText(), "Hello world, hello again");
}

// Typing: a cache fed a text one code point longer each time lays out what a fresh layout does, whatever
// the text holds (wrapped words, long words, line feeds, tags, an open '<' closed later, sprites, UTF-8).
TEST(TextLayoutCache, TypingMatchesAFreshLayoutAtEveryStep) {
    const std::string texts[] = {
        "The quick brown fox jumps over the lazy dog. It naps, then it runs off again!",
        "abcdefghijklmnopqrstuvwxyz0123456789 short words then averyveryverylongwordthatbreaks",
        "line one\nline two\n\n  indented and more words here",
        "<i>italic words</i> and <color=#FF0000>red ones</color> and a<b>bol</b>d word <sprite=3> x",
        "a < b and c<i then i>d now <alpha=#33>faded</alpha> <unknown> tag",
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC caf\xC3\xA9s \xF0\x9F\x98\x80 smile",
        "spaces at the end of lines     stay out of the width     ",
    };
    for (const float wrap : {0.0f, 55.0f, 120.0f}) {
        for (const bool rich : {true, false}) {
            for (const std::string& text : texts) {
                // A new cache for each combination, so that the text grows from its first code
                // point and nothing carries over from the previous text.
                TextLayoutCache cache;
                const TextLayoutSettings settings{20.0f, rich, true, wrap};
                std::size_t end = 0;
                while (end < text.size()) {
                    // Steps by the whole encoded length, so that a multi-byte code point is never
                    // cut in half.
                    end += engine::DecodeUtf8At(text, end).Length;
                    const std::string typed = text.substr(0, end);
                    const TextLayout& kept = cache.Get(typed, settings);
                    const TextLayout fresh = LayOutText(typed, settings);
                    ASSERT_EQ(kept.Lines, fresh.Lines) << "\"" << typed << "\" at width " << wrap;
                    ASSERT_EQ(kept.LineHeights, fresh.LineHeights);
                    ASSERT_FLOAT_EQ(kept.Width, fresh.Width) << "\"" << typed << "\" at width " << wrap;
                    ASSERT_FLOAT_EQ(kept.Height, fresh.Height);
                }
            }
        }
    }
}

TEST(TextLayoutCache, EditsOtherThanTypingAndNewSettingsLayOutAgain) {
    TextLayoutCache cache;
    const TextLayoutSettings narrow{20.0f, true, true, 100.0f};
    EXPECT_EQ(cache.Get("Hello worlds", narrow).Lines, (std::vector<std::string>{"Hello", "worlds"}));
    // 10 code points are exactly 100 units and fit, whereas "Hello worlds" needed 120. The break
    // before the last word must be undone, not kept from the longer text.
    EXPECT_EQ(cache.Get("Hello worl", narrow).Lines, (std::vector<std::string>{"Hello worl"}))
        << "a shorter last word fits the line before again";
    EXPECT_EQ(cache.Get("Hello", narrow).Lines, (std::vector<std::string>{"Hello"}));
    // Differs from the cached text in its first letter, so nothing of the old layout may be
    // reused.
    EXPECT_EQ(cache.Get("Jello you", narrow).Lines, (std::vector<std::string>{"Jello you"}));
    const TextLayoutSettings wide{20.0f, true, true, 200.0f};
    EXPECT_EQ(cache.Get("Jello you and me", wide).Lines, (std::vector<std::string>{"Jello you and me"}));
    // Same text as in the call before; the width alone has changed, and 160 units no longer fit in
    // 100.
    EXPECT_EQ(cache.Get("Jello you and me", narrow).Lines, (std::vector<std::string>{"Jello you", "and me"}));
    EXPECT_TRUE(cache.Get("", narrow).Lines.empty());
}
