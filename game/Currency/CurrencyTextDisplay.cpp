/*
 * Mirrors the provider's balances into two labels through one Refresh, which reads both values
 * anew whichever event called it. Inject must come before OnInjected, which uses the provider at
 * once, and SetLabels must come earlier still for the first refresh to be seen.
 */
#include "game/Currency/CurrencyTextDisplay.h"

#include "engine/di/Container.h"

#include <string>

namespace game {

void CurrencyTextDisplay::SetLabels(engine::ui::Label* coinsText, engine::ui::Label* diamondsText) {
    _coinsText = coinsText;
    _diamondsText = diamondsText;
}

void CurrencyTextDisplay::Inject(engine::di::Injector& injector) {
    _currencyDataProvider = injector.Resolve<CurrencyDataProvider>();
}

void CurrencyTextDisplay::OnInjected() {
    const auto refresh = [this](CurrencyDataProvider*, const engine::EmptyArgs&) {
        Refresh();
    };
    _currencyUpdated = _currencyDataProvider->CurrencyUpdatedEvent().Subscribe(this, refresh);
    _currencyFetched = _currencyDataProvider->CurrencyFetchedEvent().Subscribe(this, refresh);
    // The events report only later changes, so balances fetched before this point need a first
    // draw here.
    Refresh();
}

void CurrencyTextDisplay::OnDestroy() {
    _currencyUpdated.Disconnect();
    _currencyFetched.Disconnect();
}

void CurrencyTextDisplay::Refresh() {
    // Each label is checked by itself, so a missing one does not stop the other from updating.
    if (auto* label = _coinsText.Get()) {
        label->SetText(std::to_string(_currencyDataProvider->CoinsCount()));
    }
    if (auto* label = _diamondsText.Get()) {
        label->SetText(std::to_string(_currencyDataProvider->DiamondsCount()));
    }
}

} // namespace game
