/*
 * Checks how the player's start data is read from JSON and written back, and which values its
 * records take when members are absent. One test makes a full round trip, one reads sparse input,
 * and the last builds a care record from the configuration without any JSON.
 */
#include "engine/json/JsonCodec.h"
#include "game/Caring/NpcData.h"
#include "game/Caring/NpcDataCollection.h"
#include "game/NpcInfo/Checklist/NpcChecklist.h"
#include "game/RemoteConfigs/Config.h"
#include "game/Rewards/DailyRewards/DailyRewardsData.h"
#include "game/UserData/InitData.h"
#include "tests/game/support/PlayerDataSamples.h"

#include <gtest/gtest.h>

#include <string>

// Spot-checks values from several sections, then compares the written text with the input as
// strings, so a change in member order or number and date format fails the test too.
TEST(InitDataJsonTest, EverySectionReadsAndWritesBackUnchanged) {
    auto read = engine::json::Read<game::InitData>(testsupport::ReturningPlayerJson);
    ASSERT_TRUE(read.IsOk()) << read.Error;
    const game::InitData& data = *read.Value;

    EXPECT_EQ(
        data.NpcData->Collection.at("npc-1").CustomizationOptions->at(game::CustomizationType::FullBody),
        "dress-1");
    EXPECT_FALSE(data.NpcData->Collection.at("npc-2").CustomizationOptions.has_value());
    const auto& care = data.NpcDataNew->NpcSpecificData.at("npc-1");
    EXPECT_EQ(care.NpcChecklist.Pet, 3);
    EXPECT_EQ(care.HappinessData.LastCompletedChecklistUTC,
              engine::DateTime(2024, 3, 9, 20, 15, 30, 500, engine::DateTimeKind::Utc));
    // An unset date is held as the minimum value, not as an empty optional.
    EXPECT_TRUE(care.SicknessData.SadDateStartUTC.IsMinValue());
    EXPECT_EQ(data.CurrencyData->Diamonds, 7);
    EXPECT_FALSE(data.Choices->UserMotive.has_value());

    EXPECT_EQ(engine::json::Write(data), testsupport::ReturningPlayerJson);
}

// An empty record (npc-1) and an explicit null checklist (npc-2) must give the same defaults, and
// an unknown member must be skipped without an error.
TEST(InitDataJsonTest, MissingMembersKeepTheirNewRecordValues) {
    auto read = engine::json::Read<game::InitData>(
        R"({"NpcDataNew":{"NpcSpecificData":{"npc-1":{},"npc-2":{"NpcChecklist":null,"HappinessData":{}}}},)"
        R"("DailyRewards":{},"Choices":{"Personal":"Tea"},"Unknown":{"x":1}})");
    ASSERT_TRUE(read.IsOk()) << read.Error;
    for (const auto& [id, care] : read.Value->NpcDataNew->NpcSpecificData) {
        SCOPED_TRACE(id);
        EXPECT_EQ(care.NpcChecklist, game::NpcChecklist()) << "no checklist reads as every task done";
        EXPECT_EQ(care.HappinessData.HappinessLevel, 50);
        EXPECT_TRUE(care.SicknessData.SadDateStartUTC.IsMinValue());
    }
    EXPECT_EQ(read.Value->DailyRewards->StartDateTimeUtc, "0001-01-01T00:00:00Z");
    EXPECT_EQ(read.Value->DailyRewards->RewardsClaimed, 0);
    EXPECT_EQ(read.Value->Choices->Personal, "Tea");
    // Absent members show up in two ways: optional fields are empty, while whole sections such as
    // NpcData below are null pointers and need a check before use.
    EXPECT_FALSE(read.Value->Choices->AgeRange.has_value());
    EXPECT_FALSE(read.Value->UserName.has_value());
    EXPECT_EQ(read.Value->NpcData, nullptr);
}

// The four maxima differ, so a value copied to the wrong task would be noticed.
TEST(InitDataJsonTest, CareRecordsMadeFromTheConfigurationStartAtItsMaxima) {
    game::Config config;
    config.CaringConfig.MaxHunger = 3;
    config.CaringConfig.MaxExcercise = 2;
    config.CaringConfig.MaxClean = 1;
    config.CaringConfig.MaxPet = 4;

    const game::NpcData care(config);
    EXPECT_EQ(care.NpcChecklist.Hunger, 3);
    EXPECT_EQ(care.NpcChecklist.Exercise, 2);
    EXPECT_EQ(care.NpcChecklist.Clean, 1);
    EXPECT_EQ(care.NpcChecklist.Pet, 4);
    EXPECT_TRUE(care.NpcChecklist.CycleStartTime.IsMinValue());
    EXPECT_EQ(care.HappinessData.HappinessLevel, 50);

    // An unchanged configuration has to agree with the checklist's own defaults, otherwise new
    // records would differ by how they were made.
    EXPECT_EQ(game::NpcData(game::Config()).NpcChecklist, game::NpcChecklist());
}
