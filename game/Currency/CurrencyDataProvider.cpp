/*
 * Keeps two integer balances that a fetch overwrites and that local grants and payments adjust in
 * between. Balance picks the field for a currency type, and both local changes go through it and
 * through saturating arithmetic before they raise the update event. OnInjected has to run for
 * fetches to reach the balances.
 */
#include "game/Currency/CurrencyDataProvider.h"

#include "engine/text/Format.h"
#include "game/Utils/SaturatingMath.h"

#include <stdexcept>

namespace game {

CurrencyDataProvider::CurrencyDataProvider(InitDataProvider& initDataProvider)
    : _initDataProvider(initDataProvider) {}

void CurrencyDataProvider::OnInjected() {
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &CurrencyDataProvider::OnInitDataFetched);
}

bool CurrencyDataProvider::TryAddCurrencyLocal(CurrencyType type, int offset) {
    if (int* balance = Balance(type)) {
        *balance = SaturatingAdd(*balance, SaturatingMagnitude(offset));
    }
    _currencyUpdatedEvent.Raise(this);
    return true;
}

bool CurrencyDataProvider::TryDeductCurrencyLocal(CurrencyType type, int offset, bool force) {
    int* balance = Balance(type);
    if (!balance) {
        throw std::invalid_argument(
            engine::Format("Cannot deduct an unknown CurrencyType `{0}`", static_cast<int>(type)));
    }
    const int amount = SaturatingMagnitude(offset);
    // With a balance of 3 and an offset of 5, the call without force ends here, before any change
    // or event; with force the balance becomes -2.
    if (*balance < amount && !force) {
        return false;
    }
    *balance = SaturatingSubtract(*balance, amount);
    _currencyUpdatedEvent.Raise(this);
    return true;
}

bool CurrencyDataProvider::CanAfford(CurrencyType type, int amount) const {
    switch (type) {
    case CurrencyType::Coins:
        return _coinsCount >= amount;
    case CurrencyType::Diamonds:
        return _diamondsCount >= amount;
    }
    return false;
}

// Null stands for a value outside the two enumerators, which a cast from a number can produce. The
// add path skips it and the deduct path throws.
int* CurrencyDataProvider::Balance(CurrencyType type) {
    switch (type) {
    case CurrencyType::Coins:
        return &_coinsCount;
    case CurrencyType::Diamonds:
        return &_diamondsCount;
    }
    return nullptr;
}

void CurrencyDataProvider::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    const auto& initData = args.InitData();
    // Without player data or its currency section the previous balances stay instead of dropping
    // to 0.
    if (initData && initData->CurrencyData) {
        _coinsCount = initData->CurrencyData->Coins;
        _diamondsCount = initData->CurrencyData->Diamonds;
    }
    _currencyFetchedEvent.Raise(this);
}

} // namespace game
