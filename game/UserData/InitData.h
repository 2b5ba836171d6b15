#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Ads/AdsData.h"
#include "game/Caring/NpcDataCollection.h"
#include "game/Currency/CurrencyData.h"
#include "game/Inventory/InventoryData.h"
#include "game/NpcInfo/NpcDataCollectionOld.h"
#include "game/Rewards/DailyRewards/DailyRewardsData.h"
#include "game/Shop/ShopRefreshData.h"
#include "game/Tutorial/TutorialStatusData.h"
#include "game/UserData/UserOnboardingChoiceData.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataCollection.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// The player's saved state as the backend returns it: one section per feature. Every section is absent in a
// new record (and for a new player); each owner decides how its reader treats an absent one. Sections are
// shared objects: a provider may keep the fetched section itself as its local copy.
struct InitData {
    std::optional<std::string> UserName;
    // True once the player has finished the onboarding survey.
    bool IsOnboardingComplete = false;
    std::shared_ptr<NpcDataCollectionOld> NpcData;
    std::shared_ptr<NpcDataCollection> NpcDataNew;
    std::shared_ptr<game::InventoryData> InventoryData;
    std::shared_ptr<DailyRewardsData> DailyRewards;
    std::shared_ptr<game::CurrencyData> CurrencyData;
    std::shared_ptr<DecorationLocationDataCollection> DecorationData;
    std::shared_ptr<game::AdsData> AdsData;
    std::shared_ptr<game::ShopRefreshData> ShopRefreshData;
    std::shared_ptr<UserOnboardingChoiceData> Choices;
    std::shared_ptr<game::TutorialStatusData> TutorialStatusData;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<InitData>(
            "InitData", Member("UserName", &InitData::UserName),
            Member("IsOnboardingComplete", &InitData::IsOnboardingComplete),
            Member("NpcData", &InitData::NpcData), Member("NpcDataNew", &InitData::NpcDataNew),
            Member("InventoryData", &InitData::InventoryData),
            Member("DailyRewards", &InitData::DailyRewards), Member("CurrencyData", &InitData::CurrencyData),
            Member("DecorationData", &InitData::DecorationData), Member("AdsData", &InitData::AdsData),
            Member("ShopRefreshData", &InitData::ShopRefreshData), Member("Choices", &InitData::Choices),
            Member("TutorialStatusData", &InitData::TutorialStatusData));
    }
};

} // namespace game
