/*
 * Watches the diamond balance and opens the NewCharacter overlay when it reaches the threshold. A
 * fetch only sets the flag, while an update can show the overlay. Nothing happens before
 * OnInjected makes the two subscriptions.
 */
#include "game/UI/Popups/NewCharacterPopupListener.h"

#include "game/UIControl/UiControlServices.h"

namespace game {

NewCharacterPopupListener::NewCharacterPopupListener(CurrencyDataProvider& currencyDataProvider,
                                                     UiControlServices& uiControlServices)
    : _currencyDataProvider(currencyDataProvider), _uiControlServices(uiControlServices) {}

void NewCharacterPopupListener::OnInjected() {
    _currencyFetched = _currencyDataProvider.CurrencyFetchedEvent().Subscribe(
        this, &NewCharacterPopupListener::OnCurrencyFetched);
    _currencyUpdated = _currencyDataProvider.CurrencyUpdatedEvent().Subscribe(
        this, &NewCharacterPopupListener::OnCurrencyUpdated);
}

void NewCharacterPopupListener::OnCurrencyFetched(CurrencyDataProvider* /*sender*/,
                                                  const engine::EmptyArgs& /*args*/) {
    // A fetched balance of 25 counts as seen, so later updates stay silent; a fetched 12 clears
    // the flag, and an update to 20 then opens the overlay.
    _hasSeenPopup = _currencyDataProvider.DiamondsCount() >= DiamondCostCount;
}

void NewCharacterPopupListener::OnCurrencyUpdated(CurrencyDataProvider* /*sender*/,
                                                  const engine::EmptyArgs& /*args*/) {
    if (_hasSeenPopup || _currencyDataProvider.DiamondsCount() < DiamondCostCount) {
        return;
    }
    // Set before the call, so an update raised while the overlay opens cannot show it twice.
    _hasSeenPopup = true;
    _uiControlServices.ShowUiOverlayObjectView(UiOverlayElementType::NewCharacter, 1, UiTransitionType::None);
}

} // namespace game
