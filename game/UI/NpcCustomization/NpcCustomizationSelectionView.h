#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/Unlockables/ExclusiveUnlockableBase.h"

#include <memory>

namespace game {

// One tile of the outfit screen: an owned item. It keeps one reference to the item's asset, given back
// when it shows another item or is destroyed. A tap raises CustomizationSelectedEvent with its item.
class NpcCustomizationSelectionView : public engine::scene::Component {
public:
    using SelectedEvent = engine::Event<UnlockableId, NpcCustomizationSelectionView>;

    // Authored: the button the tile is tapped through, the preview, the item's name and the selection ring.
    void SetParts(engine::ui::Button* button, engine::ui::Image* preview, engine::ui::Label* nameText,
                  engine::scene::GameObject* selectionRing);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

    // Shows the item (the asset's reference passes to the tile); the tile is named after the item's id.
    void Setup(std::shared_ptr<const ExclusiveUnlockableBase> asset, bool canBeDeSelected);
    // A tile that cannot be deselected shows its ring exactly when `id` is its own; a tile that can (a hat)
    // flips its ring when `id` is its own and hides it otherwise.
    void ToggleSelection(const UnlockableId& id);

    const UnlockableId& GetUnlockableId() const { return _unlockableId; }
    bool IsSelected() const;
    SelectedEvent& CustomizationSelectedEvent() { return _customizationSelectedEvent; }

private:
    void SetRing(bool shown);

    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<engine::ui::Image> _preview;
    engine::scene::Handle<engine::ui::Label> _nameText;
    engine::scene::Handle<engine::scene::GameObject> _selectionRing;

    IUnlockableLoader* _unlockableLoader = nullptr;
    UnlockableId _unlockableId = UnlockableId::None;
    bool _canBeDeSelected = false;
    SelectedEvent _customizationSelectedEvent;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
