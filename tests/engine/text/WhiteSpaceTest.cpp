/*
 * Checks which code points count as white space and how Trim and IsBlank use them. Both work on
 * decoded characters, so a multi-byte space is removed whole and a stray byte is kept.
 */
#include "engine/text/WhiteSpace.h"

#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(WhiteSpaceTest, EveryWhiteSpaceCharacterAndNoOther) {
    const char32_t whiteSpace[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                                   0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char32_t c : whiteSpace) {
        EXPECT_TRUE(IsWhiteSpace(c)) << static_cast<std::uint32_t>(c);
        // Encoding the character on both sides tests each end with sequences of different lengths,
        // for example one byte for 0x20 and three for 0x3000.
        EXPECT_EQ(Trim(EncodeUtf8(c) + "x" + EncodeUtf8(c)), "x") << static_cast<std::uint32_t>(c);
    }
    // Several of these border the accepted set: 0x08 and 0x0E enclose 0x09 to 0x0D, and 0x200B
    // follows 0x200A.
    const char32_t notWhiteSpace[] = {0x00,   0x08,   0x0E,   0x1F,   0x84,  0x180E,
                                      0x200B, 0x200C, 0x2060, 0xFEFF, 0xFFFD};
    for (char32_t c : notWhiteSpace) {
        EXPECT_FALSE(IsWhiteSpace(c)) << static_cast<std::uint32_t>(c);
    }
}

TEST(WhiteSpaceTest, TrimAndBlank) {
    struct Case {
        std::string text;
        std::string trimmed;
    };
    // The last text ends in a backslash and the letter n, not a line break, so nothing is trimmed.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"hello", "hello"},
        {"  hello world \t\r\n", "hello world"},
        {"\xC2\xA0\xE3\x80\x80"
         "caf\xC3\xA9\xE2\x80\xAF",
         "caf\xC3\xA9"}, // NBSP, ideographic space, NNBSP
        {"\xE2\x80\x8B"
         "x\xE2\x80\x8B",
         "\xE2\x80\x8B"
         "x\xE2\x80\x8B"}, // zero-width space stays
        {" \xF0\x9F\x98\x80 ", "\xF0\x9F\x98\x80"},
        {" \xA0 ", "\xA0"}, // a lone byte A0 is invalid, not NBSP
        {"hi\\n", "hi\\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.text), c.trimmed) << testing::PrintToString(c.text);
        EXPECT_EQ(IsBlank(c.text), c.trimmed.empty()) << testing::PrintToString(c.text);
    }
}
