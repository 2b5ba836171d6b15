/*
 * Keeps the companion records that the catalogue registers, and works out ownership, affordability
 * and display order with the help of the other providers. An unlock runs in a fixed order: a
 * paying player's product id is looked up in the shop, the backend decides, and only a success
 * reaches MirrorUnlock, which updates balances and ownership here before announcing a paid unlock.
 * CanLocallyUnlock is a separate check that TryUnlockNpc does not make itself.
 */
#include "game/NpcUnlock/NpcUnlockableServices.h"

#include "engine/log/Log.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Endpoints/NpcUnlockEndpoint.h"
#include "game/Shop/IShopCatalogueProvider.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

constexpr const char* NewNpcUnlockedEvent = "NewNpcUnlocked";

} // namespace

NpcUnlockableServices::NpcUnlockableServices(IUnlockableLoader& unlockableLoader,
                                             UnlockedIdsProvider& unlockedIdsProvider,
                                             CurrencyDataProvider& currencyDataProvider,
                                             IShopCatalogueProvider& shopCatalogueProvider,
                                             NpcUnlockEndpoint& npcUnlockEndpoint,
                                             IMixpanelImplementation& mixpanel)
    : _unlockableLoader(unlockableLoader), _unlockedIdsProvider(unlockedIdsProvider),
      _currencyDataProvider(currencyDataProvider), _shopCatalogueProvider(shopCatalogueProvider),
      _npcUnlockEndpoint(npcUnlockEndpoint), _mixpanel(mixpanel) {}

void NpcUnlockableServices::OnInjected() {
    _unlockableRegistered = _unlockableLoader.UnlockableRegisteredEvent().Subscribe(
        this, &NpcUnlockableServices::OnUnlockableRegistered);
}

void NpcUnlockableServices::OnUnlockableRegistered(IUnlockableLoader* /*sender*/,
                                                   const UnlockableRegisteredArgs& args) {
    const auto& record = args.UnlockableBasicData;
    if (!record || record->UnlockableCategory != UnlockableCategory::Npc) {
        return;
    }
    auto npc = std::dynamic_pointer_cast<const NpcBasicData>(record);
    if (!npc) {
        engine::Log::Warning("The companion item `{0}` has no companion record", record->UnlockableId);
        return;
    }
    // std::move is only a cast here; the pointer is emptied inside the assignment, after the key
    // has been read from it. Registering the same id again replaces the record.
    _unlockableIdToBasicData[UnlockableId(npc->UnlockableId)] = std::move(npc);
}

bool NpcUnlockableServices::TryGetNpcBasicData(const UnlockableId& unlockableId,
                                               std::shared_ptr<const NpcBasicData>& data) const {
    const auto found = _unlockableIdToBasicData.find(unlockableId);
    if (found == _unlockableIdToBasicData.end()) {
        // Cleared on a miss, so the caller is not left with a record from an earlier lookup.
        data = nullptr;
        return false;
    }
    data = found->second;
    return true;
}

bool NpcUnlockableServices::IsNpcUnlocked(const NpcBasicData& data) const {
    return _unlockedIdsProvider.IsUnlocked(UnlockableId(data.UnlockableId)) || data.AvailableByDefault;
}

