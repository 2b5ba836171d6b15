/*
 * Sets up the companion unlock services with the game's own currency and ownership providers over
 * scripted replies. A test registers records made by NpcRecord, with criteria from Coins and
 * Diamonds, finishes the catalogue, loads balances through the inherited Fetch and queues an
 * Unlocked reply for UnlockUrl before it asks Unlocks for a companion. FixedShopCatalogue supplies
 * the shop side from memory and counts its fetches.
 */
#pragma once

#include "game/Currency/CurrencyDataProvider.h"
#include "game/NpcUnlock/NpcUnlockableServices.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"
#include "tests/game/support/FakeUnlockableLoader.h"
#include "tests/game/support/PlayerDataFetch.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A shop catalogue held in memory; a set failure makes every fetch fail.
class FixedShopCatalogue final : public game::IShopCatalogueProvider {
public:
    game::ShopCatalogue Catalogue;
    bool Fails = false;
    int Fetches = 0;

    void UpdateShopRefreshData(const std::map<std::string, game::ShopCategoryData>&) override {}
    std::vector<std::string> GetCurrentCatalogue(const std::string&) const override { return {}; }
    engine::DateTime GetTime(const std::string&) const override { return {}; }
    engine::Task<std::shared_ptr<const game::ShopCatalogue>> GetCatalogue(bool) override {
        // Counted before the failure check, so failed fetches count too.
        ++Fetches;
        if (Fails) {
            // The error is carried by the returned task, so the caller meets it on awaiting, not
            // at the call.
            return engine::Task<std::shared_ptr<const game::ShopCatalogue>>::FromException(
                std::make_exception_ptr(std::runtime_error("no shop catalogue")));
        }
        // The result is a copy of Catalogue, so a test can change the field afterwards without
        // altering a result already given.
        return engine::Task<std::shared_ptr<const game::ShopCatalogue>>::FromResult(
            std::make_shared<const game::ShopCatalogue>(Catalogue));
    }
};

inline std::shared_ptr<game::NpcBasicData> NpcRecord(std::string unlockableId, std::string npcId,
                                                     std::vector<game::NpcUnlockableCriteria> criteria,
                                                     bool availableByDefault = false) {
    auto record = std::make_shared<game::NpcBasicData>();
    // Copied, not moved, because the name below is built from it as well: "item-a" gives "Name of
    // item-a".
    record->UnlockableId = unlockableId;
    record->UnlockableCategory = game::UnlockableCategory::Npc;
    record->AvailableByDefault = availableByDefault;
    record->NpcId = std::move(npcId);
    record->UnlockableName = "Name of " + unlockableId;
    record->NpcUnlockableCriteria = std::move(criteria);
    return record;
}

inline game::NpcUnlockableCriteria Coins(int amount) {
    return {game::CriteriaType::Coins, amount};
}
inline game::NpcUnlockableCriteria Diamonds(int amount) {
    return {game::CriteriaType::Diamonds, amount};
}

// The unlock services over a scripted backend, a hand-filled catalogue (not yet loaded: tests register
// their companions, then call FinishLoading) and a shop catalogue in memory, with the balances and the
// ownership they change.
class NpcUnlockServicesTest : public PlayerDataFetchTest {
protected:
    // The base constructor has already signed in a user. Unlocks comes last, after the currency
    // and ownership providers it is built over.
    NpcUnlockServicesTest() {
        Currency.OnInjected();
        UnlockedIds.OnInjected();
        Unlocks.OnInjected();
    }

    // The reply of "unlock-npc".
    static engine::net::FakeHttpReply Unlocked(bool unlocked) {
        // Both outcomes have status 200; a refusal shows in the body, {"UnlockSuccessful":false},
        // not as an HTTP error.
        return engine::net::FakeHttpReply::Status(200, std::string(R"({"UnlockSuccessful":)") +
                                                           (unlocked ? "true" : "false") + "}");
    }
    std::string UnlockUrl() const { return Endpoints.NpcUnlock.EndpointLink(); }

    // Members are built in the order of declaration, so the catalogues, Mixpanel and both
    // providers must stay above Unlocks, which receives them. Provider and Endpoints belong to the
    // base class and exist before all of these.
    FakeUnlockableLoader Catalogue;
    FixedShopCatalogue Shop;
    RecordingMixpanel Mixpanel;
    game::CurrencyDataProvider Currency{Provider};
    game::UnlockedIdsProvider UnlockedIds{Catalogue, Provider};
    game::NpcUnlockableServices Unlocks{Catalogue, UnlockedIds,         Currency,
                                        Shop,      Endpoints.NpcUnlock, Mixpanel};
};

} // namespace testsupport
