/*
 * Holds the build flags to LUMAKIN_PROD_BUILD: exactly one of the two is set, and Flags() reports
 * the same values as the constants.
 */
#include "game/Utils/CodeStatics.h"

#include <gtest/gtest.h>

static_assert(game::CodeStatics::IsProdVersion != game::CodeStatics::IsDebugVersion,
              "a build sets exactly one of the two flags");

TEST(CodeStaticsTest, TheFlagsFollowTheBuildOption) {
    EXPECT_EQ(game::CodeStatics::IsProdVersion, LUMAKIN_PROD_BUILD != 0);
    const auto flags = game::CodeStatics::Flags();
    EXPECT_EQ(flags.IsProdVersion, game::CodeStatics::IsProdVersion);
    EXPECT_EQ(flags.IsDebugVersion, game::CodeStatics::IsDebugVersion);
}
