/*
 * Checks UTF-8 iteration, counting, validation, prefix cutting and encoding. Malformed input does
 * not stop the iteration: a byte that begins no valid sequence yields the replacement character
 * and advances by one byte, so offsets still cover the whole text.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> result;
    for (const Utf8CodePoint& codePoint : Utf8CodePoints(text)) {
        result.push_back(codePoint.Value);
    }
    return result;
}

} // namespace

TEST(Utf8Test, DecodesValidAndInvalidSequences) {
    constexpr char32_t R = ReplacementCharacter;
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
        bool valid;
    };
    // E2 82 AC carries the bits 0x2, 0x02 and 0x2C, which join to 0x20AC. Its literal is split
    // before the 5 because a hex escape would swallow that digit.
    const Case cases[] = {
        {"", {}, true},
        {"Hi!", {'H', 'i', '!'}, true},
        {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}, true}, // two bytes
        {"\xE2\x82\xAC"
         "5",
         {0x20AC, '5'},
         true},                                        // three bytes
        {"\xF0\x9F\x98\x80!", {0x1F600, '!'}, true},   // four-byte emoji
        {"\xEF\xBF\xBD", {0xFFFD}, true},              // a real U+FFFD
        {"a\x80z", {'a', R, 'z'}, false},              // stray continuation byte
        {"\xE2\x82z", {R, R, 'z'}, false},             // truncated: each byte on its own
        {"\xF0\x9F\x98", {R, R, R}, false},            // truncated at the end
        {"\xC0\xAF", {R, R}, false},                   // overlong '/'
        {"\xE0\x80\xAF", {R, R, R}, false},            // overlong three-byte
        {"\xED\xA0\x80", {R, R, R}, false},            // surrogate U+D800
        {"\xF4\x90\x80\x80", {R, R, R, R}, false},     // above U+10FFFF
        {"\xFF\xFE", {R, R}, false},                   // never valid
        {std::string("a\0b", 3), {'a', 0, 'b'}, true}, // NUL is a code point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.text), c.expected) << testing::PrintToString(c.text);
        EXPECT_EQ(CountUtf8CodePoints(c.text), c.expected.size()) << testing::PrintToString(c.text);
        // Validity needs its own column: a genuine U+FFFD and a replaced bad byte decode to the
        // same value.
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
    }
}

TEST(Utf8Test, OffsetsAndLengthsCoverEveryByte) {
    const std::string text = "a\xC3\xA9\xFF\xF0\x9F\x98\x80";
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const Utf8CodePoint& codePoint : Utf8CodePoints(text)) {
        spans.emplace_back(codePoint.Offset, codePoint.Length);
    }
    // The stray FF takes one byte at offset 3, so the emoji starts at 4 and ends at 8, the size of
    // the text.
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 1}, {1, 2}, {3, 1}, {4, 4}};
    EXPECT_EQ(spans, expected);
}

TEST(Utf8Test, PrefixNeverSplitsACodePoint) {
    // The text has five code points, counting the stray byte as one. Count 5 therefore returns
    // everything, and count 6 shows that asking for too many is allowed.
    const std::string text = "h\xC3\xA9\xF0\x9F\x98\x80\x80!"; // h, é, 😀, stray byte, !
    const std::string expected[] = {
        "", "h", "h\xC3\xA9", "h\xC3\xA9\xF0\x9F\x98\x80", "h\xC3\xA9\xF0\x9F\x98\x80\x80", text, text,
    };
    for (std::size_t count = 0; count < std::size(expected); ++count) {
        EXPECT_EQ(Utf8Prefix(text, count), expected[count]) << count;
    }
}

TEST(Utf8Test, EncodesEachLengthAndReplacesNonScalars) {
    struct Case {
        char32_t codePoint;
        std::string expected;
    };
    // The values sit on both sides of each length change, such as 0x7FF with two bytes and 0x800
    // with three. A surrogate and a value above 0x10FFFF both become the bytes of U+FFFD.
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeUtf8(c.codePoint), c.expected) << static_cast<std::uint32_t>(c.codePoint);
        // Surrogates and values above the range are left out of the round trip, since they would
        // come back as U+FFFD and not as the input.
        if (c.codePoint <= 0x10FFFF && (c.codePoint < 0xD800 || c.codePoint > 0xDFFF)) {
            EXPECT_EQ(Decode(c.expected), std::vector<char32_t>{c.codePoint});
        }
    }
}
