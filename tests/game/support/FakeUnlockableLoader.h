/*
 * Keeps hand-registered catalogue records with their items and counts the references that loads
 * take and unloads give back. A test registers entries, then calls FinishLoading; category queries
 * throw until then. LoadUnlockableAsset looks up the item and answers at once, or parks the
 * request in one of two queues: _held, released by id through ReleaseLoad, or _pending, emptied in
 * order by ReleaseHeldLoads. A reference is counted when a load succeeds, so failed and cancelled
 * loads leave References unchanged.
 */
#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableNotFoundException.h"

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// A catalogue whose entries a test registers by hand. Loads answer at once from the registered items, or
// when the test releases them. After HoldLoads() each load is released by id and a cancellation ends it at
// once; after HoldLoads(true) ReleaseHeldLoads ends them in order, and a load whose cancellation was
// requested meanwhile then takes no reference and fails with OperationCanceledException, as the catalogue's
// loader does.
class FakeUnlockableLoader final : public game::IUnlockableLoader {
public:
    void HoldLoads() { _holding = true; }
    // Completes the oldest held load of `id`, taking its reference; false when none is held.
    bool ReleaseLoad(const std::string& id) {
        // A cancelled load completes its source but stays in the list, so such entries are dropped
        // first; otherwise the search could pick one, count a reference for it and report a
        // release that gave nobody an item.
        _held.remove_if([](const HeldLoad& load) { return load.Source.IsCompleted(); });
        const auto found =
            std::find_if(_held.begin(), _held.end(), [&](const HeldLoad& load) { return load.Id == id; });
        if (found == _held.end()) {
            return false;
        }
        // The copy shares its state with the stored source, so the task can still be completed
        // after the entry is erased. Erasing first also means that code resumed by the result no
        // longer finds this load in the list.
        auto source = found->Source;
        _held.erase(found);
        ++References[id];
        source.TrySetResult(_items[id]);
        return true;
    }
    std::size_t HeldLoadCount() const {
        // A load in _pending counts until ReleaseHeldLoads, even if its cancellation was
        // requested; one in _held stops counting once it is cancelled.
        return _pending.size() +
               static_cast<std::size_t>(std::count_if(_held.begin(), _held.end(), [](const HeldLoad& load) {
                   return !load.Source.IsCompleted();
               }));
    }
    // Later loads wait for ReleaseHeldLoads.
    void HoldLoads(bool hold) { _holdingInOrder = hold; }
    // Ends the loads held now, in the order they were asked for; loads asked for meanwhile stay held.
    void ReleaseHeldLoads() {
        // The queue is taken over before anything completes: a load asked for by code that a
        // result resumes then goes into the emptied _pending, not into the vector being walked.
        std::vector<PendingLoad> pending = std::move(_pending);
        _pending.clear();
        for (PendingLoad& load : pending) {
            if (load.Cancellation.IsCancellationRequested()) {
                load.Completion.SetException(std::make_exception_ptr(engine::OperationCanceledException()));
                continue;
            }
            ++References[load.Id];
            load.Completion.SetResult(load.Item);
        }
    }

    // Registers one entry (raising UnlockableRegisteredEvent), with an authored item for loads.
    void Register(std::shared_ptr<game::UnlockableBasicData> record,
                  std::shared_ptr<game::UnlockableBase> item = nullptr) {
        // The entry is stored before the event is raised, so a handler already finds it in
        // GetAllUnlockables. Registering an id twice replaces its item but keeps both records, and
        // GetUnlockableCategory then gives the category of the first.
        _order.push_back(record);
        _items[record->UnlockableId] = std::move(item);
        _registered.Raise(this, game::UnlockableRegisteredArgs{record});
    }
    void Register(const std::string& id, game::UnlockableCategory category, bool availableByDefault = false) {
        auto record = std::make_shared<game::UnlockableBasicData>();
        record->UnlockableId = id;
        record->UnlockableCategory = category;
        record->AvailableByDefault = availableByDefault;
        // No item is given, so the entry is listed but loading it fails with
        // UnlockableNotFoundException.
        Register(record);
    }
    void RegisterNpc(const std::string& id, const std::string& npcId, bool availableByDefault = false) {
        auto record = std::make_shared<game::NpcBasicData>();
        record->UnlockableId = id;
        record->UnlockableCategory = game::UnlockableCategory::Npc;
        record->AvailableByDefault = availableByDefault;
        record->NpcId = npcId;
        Register(record);
    }
    // Ends registration and raises UnlockablesLoadedEvent.
    void FinishLoading() {
        // Set before the event, because a handler may ask for categories, which throws while this
        // is false.
        _loaded = true;
        _loadedEvent.Raise(this);
    }

