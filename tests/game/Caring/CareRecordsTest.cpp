/*
 * Checks the care records as plain data, without a frame loop or a backend: the checklist
 * counters, the happiness level, the sad date and the collection that keeps them for each
 * companion. Reading a checklist or happiness through the collection creates a missing entry from
 * the configuration, whereas storing a part requires the entry to exist. Times are passed in, so
 * results do not depend on the clock.
 */
#include "engine/json/JsonCodec.h"
#include "game/Caring/NpcDataCollection.h"

#include <gtest/gtest.h>

using game::NpcChecklist;
using game::NpcChecklistAction;

namespace {

const engine::DateTime SadDate(2024, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc);

TEST(CareRecordsTest, ATaskIsDoneExactlyWhenItsCounterIsZero) {
    NpcChecklist checklist;
    checklist.Hunger = 1;
    checklist.Pet = 2;
    EXPECT_FALSE(checklist.IsTaskComplete(NpcChecklistAction::Feed));
    EXPECT_TRUE(checklist.IsTaskComplete(NpcChecklistAction::Exercise));
    EXPECT_FALSE(checklist.IsTaskComplete(NpcChecklistAction::Pet));
    EXPECT_TRUE(checklist.IsTaskComplete(NpcChecklistAction::Clean));
    // Values outside the enumeration count as not done, so a bad cast cannot pass for a finished
    // task.
    EXPECT_FALSE(checklist.IsTaskComplete(static_cast<NpcChecklistAction>(4)));
    EXPECT_FALSE(checklist.IsTaskComplete(static_cast<NpcChecklistAction>(-1)));
    // Counters hold what is left to do: Hunger 1 and Pet 2 are open, Exercise and Clean are 0,
    // which makes 2 done.
    EXPECT_EQ(checklist.GetCompletedTaskCount(), 2);
    EXPECT_FALSE(checklist.CompletedAllTasks());
}

TEST(CareRecordsTest, AnEntryMadeFromZeroMaximaHasEveryTaskDone) {
    game::NpcDataCollection collection;
    // New counters are copied from the configured maxima, so an empty configuration yields 0
    // everywhere and a checklist that is complete from the start.
    EXPECT_TRUE(collection.GetCheckList("npc-a", game::Config{}).CompletedAllTasks());

    game::Config config;
    config.CaringConfig.MaxHunger = 3;
    config.CaringConfig.MaxExcercise = 2;
    const NpcChecklist& made = collection.GetCheckList("npc-b", config);
    EXPECT_EQ(made.Hunger, 3);
    EXPECT_EQ(made.Exercise, 2);
    EXPECT_TRUE(made.CycleStartTime.IsMinValue());
    EXPECT_TRUE(collection.NpcSpecificData.contains("npc-b")) << "the entry is kept locally";
}

TEST(CareRecordsTest, MissingMembersOfAnEntryKeepTheirNewValues) {
    // The unknown member "Extra" is ignored, and the parts missing from the entry fall back to
    // their defaults.
    const auto collection =
        engine::json::ReadOrThrow<game::NpcDataCollection>(R"({"NpcSpecificData":{"npc-a":{"Extra":1}}})");
    const game::NpcData& data = collection.NpcSpecificData.at("npc-a");
    EXPECT_TRUE(data.NpcChecklist.CompletedAllTasks());
    EXPECT_TRUE(data.NpcChecklist.CycleStartTime.IsMinValue());
    EXPECT_EQ(data.HappinessData.HappinessLevel, 50);
    EXPECT_FALSE(data.SicknessData.IsSadDateSet());
}

TEST(CareRecordsTest, OnlyTheCeilingCountsAsMaxHappy) {
    game::NpcHappinessData happiness;
    // 101 is not max happy, so the test is for equality with 100 and not for "at least".
    for (const auto& [level, maxHappy] :
         {std::pair{99, false}, std::pair{100, true}, std::pair{101, false}}) {
        happiness.HappinessLevel = level;
        EXPECT_EQ(happiness.IsMaxHappy(), maxHappy) << level;
    }
    happiness.IntializeHappiness();
    EXPECT_EQ(happiness.HappinessLevel, 50);
}

TEST(CareRecordsTest, SicknessCountsWholeDaysSinceTheSadDate) {
    struct Case {
        int period;
        double hoursAfterSadDate;
        bool sick;
    };
    // Sick means whole days >= period. 47.9 h is 1 whole day, short of 2. Rounding goes toward
    // zero: -12 h is 0 days, short of 1, and -36 h is -1 day, short even of 0.
    const Case cases[] = {
        {1, 23.0, false},  {1, 24.0, true},   {0, 0.0, true},    {2, 47.9, false},
        {1, -12.0, false}, {1, -36.0, false}, {0, -36.0, false}, // a sad date ahead: 0 days, then negative
    };
    game::NpcSicknessData sickness;
    sickness.SadDateStartUTC = SadDate;
    for (const Case& c : cases) {
        EXPECT_EQ(sickness.IsSick(c.period, SadDate.AddHours(c.hoursAfterSadDate)), c.sick)
            << "period " << c.period << ", " << c.hoursAfterSadDate << " h";
    }
    EXPECT_FALSE(game::NpcSicknessData{}.IsSick(0, SadDate)) << "an unset sad date is never sick";
}

TEST(CareRecordsTest, ChecklistsDifferingOnlyInTheirCycleStartAreNotEqual) {
    NpcChecklist a;
    NpcChecklist b;
    EXPECT_TRUE(a.IsEqual(b));
    b.CycleStartTime = SadDate;
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(CareRecordsTest, StoringAPartNeedsTheEntry) {
    game::NpcDataCollection collection;
    EXPECT_THROW(collection.SetCheckListData("npc-a", NpcChecklist{}), std::out_of_range);
    // Called for its side effect: it creates the entry that SetHappinessData needs.
    collection.GetHappinessData("npc-a", game::Config{});
    game::NpcHappinessData happiness;
    happiness.HappinessLevel = 80;
    collection.SetHappinessData("npc-a", happiness);
    EXPECT_EQ(collection.GetHappinessData("npc-a", game::Config{}).HappinessLevel, 80);
}

} // namespace
