#include "engine/text/AsciiCase.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AsciiCaseTest, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(ToLowerAscii("Content-TYPE: 9@[`{ \xC3\x84"), "content-type: 9@[`{ \xC3\x84");
    EXPECT_TRUE(EqualsIgnoreCase("LocalHost", "localhOST"));
    EXPECT_FALSE(EqualsIgnoreCase("\xC3\x84", "\xC3\xA4")); // non-ASCII letters keep their case
    EXPECT_FALSE(EqualsIgnoreCase("@", "`"));               // 0x40 and 0x60 differ by the case bit only
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
    EXPECT_TRUE(StartsWithIgnoreCase("WSS://host", "wss://"));
    EXPECT_FALSE(StartsWithIgnoreCase("ws:", "ws://"));
}
