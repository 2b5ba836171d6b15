/*
 * Checks that generated GUIDs are valid and differ, and which texts count as valid. The generator
 * is judged by IsValidGuid, whose rules the second test fixes.
 */
#include "engine/text/Guid.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

TEST(GuidTest, NewGuidsHaveTheVersion4FormAndDiffer) {
    std::set<std::string> seen;
    std::set<char> variants;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NewGuid();
        ASSERT_TRUE(IsValidGuid(guid)) << guid;
        // Index 19 opens the fourth group (8 + 1 + 4 + 1 + 4 + 1). The ASSERT above must come
        // first, because a shorter text could not be indexed there.
        variants.insert(guid[19]);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 200u);
    // With four equally likely variant digits, 200 equal draws have a chance of 4 to the power of
    // -199, so this does not fail by luck.
    EXPECT_GT(variants.size(), 1u); // the variant nibble keeps two random bits
}

TEST(GuidTest, ValidityCheck) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"3f2504e0-4f89-41d3-9a0c-0305e82c3301", true},
        {"00000000-0000-4000-8000-000000000000", true},
        {"3f2504e0-4f89-41d3-ba0c-0305e82c3301", true},
        {"3F2504E0-4F89-41D3-9A0C-0305E82C3301", false}, // upper case
        {"3f2504e0-4f89-11d3-9a0c-0305e82c3301", false}, // version 1
        {"3f2504e0-4f89-41d3-ca0c-0305e82c3301", false}, // variant
        {"3f2504e04f8941d39a0c0305e82c3301", false},     // no hyphens
        {"{3f2504e0-4f89-41d3-9a0c-0305e82c3301}", false},
        {"3f2504e0-4f89-41d3-9a0c-0305e82c330", false},
        {"3f2504e0-4f89-41d3-9a0c-0305e82c33011", false},
        {"3f2504e0-4f89-41d3-9a0c_0305e82c3301", false},
        {"3f2504g0-4f89-41d3-9a0c-0305e82c3301", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidGuid(c.text), c.valid) << c.text;
    }
}
