#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableNotFoundException.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// A catalogue whose entries a test registers by hand. Loads answer at once from the registered items, or,
// while loads are held, when the test releases them: a held load whose cancellation was requested meanwhile
// then takes no reference and fails with OperationCanceledException, as the catalogue's loader does.
class FakeUnlockableLoader final : public game::IUnlockableLoader {
public:
    // Registers one entry (raising UnlockableRegisteredEvent), with an authored item for loads.
    void Register(std::shared_ptr<game::UnlockableBasicData> record,
                  std::shared_ptr<game::UnlockableBase> item = nullptr) {
        _order.push_back(record);
        _items[record->UnlockableId] = std::move(item);
        _registered.Raise(this, game::UnlockableRegisteredArgs{record});
    }
    void Register(const std::string& id, game::UnlockableCategory category, bool availableByDefault = false) {
        auto record = std::make_shared<game::UnlockableBasicData>();
        record->UnlockableId = id;
        record->UnlockableCategory = category;
        record->AvailableByDefault = availableByDefault;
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
        _loaded = true;
        _loadedEvent.Raise(this);
    }

    RegisteredEvent& UnlockableRegisteredEvent() override { return _registered; }
    LoadedEvent& UnlockablesLoadedEvent() override { return _loadedEvent; }
    // None is ignored, as by the catalogue's loader.
    void UnloadUnlockable(const game::UnlockableId& id) override {
        if (id.IsValid()) {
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

    // Later loads wait for ReleaseHeldLoads.
    void HoldLoads(bool hold) { _holdLoads = hold; }
    std::size_t HeldLoadCount() const { return _held.size(); }
    // Ends the loads held now, in the order they were asked for; loads asked for meanwhile stay held.
    void ReleaseHeldLoads() {
        std::vector<HeldLoad> held = std::move(_held);
        _held.clear();
        for (HeldLoad& load : held) {
            if (load.Cancellation.IsCancellationRequested()) {
                load.Completion.SetException(std::make_exception_ptr(engine::OperationCanceledException()));
                continue;
            }
            ++References[load.Id];
            load.Completion.SetResult(load.Item);
        }
    }

protected:
    engine::Task<std::shared_ptr<game::UnlockableBase>>
    LoadUnlockableAsset(game::UnlockableId id, engine::CancellationToken cancellation,
                        UnlockableKind) override {
        const auto found = _items.find(id.ToString());
        if (found == _items.end() || !found->second) {
            return engine::Task<std::shared_ptr<game::UnlockableBase>>::FromException(
                std::make_exception_ptr(game::UnlockableNotFoundException("no item " + id.ToString())));
        }
        if (_holdLoads) {
            _held.push_back(HeldLoad{id.ToString(), found->second, std::move(cancellation), {}});
            return _held.back().Completion.GetTask();
        }
        ++References[id.ToString()];
        return engine::Task<std::shared_ptr<game::UnlockableBase>>::FromResult(found->second);
    }

private:
    struct HeldLoad {
        std::string Id;
        std::shared_ptr<game::UnlockableBase> Item;
        engine::CancellationToken Cancellation;
        engine::TaskCompletionSource<std::shared_ptr<game::UnlockableBase>> Completion;
    };

    void RequireLoaded() const {
        if (!_loaded) {
            throw std::logic_error("The catalogue is still loading");
        }
    }

    std::vector<std::shared_ptr<game::UnlockableBasicData>> _order;
    std::map<std::string, std::shared_ptr<game::UnlockableBase>> _items;
    bool _loaded = false;
    bool _holdLoads = false;
    std::vector<HeldLoad> _held;
    RegisteredEvent _registered;
    LoadedEvent _loadedEvent;
};

} // namespace testsupport
