/*
 * Ties a tile to one item id and hands that id out when the tile is tapped. Setup stores the id
 * and with it takes over one loader reference, which the next Setup or OnDestroy gives back. The
 * ring object's active flag is itself the selection state. A tap moves no ring here: it only
 * raises the event, and the ring follows when ToggleSelection is called.
 */
#include "game/UI/NpcCustomization/NpcCustomizationSelectionView.h"

#include "engine/di/Container.h"
#include "game/UI/Helpers/SpriteNames.h"

namespace game {

void NpcCustomizationSelectionView::SetParts(engine::ui::Button* button, engine::ui::Image* preview,
                                             engine::ui::Label* nameText,
                                             engine::scene::GameObject* selectionRing) {
    _button = button;
    _preview = preview;
    _nameText = nameText;
    _selectionRing = selectionRing;
}

void NpcCustomizationSelectionView::Inject(engine::di::Injector& injector) {
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
}

void NpcCustomizationSelectionView::OnInjected() {
    SetRing(false);
    if (engine::ui::Button* button = _button.Get()) {
        _clicked = button->Clicked().Subscribe([this](engine::ui::Button*, const engine::EmptyArgs&) {
            _customizationSelectedEvent.Raise(this, _unlockableId);
        });
    }
}

void NpcCustomizationSelectionView::OnDestroy() {
    _clicked.Disconnect();
    if (_unlockableId.IsValid()) {
        _unlockableLoader->UnloadUnlockable(_unlockableId);
    }
    _unlockableId = UnlockableId::None;
}

void NpcCustomizationSelectionView::Setup(std::shared_ptr<const ExclusiveUnlockableBase> asset,
                                          bool canBeDeSelected) {
    // The old reference goes back before the id is overwritten, since the id is the tile's only
    // record of it.
    if (_unlockableId.IsValid()) {
        _unlockableLoader->UnloadUnlockable(_unlockableId);
    }
    _unlockableId = asset ? asset->UnlockableId() : UnlockableId::None;
    _canBeDeSelected = canBeDeSelected;
    if (!asset) {
        return;
    }
    GetGameObject().SetName(_unlockableId.ToString());
    if (engine::ui::Image* preview = _preview.Get(); preview && !asset->PreviewSprite.empty()) {
        preview->SetSprite(SpriteFromName(asset->PreviewSprite));
    }
    if (engine::ui::Label* name = _nameText.Get()) {
        name->SetText(asset->UnlockableName);
    }
}

void NpcCustomizationSelectionView::ToggleSelection(const UnlockableId& id) {
    // Without the validity test, an empty tile would match an equally empty id and show its ring.
    const bool own = id.IsValid() && id == _unlockableId;
    if (!_canBeDeSelected) {
        SetRing(own);
    } else {
        // A second tap on the ringed tile makes both own and IsSelected() true, so the ring goes
        // off.
        SetRing(own && !IsSelected());
    }
}

bool NpcCustomizationSelectionView::IsSelected() const {
    engine::scene::GameObject* ring = _selectionRing.Get();
    return ring && ring->IsActiveSelf();
}

void NpcCustomizationSelectionView::SetRing(bool shown) {
    if (engine::scene::GameObject* ring = _selectionRing.Get()) {
        ring->SetActive(shown);
    }
}

} // namespace game
