/*
 * Checks that Format inserts arguments by index, in the order the pattern names them, and leaves
 * text that is no usable placeholder as written.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

using engine::Format;

TEST(FormatTest, PlaceholdersBracesAndMissingArguments) {
    struct Case {
        std::string pattern;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"Could not create UiElementType `{0}`", "Could not create UiElementType `7`"},
        {"{1} before {0}", "b before 7"},
        {"{{0}} literal", "{0} literal"},
        {"{2} missing", "{2} missing"},
        {"{x} not an index", "{x} not an index"},
        {"unclosed {0", "unclosed {0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.pattern, 7, "b"), c.expected) << c.pattern;
    }
}

TEST(FormatTest, ValueTexts) {
    EXPECT_EQ(Format("{0} {1} {2} {3}", true, 2.5, -3, std::string("s")), "True 2.5 -3 s");
    // Widened to double, 0.1f is about 0.1000000015, so the text must stop at the digits a float
    // needs.
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
}
