/*
 * Checks percent-encoding byte by byte: unreserved ASCII stays, other bytes become upper-case
 * escapes, and decoding reverses this while tolerating malformed escapes.
 */
#include "engine/text/PercentEncoding.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PercentEncodingTest, EncodesEverythingButUnreserved) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"npc id", "npc%20id"},
        {"a/b?c&d#e", "a%2Fb%3Fc%26d%23e"},
        {"x=1+2%", "x%3D1%2B2%25"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {std::string("\0\xFF", 2), "%00%FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
        EXPECT_EQ(PercentDecode(c.encoded), c.text) << c.encoded;
    }
}

TEST(PercentEncodingTest, DecodingKeepsWhatIsNotAnEscape) {
    struct Case {
        std::string text;
        std::string decoded;
    };
    // In "%%41" the first percent sign has no two hex digits after it, so it stays and scanning
    // resumes at the next character, giving "%A". A plus sign is not turned into a space.
    const Case cases[] = {
        {"%c3%a9", "\xC3\xA9"}, {"a+b", "a+b"}, {"100%", "100%"}, {"%4", "%4"},
        {"%zz%41", "%zzA"},     {"%%41", "%A"}, {"%2", "%2"},     {"a%2Fb", "a/b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentDecode(c.text), c.decoded) << c.text;
    }
}
