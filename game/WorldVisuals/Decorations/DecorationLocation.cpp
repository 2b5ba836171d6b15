/*
 * Carries a slot from a record to a visible object by way of a coroutine that may outlive the
 * slot. The data events and OnInjected lead to SetDecorationAsync, which wraps the record in a
 * Change and starts RunChange; that awaits SetDecorationAsyncSafe, which loads, builds and
 * colours, and then Adopt swaps the result in. The cancellation source in _changeSource is both
 * the stop signal and the mark of which change is the latest. New references are taken before the
 * old ones are returned, so what is on show stays loaded until it is replaced.
 */
#include "game/WorldVisuals/Decorations/DecorationLocation.h"

#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/UI/Decorations/DecorationEditController.h"
#include "game/UnlockableSystem/Decoration/DecorationColorUnlockable.h"
#include "game/UnlockableSystem/Decoration/DecorationUnlockable.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"
#include "game/WorldVisuals/Decorations/DecorationObject.h"

#include <exception>
#include <stdexcept>

namespace game {

// One change of the shown record, and what it has taken so far.
struct DecorationLocation::Change {
    DecorationLocationData Record;
    std::shared_ptr<engine::CancellationTokenSource> Source;
    // Copied from the slot, so that GiveBack can return references after the slot itself is gone.
    IUnlockableLoader* Loader = nullptr;
    engine::di::Container* Container = nullptr;

    // Catalogue references taken (None when not taken).
    UnlockableId LoadedObjectId = UnlockableId::None;
    UnlockableId LoadedColorId = UnlockableId::None;
    // The object built for this change, inactive until the change is adopted.
    engine::scene::Handle<engine::scene::GameObject> BuiltObject;
    engine::scene::Handle<DecorationObject> Object;
    bool KeepsCurrentObject = false;

    // Undoes everything the change took: it ends without being adopted.
    void GiveBack() {
        // Empty when the change kept the current object, so the object on show is not destroyed
        // here. A built one is destroyed before the references behind it are returned.
        if (engine::scene::GameObject* built = BuiltObject.Get()) {
            built->GetScene().Destroy(*built);
        }
        BuiltObject.Reset();
        Object.Reset();
        if (LoadedColorId.IsValid()) {
            Loader->UnloadUnlockable(LoadedColorId);
            LoadedColorId = UnlockableId::None;
        }
        if (LoadedObjectId.IsValid()) {
            Loader->UnloadUnlockable(LoadedObjectId);
            LoadedObjectId = UnlockableId::None;
        }
    }
};

namespace {

// The slot after a wait: a cancelled change, or one whose slot is gone, goes no further.
DecorationLocation& Resumed(const engine::scene::Handle<DecorationLocation>& self,
                            const engine::CancellationToken& token) {
    // Looked up again after each wait, because the slot can be destroyed or a newer record can
    // arrive while the coroutine is suspended; a pointer from before the wait must not be used.
    DecorationLocation* location = self.Get();
    if (!location || token.IsCancellationRequested()) {
        throw engine::OperationCanceledException();
    }
    return *location;
}

} // namespace

engine::scene::GameObject& DecorationLocation::GetUiCenter() const {
    engine::scene::GameObject* center = _uiCenter.Get();
    return center ? *center : GetGameObject();
}

void DecorationLocation::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
    _decorationLocationProvider = injector.Resolve<DecorationLocationProvider>();
    _decorationLocationDataProvider = injector.Resolve<DecorationLocationDataProvider>();
    _decorationEditController = injector.Resolve<DecorationEditController>();
}

void DecorationLocation::OnInjected() {
    _decorationLocationProvider->RegisterDecorationLocation(*this);
    // Every fetch brings the slot's record again (also one after a slot made once the data had loaded).
    _dataLoaded = _decorationLocationDataProvider->DecorationDataLoaded().Subscribe(
        this, &DecorationLocation::OnDecorationDataLoaded);
    _dataChanged = _decorationLocationDataProvider->LocationDataChangedEvent().Subscribe(
        this, &DecorationLocation::OnLocationDataChanged);
    // Data that loaded before the subscription is shown at once; otherwise the first record comes
    // with an event.
    if (_decorationLocationDataProvider->IsDecorationDataLoaded()) {
        ShowCurrentRecord();
    }
}

