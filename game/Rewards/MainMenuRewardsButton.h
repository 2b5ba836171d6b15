#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/DateTime.h"
#include "game/Rewards/MainMenuRewardsIndicator.h"

#include <string>

namespace game {

class DailyRewardsProvider;
class LevelRewardsProvider;
class NpcCollectionDataProvider;
class NpcPlayerRelationshipLevelsPointsDefinitions;
class NpcSelectionServices;

// The main menu's rewards button: each time it is enabled its badge shows whether a daily reward of the
// current week or a friendship-level reward of the selected companion can be claimed.
class MainMenuRewardsButton : public engine::scene::Component {
public:
    static constexpr int DaysInWeek = 7;

    // Authored.
    void SetIndicator(MainMenuRewardsIndicator* indicator) { _indicator = indicator; }

    // The badge rule over the current records.
    bool IsRewardAvailable();

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;

private:
    bool IsDailyRewardAvailable();
    bool IsLevelRewardAvailable();

    engine::scene::Handle<MainMenuRewardsIndicator> _indicator;
    DailyRewardsProvider* _dailyRewardsProvider = nullptr;
    LevelRewardsProvider* _levelRewardsProvider = nullptr;
    NpcCollectionDataProvider* _npcCollectionProvider = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcPlayerRelationshipLevelsPointsDefinitions* _levelsInfo = nullptr;

    int _currentDaysClaimed = 0;
    engine::DateTime _startDateUTC;
    std::string _currentNpc;
};

} // namespace game
