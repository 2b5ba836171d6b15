#pragma once

#include "game/Currency/CurrencyDataProvider.h"

namespace game {

class UiControlServices;

// Invites the player to meet a new companion once per run: when a local balance change brings the
// diamonds to 20 or more after a data fetch that found fewer. Every fetch evaluates the flag again.
class NewCharacterPopupListener {
public:
    static constexpr int DiamondCostCount = 20;

    NewCharacterPopupListener(CurrencyDataProvider& currencyDataProvider,
                              UiControlServices& uiControlServices);

    // Subscribes to the balance fetches and changes.
    void OnInjected();

    bool HasSeenPopup() const { return _hasSeenPopup; }

private:
    void OnCurrencyFetched(CurrencyDataProvider* sender, const engine::EmptyArgs& args);
    void OnCurrencyUpdated(CurrencyDataProvider* sender, const engine::EmptyArgs& args);

    CurrencyDataProvider& _currencyDataProvider;
    UiControlServices& _uiControlServices;
    bool _hasSeenPopup = false;
    CurrencyDataProvider::CurrencyEvent::ScopedConnection _currencyFetched;
    CurrencyDataProvider::CurrencyEvent::ScopedConnection _currencyUpdated;
};

} // namespace game