void DecorationLocation::OnDestroy() {
    _dataLoaded = {};
    _dataChanged = {};
    // A change still loading is cancelled and gives back its own references; the code below
    // returns only what was adopted.
    if (_changeSource) {
        _changeSource->Cancel();
        _changeSource.reset();
    }
    if (_decorationLocationProvider) {
        _decorationLocationProvider->UnregisterDecorationLocation(*this);
    }
    if (DecorationObject* shown = _currentDecorationObject.Get()) {
        GetScene().Destroy(shown->GetGameObject());
    }
    if (_unlockableLoader) {
        _unlockableLoader->UnloadUnlockable(_currentColorId);
        _unlockableLoader->UnloadUnlockable(_currentDecorationId);
    }
    _currentDecorationObject.Reset();
    _currentDecorationId = UnlockableId::None;
    _currentColorId = UnlockableId::None;
}

void DecorationLocation::SelectedDecoration() {
    _decorationEditController->DecorationLocationSelected(_decorationLocationId);
}

void DecorationLocation::OnDecorationDataLoaded(DecorationLocationDataProvider* /*sender*/,
                                                const engine::EmptyArgs& /*args*/) {
    ShowCurrentRecord();
}

void DecorationLocation::OnLocationDataChanged(DecorationLocationDataProvider* /*sender*/,
                                               const DecorationLocationDataChangedArgs& args) {
    if (!_decorationLocationId.empty() && args.DecorationLocationId == _decorationLocationId) {
        SetDecorationAsync(args.DecorationLocationData);
    }
}

void DecorationLocation::ShowCurrentRecord() {
    if (!_decorationLocationId.empty()) {
        SetDecorationAsync(_decorationLocationDataProvider->GetLocationData(_decorationLocationId));
    }
}

void DecorationLocation::SetDecorationAsync(DecorationLocationData decorationLocationData) {
    if (_changeSource) {
        _changeSource->Cancel();
        _changeSource.reset();
    }
    auto change = std::make_shared<Change>();
    change->Record = std::move(decorationLocationData);
    change->Source = std::make_shared<engine::CancellationTokenSource>();
    change->Loader = _unlockableLoader;
    change->Container = _container;
    // Set before the run starts, because RunChange compares it with its own change's source when
    // it ends.
    _changeSource = change->Source;
    RunChange(engine::scene::Handle<DecorationLocation>(this), std::move(change)).Forget();
}

// Static and given a handle, not this: the parameters are copied into the coroutine's frame, so it
// can go on after the slot is destroyed and find that out through the handle.
engine::Task<void> DecorationLocation::RunChange(engine::scene::Handle<DecorationLocation> self,
                                                 std::shared_ptr<Change> change) {
    std::exception_ptr failure;
    try {
        engine::Task<void> run = SetDecorationAsyncSafe(self, change);
        co_await run;
    } catch (const engine::OperationCanceledException&) {
        // A newer record replaced this change (or the slot or the scene ended): nothing of it is left.
        throw;
    } catch (...) {
        // Kept for the log below and not thrown on: a failed load leaves the slot as it was and
        // shows up only as an error line.
        failure = std::current_exception();
    }
    // Only the latest change may clear the field. If change 1 was replaced by change 2, the field
    // holds the source of 2, and clearing it when 1 ends would make IsChanging false and leave 2
    // out of reach of a later cancel.
    if (DecorationLocation* location = self.Get(); location && location->_changeSource == change->Source) {
        location->_changeSource.reset();
    }
    if (failure) {
        engine::Log::Error("Could not show the decoration `{0}` in the colour `{1}` in the slot `{2}`: {3}",
                           change->Record.DecorationObjectId, change->Record.DecorationColorId,
                           self ? self->_decorationLocationId : std::string(),
                           engine::DescribeException(failure));
    }
}

