#pragma once

#include "game/Rewards/Data/IconDatabase.h"
#include "game/Rewards/Data/RewardCollection.h"
#include "game/UIControl/UiObjectTemplate.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* RewardsViewTemplateName = "RewardsView";
inline constexpr const char* LevelRewardSlotTemplateName = "LevelRewardSlot";
inline constexpr const char* RewardDisplayTemplateName = "RewardDisplay";

// The authored rewards: one collection per week of daily rewards (the weeks repeat in order), the
// friendship-level rewards (entry i is level i + 1) and the currency pictures.
struct RewardContent {
    std::vector<std::shared_ptr<const game::RewardCollection>> DailyRewardCollections;
    std::shared_ptr<const game::RewardCollection> LevelRewardCollection;
    std::shared_ptr<const game::IconDatabase> IconDatabase;
};

// The content files of the rewards, relative to the content root.
const std::vector<std::string>& DailyRewardCollectionAddresses();
inline constexpr const char* LevelRewardCollectionAddress = "rewards/level_rewards.json";
inline constexpr const char* RewardIconsAddress = "rewards/icons.json";

// Reads the rewards' content files; throws as ReadContentRecord.
RewardContent LoadRewardContent(const std::filesystem::path& contentRoot);

// The rewards screen's root view (type Rewards, with the top bar and the balances): a panel scaled to the
// screen's shape holding the tabs "LevelsTab" and "DailyTab", the level page "LevelsPage" (a scroll view
// whose content makes one slot "Level<N>" per level) and the daily page "DailyPage" (slots "Day1" to
// "Day7"), each with its backdrop, and "CloseButton". A slot shows "Counter", its reward lines ("Reward1",
// ...) under "Rewards", and "LockedOverlay", "UnlockedOverlay" (holding "ClaimButton"), "ClaimedOverlay" and
// "Loading"; a level slot also "UnlockedGlow". Also the level slot and the reward line templates.
void RegisterRewardsTemplates(engine::scene::TemplateRegistry& registry, RewardContent content);

game::UiObjectTemplate RewardsUiObjectTemplate();

} // namespace scene
