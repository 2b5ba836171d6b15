#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"
#include "game/UnlockableSystem/Decoration/DecorationCategory.h"
#include "game/UnlockableSystem/UnlockableId.h"
#include "game/WorldVisuals/Decorations/DecorationLocationData.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataChangedArgs.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataProvider.h"

#include <memory>
#include <string>

namespace engine::di {
class Container;
}

namespace game {

class DecorationEditController;
class DecorationLocationProvider;
class DecorationObject;
class IUnlockableLoader;

// One decoration slot of the room: it shows its record's decoration object, built from the catalogue
// item's template under the object centre, in the record's colour. It holds one catalogue reference to the
// object it shows and one to its colour.
//
// A change loads what it needs and is adopted only when it has all of it; a newer record cancels an
// unfinished change at its next wait. A change that ends before it is adopted (cancelled, a failed load,
// the slot destroyed) destroys the object it built and gives back every reference it took, and the slot
// keeps what it showed.
class DecorationLocation : public engine::scene::Component {
public:
    // Editor values.
    void SetDecorationLocationId(std::string id) { _decorationLocationId = std::move(id); }
    void SetDefaultDecoration(UnlockableId id) { _defaultDecoration = std::move(id); }
    void SetDecorationButtonSprite(engine::ui::SpriteHandle sprite) {
        _decorationButtonSprite = std::move(sprite);
    }
    void SetUiCenter(engine::scene::GameObject* center) { _uiCenter = center; }
    void SetDecorationCategory(game::DecorationCategory category) { _decorationCategory = category; }
    void SetDecorationObjectCenter(engine::scene::GameObject* center) { _decorationObjectCenter = center; }

    const std::string& GetDecorationLocationId() const { return _decorationLocationId; }
    const UnlockableId& GetDefaultDecoration() const { return _defaultDecoration; }
    const engine::ui::SpriteHandle& GetDecorationButtonSprite() const { return _decorationButtonSprite; }
    // Where the editor puts the slot's button; the slot's own object when none is set.
    engine::scene::GameObject& GetUiCenter() const;
    game::DecorationCategory GetDecorationCategory() const { return _decorationCategory; }
    engine::scene::GameObject* GetDecorationObjectCenter() const { return _decorationObjectCenter.Get(); }

    // What the slot shows now (None and nullptr before its first change is adopted).
    const UnlockableId& GetCurrentDecorationId() const { return _currentDecorationId; }
    const UnlockableId& GetCurrentColorId() const { return _currentColorId; }
    DecorationObject* GetCurrentDecorationObject() const { return _currentDecorationObject.Get(); }
    // A change is loading.
    bool IsChanging() const { return _changeSource != nullptr; }

    // Opens the slot in the decoration editor.
    void SelectedDecoration();

    // Starts showing the record (not awaited): cancels the change still running and runs a new one.
    void SetDecorationAsync(DecorationLocationData decorationLocationData);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    struct Change;

    static engine::Task<void> RunChange(engine::scene::Handle<DecorationLocation> self,
                                        std::shared_ptr<Change> change);
    static engine::Task<void> SetDecorationAsyncSafe(engine::scene::Handle<DecorationLocation> self,
                                                     std::shared_ptr<Change> change);
    void Adopt(Change& change);
    void ShowCurrentRecord();
    void OnDecorationDataLoaded(DecorationLocationDataProvider* sender, const engine::EmptyArgs& args);
    void OnLocationDataChanged(DecorationLocationDataProvider* sender,
                               const DecorationLocationDataChangedArgs& args);

    std::string _decorationLocationId;
    UnlockableId _defaultDecoration = UnlockableId::None;
    engine::ui::SpriteHandle _decorationButtonSprite;
    engine::scene::Handle<engine::scene::GameObject> _uiCenter;
    game::DecorationCategory _decorationCategory = game::DecorationCategory::Chair;
    engine::scene::Handle<engine::scene::GameObject> _decorationObjectCenter;

    engine::scene::Handle<DecorationObject> _currentDecorationObject;
    UnlockableId _currentDecorationId = UnlockableId::None;
    UnlockableId _currentColorId = UnlockableId::None;
    std::shared_ptr<engine::CancellationTokenSource> _changeSource;

    engine::di::Container* _container = nullptr;
    IUnlockableLoader* _unlockableLoader = nullptr;
    DecorationLocationProvider* _decorationLocationProvider = nullptr;
    DecorationLocationDataProvider* _decorationLocationDataProvider = nullptr;
    DecorationEditController* _decorationEditController = nullptr;
    DecorationLocationDataProvider::DataLoadedEvent::ScopedConnection _dataLoaded;
    DecorationLocationDataProvider::DataChangedEvent::ScopedConnection _dataChanged;
};

} // namespace game