engine::Task<void> DecorationLocation::SetDecorationAsyncSafe(engine::scene::Handle<DecorationLocation> self,
                                                              std::shared_ptr<Change> change) {
    const engine::CancellationToken token = change->Source->Token();
    const UnlockableId objectId(change->Record.DecorationObjectId);
    const UnlockableId colorId(change->Record.DecorationColorId);
    try {
        DecorationLocation* location = &Resumed(self, token);
        // IsAlive matters as well as the id: if the shown object was destroyed from elsewhere, the
        // same id is loaded and built again.
        change->KeepsCurrentObject =
            location->_currentDecorationObject.IsAlive() && objectId == location->_currentDecorationId;
        if (change->KeepsCurrentObject) {
            change->Object = location->_currentDecorationObject;
        } else {
            engine::Task<std::shared_ptr<DecorationUnlockable>> load =
                change->Loader->LoadUnlockable<DecorationUnlockable>(objectId, token);
            std::shared_ptr<DecorationUnlockable> decoration = co_await load;
            // Noted before Resumed can throw: the load has already taken the reference, and
            // GiveBack returns only what is noted in the change.
            change->LoadedObjectId = objectId;
            location = &Resumed(self, token);
            engine::scene::GameObject& built = change->Container->InstantiateTemplate(
                decoration->DecorationObjectPrefab, location->GetDecorationObjectCenter(), false);
            change->BuiltObject = &built;
            change->Object = built.GetComponent<DecorationObject>();
            if (!change->Object) {
                throw std::logic_error(
                    engine::Format("The template `{0}` of the decoration `{1}` has no DecorationObject",
                                   decoration->DecorationObjectPrefab, objectId.ToString()));
            }
        }

        // A new object needs its colour applied even when the colour id is unchanged. With chair1
        // shown in red, a record of chair1 in blue loads only blue, chair2 in red loads both, and
        // chair1 in red loads nothing.
        const bool keepsColor = change->KeepsCurrentObject && location->_currentColorId.IsValid() &&
                                colorId == location->_currentColorId;
        if (colorId.IsValid() && !keepsColor) {
            engine::Task<std::shared_ptr<DecorationColorUnlockable>> load =
                change->Loader->LoadUnlockable<DecorationColorUnlockable>(colorId, token);
            std::shared_ptr<DecorationColorUnlockable> color = co_await load;
            change->LoadedColorId = colorId;
            location = &Resumed(self, token);
            auto material = std::make_shared<engine::render::Material>(color->DecorationMaterial);
            material->SetColor(color->PreviewColor.GetColor());
            DecorationObject* object = change->Object.Get();
            // A kept object was not built by this change and may have been destroyed during the
            // colour's load.
            if (!object) {
                throw std::logic_error("The decoration object went away before its colour was applied");
            }
            object->SetMaterial(material);
        }
    } catch (...) {
        // Runs for cancellation as well as for failures, then passes the exception on so that
        // RunChange can tell the two apart.
        change->GiveBack();
        throw;
    }
    Resumed(self, token).Adopt(*change);
}

void DecorationLocation::Adopt(Change& change) {
    const UnlockableId objectId(change.Record.DecorationObjectId);
    const UnlockableId colorId(change.Record.DecorationColorId);
    if (!change.KeepsCurrentObject) {
        if (DecorationObject* previous = _currentDecorationObject.Get()) {
            GetScene().Destroy(previous->GetGameObject());
        }
        // Needs the old id, so it has to come before _currentDecorationId is overwritten. When the
        // same id was rebuilt, the change took a second reference, and this brings the two back to
        // one.
        _unlockableLoader->UnloadUnlockable(_currentDecorationId);
    }
    // The colour shown before goes back when another one (or none) replaces it, and when the same one was
    // loaded again for a new object: the slot keeps one reference to its colour.
    if (!(colorId == _currentColorId) || change.LoadedColorId.IsValid()) {
        // For example, red staying on a kept object loaded nothing, so nothing is returned; red on
        // a new object was loaded again, making 2 references, and one goes back; red giving way to
        // blue returns the one held for red.
        _unlockableLoader->UnloadUnlockable(_currentColorId);
    }
    _currentDecorationId = objectId;
    _currentColorId = colorId;
    _currentDecorationObject = change.Object;
    if (DecorationObject* object = _currentDecorationObject.Get()) {
        // The built object was inactive until now, so it appears only with its colour already
        // applied.
        object->GetGameObject().SetActive(true);
    }
    // Adopted: nothing is given back any more.
    change.BuiltObject.Reset();
    change.LoadedObjectId = UnlockableId::None;
    change.LoadedColorId = UnlockableId::None;
}

} // namespace game
