/*
 * Switches the editor between its slot buttons and one open slot, and lays the popups over them.
 * ShowDefault and ShowLocation keep _isSelectionViewShown in step with what is visible, and GoBack
 * reads it to choose between closing the slot, warning about changes and leaving. Edits in the
 * open slot arrive as events that show or hide the save and discard buttons.
 */
#include "game/UI/Decorations/DecorationEditViewController.h"

#include "engine/di/Container.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/Screens/ShopGameScreen.h"
#include "game/UI/Decorations/DecorationEditController.h"
#include "game/UI/Decorations/DecorationEditSelectionView.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/WorldVisuals/Decorations/DecorationChoicesProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationServices.h"

namespace game {

namespace {

const char* PageName(ShopProductType type) {
    switch (type) {
    case ShopProductType::Cosmetics:
        return "Cosmetics";
    case ShopProductType::Item:
        return "Item";
    case ShopProductType::Npc:
        return "Npc";
    case ShopProductType::Decorations:
        return "Decorations";
    case ShopProductType::AdRewards:
        return "AdRewards";
    }
    // Reached only by a value outside the listed kinds. Without a default label, a compiler can
    // warn when a new kind has no case.
    return "Decorations";
}

} // namespace

void DecorationEditViewController::SetParts(const Parts& parts) {
    _selectionView = parts.SelectionView;
    _locationView = parts.LocationView;
    _changesExistView = parts.ChangesExistView;
    _confirmDiscardView = parts.ConfirmDiscardView;
    _saveDiscardButtonsView = parts.SaveDiscardButtonsView;
    _noItemPopupView = parts.NoItemPopupView;
}

void DecorationEditViewController::Inject(engine::di::Injector& injector) {
    _decorationEditController = injector.Resolve<DecorationEditController>();
    _decorationLocationServices = injector.Resolve<DecorationLocationServices>();
    _decorationChoicesProvider = injector.Resolve<DecorationChoicesProvider>();
    _decorationLocationProvider = injector.Resolve<DecorationLocationProvider>();
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void DecorationEditViewController::OnInjected() {
    _decorationEditController->RegisterViewController(*this);
}

// Paired with OnDisable, so edits are heard only while this component is enabled. The location
// view has to be set by then, or no subscription is made.
void DecorationEditViewController::OnEnable() {
    if (DecorationEditLocationView* location = _locationView.Get()) {
        _newDecorationsSelected = location->NewDecorationsSelectedEvent().Subscribe(
            this, &DecorationEditViewController::OnNewDecorationsSelected);
    }
}

void DecorationEditViewController::OnDisable() {
    _newDecorationsSelected = {};
}

void DecorationEditViewController::OnNewDecorationsSelected(DecorationEditLocationView* /*sender*/,
                                                            const NewDecorationSelectedEventArgs& args) {
    // Works both ways: stepping back to the starting decoration with nothing else pending sends
    // false and hides the buttons again.
    SetActive(_saveDiscardButtonsView, args.IsNewDeco);
}

// Returns a copy, which stays valid after the panel's Hide clears its own string. Empty when the
// panel is gone or no slot is open.
std::string DecorationEditViewController::CurrentLocationId() const {
    const DecorationEditLocationView* location = _locationView.Get();
    return location ? location->GetCurrentDecorationLocationId() : std::string();
}

// Closing the panel clears the open slot's id, so work that needs the id has to be done before
// this call.
void DecorationEditViewController::ShowDefault() {
    _isSelectionViewShown = true;
    if (DecorationEditSelectionView* selection = _selectionView.Get()) {
        selection->Show();
    }
    if (DecorationEditLocationView* location = _locationView.Get()) {
        location->Hide();
    }
    SetActive(_changesExistView, false);
    SetActive(_confirmDiscardView, false);
    SetActive(_noItemPopupView, false);
    // Changes can still be pending after a slot closes, so the services are asked instead of
    // simply hiding the buttons.
    SetActive(_saveDiscardButtonsView, _decorationLocationServices->DoDecorationDataChangesExist());
}

void DecorationEditViewController::ShowLocation(const std::string& decorationLocationId) {
    const DecorationLocation* slot = _decorationLocationProvider->GetDecorationLocation(decorationLocationId);
    const std::vector<UnlockableId> choices =
        slot ? _decorationChoicesProvider->GetDecorationCategoryChoices(slot->GetDecorationCategory())
             : std::vector<UnlockableId>();
    // A slot opens only if there is something to choose: two or more decorations, or a single one
    // with at least two colours. One decoration in one colour brings up the popup, and the view
    // behind it stays as it was.
    if (choices.empty() ||
        (choices.size() == 1 &&
         _decorationChoicesProvider->GetDecorationColorChoices(choices.front()).size() < 2)) {
        SetActive(_noItemPopupView, true);
        return;
    }
    _isSelectionViewShown = false;
    if (DecorationEditSelectionView* selection = _selectionView.Get()) {
        selection->Hide();
    }
    if (DecorationEditLocationView* location = _locationView.Get()) {
        location->Show(decorationLocationId);
    }
    // The save and discard buttons are left alone here; they keep their state until the panel
    // raises its next event.
    SetActive(_changesExistView, false);
    SetActive(_confirmDiscardView, false);
}

void DecorationEditViewController::GoBack() {
    // An open slot closes without a question and its changes stay pending. The warning appears
    // only on going back from the slot buttons, so leaving with changes takes a further decision.
    if (!_isSelectionViewShown) {
        ShowDefault();
        return;
    }
    if (_decorationLocationServices->DoDecorationDataChangesExist()) {
        SetActive(_changesExistView, true);
        return;
    }
    Leave();
}

void DecorationEditViewController::Leave() {
    _gameScreenController->ShowGameScreen<MainMenuGameScreen>();
}

// Saves first, because ShowDefault clears the slot id and then sets the save and discard buttons
// by what is still pending. Leaving comes last, so the editor is already reset when the main menu
// is requested.
void DecorationEditViewController::SaveChanges(bool exitView) {
    _decorationLocationServices->SaveLocationChanges(CurrentLocationId());
    ShowDefault();
    if (exitView) {
        Leave();
    }
}

// Keeps the order of SaveChanges for the same reason: the id is read and the changes dropped
// before ShowDefault resets the view.
void DecorationEditViewController::DiscardChanges(bool exitView) {
    _decorationLocationServices->DiscardLocationChanges(CurrentLocationId());
    ShowDefault();
    if (exitView) {
        Leave();
    }
}

// Only asks the question; the changes stay until DiscardChanges is called, and CloseDiscardPopup
// keeps them.
void DecorationEditViewController::ShowDiscardPopup() {
    SetActive(_confirmDiscardView, true);
}

void DecorationEditViewController::CloseDiscardPopup() {
    SetActive(_confirmDiscardView, false);
}

// ShowLocation left the view unchanged when it showed this popup, so there is nothing else to
// restore.
void DecorationEditViewController::CloseNoItemPopup() {
    SetActive(_noItemPopupView, false);
}

// The shop receives its page by name, so a _redirectPage of Item asks for the page "Item". Pending
// changes are neither checked nor saved here, unlike in GoBack.
void DecorationEditViewController::ShopButtonPressed() {
    _gameScreenController->ShowGameScreen<ShopGameScreen>(
        UiObjectViewArgs(UiElementType::Shop, PageName(_redirectPage)));
}

} // namespace game