    RegisteredEvent& UnlockableRegisteredEvent() override { return _registered; }
    LoadedEvent& UnlockablesLoadedEvent() override { return _loadedEvent; }
    // None is ignored, as by the catalogue's loader.
    void UnloadUnlockable(const game::UnlockableId& id) override {
        if (id.IsValid()) {
            // The count goes below zero when more is given back than was taken: one load and two
            // unloads leave -1.
            --References[id.ToString()];
        }
    }
    game::UnlockableCategory GetUnlockableCategory(const game::UnlockableId& id) const override {
        RequireLoaded();
        for (const auto& record : _order) {
            if (id.Equals(record->UnlockableId)) {
                return record->UnlockableCategory;
            }
        }
        return game::UnlockableCategory::None;
    }
    bool IsValidUnlockableId(const game::UnlockableId& id) const override {
        return GetUnlockableCategory(id) != game::UnlockableCategory::None;
    }
    std::vector<game::UnlockableId>
    GetAllUnlockablesInCategory(game::UnlockableCategory category) const override {
        RequireLoaded();
        std::vector<game::UnlockableId> ids;
        for (const auto& record : _order) {
            if (record->UnlockableCategory == category) {
                ids.emplace_back(record->UnlockableId);
            }
        }
        return ids;
    }
    // Works before FinishLoading too, unlike the category queries, and lists the ids in
    // registration order.
    std::vector<game::UnlockableId> GetAllUnlockables() const override {
        std::vector<game::UnlockableId> ids;
        for (const auto& record : _order) {
            ids.emplace_back(record->UnlockableId);
        }
        return ids;
    }
    bool IsUnlockablesLoaded() const override { return _loaded; }

    // Loads taken minus references given back, by id.
    std::map<std::string, int> References;

protected:
    engine::Task<std::shared_ptr<game::UnlockableBase>>
    LoadUnlockableAsset(game::UnlockableId id, engine::CancellationToken cancellation,
                        UnlockableKind) override {
        const auto found = _items.find(id.ToString());
        // Checked before the hold modes, so an unknown id or an entry without an item fails at
        // once, even while loads are held.
        if (found == _items.end() || !found->second) {
            return engine::Task<std::shared_ptr<game::UnlockableBase>>::FromException(
                std::make_exception_ptr(game::UnlockableNotFoundException("no item " + id.ToString())));
        }
        // When both hold modes are on, this one wins and the load goes to _held.
        if (_holding) {
            return Hold(id.ToString(), cancellation);
        }
        if (_holdingInOrder) {
            // The item is fixed at the time of the request, whereas ReleaseLoad reads _items at
            // the time of the release.
            _pending.push_back(PendingLoad{id.ToString(), found->second, std::move(cancellation), {}});
            return _pending.back().Completion.GetTask();
        }
        ++References[id.ToString()];
        return engine::Task<std::shared_ptr<game::UnlockableBase>>::FromResult(found->second);
    }

private:
    struct HeldLoad {
        std::string Id;
        engine::TaskCompletionSource<std::shared_ptr<game::UnlockableBase>> Source;
        engine::CancellationRegistration Registration;
    };
    struct PendingLoad {
        std::string Id;
        std::shared_ptr<game::UnlockableBase> Item;
        engine::CancellationToken Cancellation;
        engine::TaskCompletionSource<std::shared_ptr<game::UnlockableBase>> Completion;
    };

    engine::Task<std::shared_ptr<game::UnlockableBase>> Hold(const std::string& id,
                                                             const engine::CancellationToken& cancellation) {
        engine::TaskCompletionSource<std::shared_ptr<game::UnlockableBase>> source;
        if (cancellation.IsCancellationRequested()) {
            source.TrySetCanceled();
            return source.GetTask();
        }
        HeldLoad& load = _held.emplace_back(HeldLoad{id, source, {}});
        // The callback has its own copy of source and leaves the list alone; HeldLoadCount skips
        // the completed entry and the next ReleaseLoad removes it. The registration is stored with
        // the entry so that it lasts as long as the entry does.
        load.Registration = cancellation.Register([source]() mutable { source.TrySetCanceled(); });
        return source.GetTask();
    }

    void RequireLoaded() const {
        if (!_loaded) {
            throw std::logic_error("The catalogue is still loading");
        }
    }

    std::vector<std::shared_ptr<game::UnlockableBasicData>> _order;
    std::map<std::string, std::shared_ptr<game::UnlockableBase>> _items;
    bool _loaded = false;
    bool _holding = false;
    std::list<HeldLoad> _held;
    bool _holdingInOrder = false;
    std::vector<PendingLoad> _pending;
    RegisteredEvent _registered;
    LoadedEvent _loadedEvent;
};

} // namespace testsupport
