#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Shop/ShopProductType.h"
#include "game/UI/Decorations/DecorationEditLocationView.h"
#include "game/UI/Decorations/NewDecorationSelectedEventArgs.h"

#include <string>

namespace game {

class DecorationChoicesProvider;
class DecorationEditController;
class DecorationEditSelectionView;
class DecorationLocationProvider;
class DecorationLocationServices;
class GameScreenController;

// The decoration editor's root view. It shows either the slot buttons or one open slot, with the
// save/discard buttons while changes are pending, a prompt when the player leaves with unsaved changes,
// a confirmation before discarding, and a pop-up (leading to the shop) for a slot with nothing to choose.
class DecorationEditViewController : public engine::scene::Component {
public:
    struct Parts {
        DecorationEditSelectionView* SelectionView = nullptr;
        DecorationEditLocationView* LocationView = nullptr;
        // The prompt that unsaved changes exist.
        engine::scene::GameObject* ChangesExistView = nullptr;
        engine::scene::GameObject* ConfirmDiscardView = nullptr;
        engine::scene::GameObject* SaveDiscardButtonsView = nullptr;
        engine::scene::GameObject* NoItemPopupView = nullptr;
    };

    // Editor values.
    void SetParts(const Parts& parts);
    // The shop page the no-item pop-up leads to.
    void SetRedirectPage(ShopProductType page) { _redirectPage = page; }

    bool IsSelectionViewShown() const { return _isSelectionViewShown; }

    // The slot buttons; the save/discard buttons exactly when changes are pending.
    void ShowDefault();
    // Opens the slot, unless the player owns nothing to choose there (no decoration of its kind, or one
    // with fewer than two colours): then the no-item pop-up shows.
    void ShowLocation(const std::string& decorationLocationId);
    // Back: from an open slot to the slot buttons (its changes stay pending); from the slot buttons out of
    // the editor, or to the unsaved-changes prompt while changes are pending.
    void GoBack();
    // Save or discard with the open slot's id (every pending slot at the slot buttons), then the slot
    // buttons; leaves the editor when `exitView`.
    void SaveChanges(bool exitView);
    void DiscardChanges(bool exitView);
    void ShowDiscardPopup();
    void CloseDiscardPopup();
    void CloseNoItemPopup();
    // Opens the shop on the redirect page.
    void ShopButtonPressed();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Leave();
    std::string CurrentLocationId() const;
    void OnNewDecorationsSelected(DecorationEditLocationView* sender,
                                  const NewDecorationSelectedEventArgs& args);

    engine::scene::Handle<DecorationEditSelectionView> _selectionView;
    engine::scene::Handle<DecorationEditLocationView> _locationView;
    engine::scene::Handle<engine::scene::GameObject> _changesExistView;
    engine::scene::Handle<engine::scene::GameObject> _confirmDiscardView;
    engine::scene::Handle<engine::scene::GameObject> _saveDiscardButtonsView;
    engine::scene::Handle<engine::scene::GameObject> _noItemPopupView;
    ShopProductType _redirectPage = ShopProductType::Decorations;
    bool _isSelectionViewShown = true;

    DecorationEditController* _decorationEditController = nullptr;
    DecorationLocationServices* _decorationLocationServices = nullptr;
    DecorationChoicesProvider* _decorationChoicesProvider = nullptr;
    DecorationLocationProvider* _decorationLocationProvider = nullptr;
    GameScreenController* _gameScreenController = nullptr;
    DecorationEditLocationView::SelectedEvent::ScopedConnection _newDecorationsSelected;
};

} // namespace game
