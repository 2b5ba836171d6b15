#pragma once

#include <string>

namespace testsupport {

// Every section filled in, in the shape the backend sends (members in declaration order, map keys sorted).
inline const std::string ReturningPlayerJson =
    R"({"UserName":"Ana","IsOnboardingComplete":true,)"
    R"("NpcData":{"Collection":{"npc-1":{"ExperiencePoints":40,"RewardsClaimed":2,)"
    R"("CustomizationOptions":{"Hat":"hat-1","Top":"","FullBody":"dress-1"}},)"
    R"("npc-2":{"ExperiencePoints":0,"RewardsClaimed":0,"CustomizationOptions":null}},"SelectedNpcId":"npc-1"},)"
    R"("NpcDataNew":{"NpcSpecificData":{"npc-1":{"NpcChecklist":{"CycleStartTime":"2024-03-10T09:00:00Z",)"
    R"("Hunger":1,"Exercise":0,"Clean":2,"Pet":3},"HappinessData":{"LastDecrementedUTC":"2024-03-10T08:00:00Z",)"
    R"("LastCompletedChecklistUTC":"2024-03-09T20:15:30.5Z","HappinessLevel":72},)"
    R"("SicknessData":{"SadDateStartUTC":"0001-01-01T00:00:00Z"}}}},)"
    R"("InventoryData":{"ItemCounts":{"apple":3,"hat-1":1}},)"
    R"("DailyRewards":{"StartDateTimeUtc":"2024-03-08T09:00:00Z","RewardsClaimed":3},)"
    R"("CurrencyData":{"Coins":250,"Diamonds":7},)"
    R"("DecorationData":{"Decorations":{"chair":{"DecorationObjectId":"chair-2","DecorationColorId":"red"},)"
    R"("walls":{"DecorationObjectId":"walls-1","DecorationColorId":""}}},)"
    R"("AdsData":{"NextClaimDateTimeUtc":"2024-03-10T09:30:00Z"},)"
    R"("ShopRefreshData":{"ShopRefreshTime":{"Cosmetics":{"NextRefreshDateTimeUtc":"2024-03-10T21:00:00Z",)"
    R"("CurrentCatalogue":["hat-1","top-2","shoes-1"]},"Decorations":{"NextRefreshDateTimeUtc":)"
    R"("2024-03-10T21:00:00Z","CurrentCatalogue":[]}}},)"
    R"("Choices":{"AgeRange":"25-34","DownloadReason":"Curious","Familiarity":"New","Personal":"Likes tea",)"
    R"("UserMotive":null},)"
    R"("TutorialStatusData":{"TutorialLastCompletedSteps":{"caring":4,"intro":0}}})";

} // namespace testsupport
