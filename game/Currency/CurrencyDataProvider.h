#pragma once

#include "engine/events/Event.h"
#include "game/Currency/CurrencyType.h"
#include "game/UserData/InitDataProvider.h"

namespace game {

// The local copy of the player's two balances: taken from every player-data fetch, then changed by the
// local grants and payments that mirror what the backend does. Offsets are magnitudes: the sign a caller
// passes never changes the direction. Balances are computed in 64 bits and held within the range of int.
class CurrencyDataProvider {
public:
    using CurrencyEvent = engine::Event<engine::EmptyArgs, CurrencyDataProvider>;

    explicit CurrencyDataProvider(InitDataProvider& initDataProvider);

    // Subscribes to the player-data fetches.
    void OnInjected();

    // 0 until the first data fetch.
    int CoinsCount() const { return _coinsCount; }
    int DiamondsCount() const { return _diamondsCount; }

    // Adds |offset| to the balance (any other type changes nothing), raises CurrencyUpdatedEvent and answers
    // true in every case.
    bool TryAddCurrencyLocal(CurrencyType type, int offset);
    // Takes |offset| from the balance. Without force a balance below it answers false and changes nothing;
    // with force the balance may go below zero. Throws std::invalid_argument for another type.
    bool TryDeductCurrencyLocal(CurrencyType type, int offset, bool force);
    // The balance is at least `amount`, used as given; false for another type.
    bool CanAfford(CurrencyType type, int amount) const;

    // After the balances were taken from a data fetch (also one without a currency section).
    CurrencyEvent& CurrencyFetchedEvent() { return _currencyFetchedEvent; }
    // After every local change.
    CurrencyEvent& CurrencyUpdatedEvent() { return _currencyUpdatedEvent; }

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    int* Balance(CurrencyType type);

    InitDataProvider& _initDataProvider;
    int _coinsCount = 0;
    int _diamondsCount = 0;
    CurrencyEvent _currencyFetchedEvent;
    CurrencyEvent _currencyUpdatedEvent;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