int NpcUnlockableServices::GetRequirementAmount(CriteriaType type,
                                                const std::vector<NpcUnlockableCriteria>& criteria) {
    // Summed in 64 bits and clamped on return: two Coins amounts of 2,000,000,000 add up to
    // 4,000,000,000 and come back as 2,147,483,647 instead of overflowing.
    long long sum = 0;
    for (const NpcUnlockableCriteria& criterion : criteria) {
        if (criterion.Criteria == type) {
            sum += criterion.Amount;
        }
    }
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

bool NpcUnlockableServices::CanLocallyUnlock(const std::vector<NpcUnlockableCriteria>& criteria) const {
    for (const NpcUnlockableCriteria& criterion : criteria) {
        CurrencyType currency = CurrencyType::Coins;
        switch (criterion.Criteria) {
        case CriteriaType::Coins:
            currency = CurrencyType::Coins;
            break;
        case CriteriaType::Diamonds:
            currency = CurrencyType::Diamonds;
            break;
        default:
            return false;
        }
        // Tests the total of the type, not this criterion alone: with Coins 100 and Coins 50 both
        // passes ask for 150, so a balance of 120 is refused on the first.
        if (!_currencyDataProvider.CanAfford(currency, GetRequirementAmount(criterion.Criteria, criteria))) {
            return false;
        }
    }
    return true;
}

std::vector<UnlockableId>
NpcUnlockableServices::ValidateUnlockableIdList(const std::vector<UnlockableId>& list) const {
    const std::vector<UnlockableId> companions =
        _unlockableLoader.GetAllUnlockablesInCategory(UnlockableCategory::Npc);
    std::vector<UnlockableId> result;
    for (const UnlockableId& id : list) {
        if (_unlockableLoader.IsValidUnlockableId(id)) {
            result.push_back(id);
        }
    }
    // With a list of B, X, A, where X is unknown, and catalogue companions A, B, C, the result is
    // B, A, C. The search covers `result` as it grows, so a companion is appended once even if the
    // catalogue repeats it.
    for (const UnlockableId& id : companions) {
        const bool listed = std::any_of(result.begin(), result.end(),
                                        [&id](const UnlockableId& kept) { return kept.Equals(id); });
        if (!listed) {
            engine::Log::Info("Could not find {0}. Appending to the end of unlockable list", id.ToString());
            result.push_back(id);
        }
    }
    return result;
}

engine::Task<std::string> NpcUnlockableServices::GetProductIdFromUnlockableId(UnlockableId itemId) {
    const std::shared_ptr<const ShopCatalogue> catalogue =
        co_await _shopCatalogueProvider.GetCatalogue(false);
    // A null catalogue and a catalogue without the item end at the same return below. When several
    // items carry the id, the first one gives the product.
    if (catalogue) {
        for (const ShopItem& item : catalogue->Items) {
            if (itemId.Equals(item.ItemId)) {
                co_return item.ProductId;
            }
        }
    }
    co_return std::string();
}

// The record is taken as a shared pointer by value, so it stays alive across the awaits even if
// the map replaces its entry meanwhile. It is dereferenced without a check and must not be null.
engine::Task<bool> NpcUnlockableServices::TryUnlockNpc(std::shared_ptr<const NpcBasicData> data,
                                                       bool isNewUser) {
    std::string productId;
    if (!isNewUser) {
        productId = co_await GetProductIdFromUnlockableId(UnlockableId(data->UnlockableId));
    }
    const EndpointResult<bool> result = co_await _npcUnlockEndpoint.TryUnlock(productId, data->UnlockableId);
    // Both the call's success flag and its answer have to be true before any local state changes.
    if (!result.IsSuccessful || !result.Result) {
        co_return false;
    }
    MirrorUnlock(*data, isNewUser);
    co_return true;
}

void NpcUnlockableServices::MirrorUnlock(const NpcBasicData& data, bool isNewUser) {
    // A companion already owned here was paid for by an earlier success (or never costs anything): the
    // backend charges an owned companion nothing, so neither does the local copy.
    if (!isNewUser && !IsNpcUnlocked(data)) {
        const int coins = GetRequirementAmount(CriteriaType::Coins, data.NpcUnlockableCriteria);
        const int diamonds = GetRequirementAmount(CriteriaType::Diamonds, data.NpcUnlockableCriteria);
        _currencyDataProvider.TryDeductCurrencyLocal(CurrencyType::Coins, coins, true);
        _currencyDataProvider.TryDeductCurrencyLocal(CurrencyType::Diamonds, diamonds, true);
    }
    _unlockedIdsProvider.TryUnlockLocal(UnlockableId(data.UnlockableId));
    // Stands outside the ownership test above, so a paying player's success is announced even when
    // nothing was deducted.
    if (!isNewUser) {
        _npcUnlockedEvent.Raise(this);
        _mixpanel.TrackEvent(NewNpcUnlockedEvent);
    }
}

} // namespace game
