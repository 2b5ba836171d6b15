/*
 * Pins down the value rules of `UnlockableId` and of two small helpers next to it. An id may hold
 * no text at all, which is kept apart from empty text in some operations and treated as equal in
 * others; the tests mark where that line runs, for comparison, hashing and JSON. The rest checks
 * which categories map to an outfit slot and how a companion's price is worded.
 */
#include "game/UnlockableSystem/UnlockableId.h"
#include "game/UnlockableSystem/Npcs/NpcUnlockableCriteria.h"
#include "game/UnlockableSystem/UnlockableCategoryExtensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

using game::CriteriaType;
using game::CustomizationType;
using game::NpcUnlockableCriteria;
using game::UnlockableCategory;
using game::UnlockableCategoryExtensions;
using game::UnlockableId;

TEST(UnlockableIdTest, AMissingValueEqualsNoneAndHashesLikeIt) {
    const UnlockableId missing = UnlockableId::FromString(std::nullopt);
    const UnlockableId empty = UnlockableId::FromString(std::string());
    // Four ways to build an id without usable text. They must agree in equality and in hash,
    // because equal keys with different hashes would break hashed containers.
    for (const UnlockableId& id : {UnlockableId(), missing, empty, UnlockableId(nullptr)}) {
        EXPECT_TRUE(id == UnlockableId::None);
        EXPECT_EQ(id.Hash(), UnlockableId::None.Hash());
        EXPECT_FALSE(id.IsValid());
    }
    EXPECT_FALSE(missing.HasValue());
    EXPECT_EQ(missing.ToString(), "");

    // Three insertions leave one element, which needs the container's hash and equality to agree.
    std::unordered_set<UnlockableId> ids{missing, empty, UnlockableId::None};
    EXPECT_EQ(ids.size(), 1u);
}

TEST(UnlockableIdTest, PlainTextComparesTheHeldValueAsItIs) {
    EXPECT_TRUE(UnlockableId("").Equals(""));
    // Against plain text, a missing value is not the same as "". Only the comparison between two
    // ids, on the last line of this test, treats the two as equal.
    EXPECT_FALSE(UnlockableId().Equals(""));
    EXPECT_FALSE(UnlockableId().Equals(std::string()));
    EXPECT_TRUE(UnlockableId("hat_red").Equals(std::string("hat_red")));
    EXPECT_FALSE(UnlockableId("hat_red").Equals(std::string_view("Hat_Red")));
    EXPECT_TRUE(UnlockableId().Equals(UnlockableId("")));
}

TEST(UnlockableIdTest, IdsDifferingInCaseOrWhiteSpaceAreDifferent) {
    EXPECT_TRUE(UnlockableId("hat_red") == UnlockableId(std::string("hat_red")));
    EXPECT_FALSE(UnlockableId("hat_red") == UnlockableId("HAT_RED"));
    EXPECT_FALSE(UnlockableId("hat_red") == UnlockableId("hat_red "));
    // Validity asks whether there is any text, not whether it is meaningful, so a single space
    // counts as valid. Callers that want trimmed ids must trim before building one.
    EXPECT_TRUE(UnlockableId(" ").IsValid());
    EXPECT_EQ(UnlockableId(" hat ").ToString(), " hat ") << "building never changes the text";
}

TEST(UnlockableIdTest, TravelsAsAPlainJsonString) {
    EXPECT_EQ(engine::json::Write(UnlockableId("hat_red")), R"("hat_red")");
    // A missing value is written as `null` and read back from `null` as missing, so it does not
    // turn into an empty string on the way.
    EXPECT_EQ(engine::json::Write(UnlockableId()), "null");
    EXPECT_EQ(engine::json::ReadOrThrow<UnlockableId>(R"("vase")"), UnlockableId("vase"));
    EXPECT_FALSE(engine::json::ReadOrThrow<std::vector<UnlockableId>>("[null]").at(0).HasValue());
    // Numbers are not converted to text. `Read` reports the problem in `Error`, where
    // `ReadOrThrow` is the variant that throws.
    EXPECT_EQ(engine::json::Read<UnlockableId>("7").Error,
              "game::UnlockableId: expected a string for an unlockable id, "
              "found the number 7");
}

TEST(UnlockableCategoryExtensionsTest, OnlyOutfitCategoriesHaveASlot) {
    EXPECT_EQ(UnlockableCategoryExtensions::GetCustomizationType(UnlockableCategory::Hat),
              CustomizationType::Hat);
    EXPECT_EQ(UnlockableCategoryExtensions::GetCustomizationType(UnlockableCategory::Top),
              CustomizationType::Top);
    EXPECT_EQ(UnlockableCategoryExtensions::GetCustomizationType(UnlockableCategory::Bottom),
              CustomizationType::Bottom);
    EXPECT_EQ(UnlockableCategoryExtensions::GetCustomizationType(UnlockableCategory::FullBody),
              CustomizationType::FullBody);
    // The backticks are part of the searched text: without them, `Decoration` would also be found
    // inside `DecorationColor`. The value 42 has no enumerator, so the message has to fall back to
    // the number.
    const std::pair<UnlockableCategory, std::string> misuses[] = {
        {UnlockableCategory::None, "`None`"},
        {UnlockableCategory::Decoration, "`Decoration`"},
        {UnlockableCategory::DecorationColor, "`DecorationColor`"},
        {UnlockableCategory::Shoes, "`Shoes`"},
        {UnlockableCategory::Npc, "`Npc`"},
        {static_cast<UnlockableCategory>(42), "`42`"},
    };
    for (const auto& [category, named] : misuses) {
        try {
            UnlockableCategoryExtensions::GetCustomizationType(category);
            ADD_FAILURE() << named << " has a slot";
        } catch (const std::invalid_argument& error) {
            // Only the category's name is required, which leaves the rest of the wording free to
            // change.
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

TEST(NpcUnlockableCriteriaTest, RequirementTextIsTheAmountAndTheCurrencyName) {
    // The parentheses around the braces are needed, because the macro would otherwise split its
    // arguments at the comma inside them.
    EXPECT_EQ((NpcUnlockableCriteria{CriteriaType::Diamonds, 20}).GetRequirementText(), "20 Diamonds");
    EXPECT_EQ((NpcUnlockableCriteria{CriteriaType::Coins, 100}).GetRequirementText(), "100 Coins");
}
