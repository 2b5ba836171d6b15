/*
 * Builds the display items at launch and then serves them from a map. Initialize waits until the
 * loader has its catalogue, starts one AddDisplayableItem per id and waits for them together; each
 * one joins a loaded asset with its preview. Initialize, the additions and Dispose share the
 * cancellation source and the list of held references.
 */
#include "game/UnlockableSystem/UnlockableDisplayableItemProvider.h"

#include "engine/async/Combinators.h"
#include "engine/log/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

UnlockableDisplayableItemProvider::UnlockableDisplayableItemProvider(
    IUnlockableLoader& unlockableLoader, UnlockablePreviewProvider& unlockablePreviewProvider)
    : _unlockableLoader(unlockableLoader), _unlockablePreviewProvider(unlockablePreviewProvider) {}

engine::Task<void> UnlockableDisplayableItemProvider::Initialize() {
    // A launch tried again starts from a clean state: what an earlier run took is given back.
    for (const UnlockableId& id : _heldReferences) {
        _unlockableLoader.UnloadUnlockable(id);
    }
    _heldReferences.clear();
    _displayableItems.clear();
    _unlockablesLoaded.emplace();
    const engine::Task<void> loaded = _unlockablesLoaded->GetTask();
    // The loader may already be ready, and a subscription made after its event was raised would
    // leave this task waiting.
    if (_unlockableLoader.IsUnlockablesLoaded()) {
        _unlockablesLoaded->TrySetResult();
    } else {
        _unlockablesLoadedConnection = _unlockableLoader.UnlockablesLoadedEvent().Subscribe(
            [this](IUnlockableLoader*, const engine::EmptyArgs&) { _unlockablesLoaded->TrySetResult(); });
    }
    co_await loaded;
    // From here on the event has nothing left to complete.
    _unlockablesLoadedConnection.Disconnect();

    _loadCancellation = std::make_unique<engine::CancellationTokenSource>();
    // A token of its own lets this run check for cancellation after Dispose has dropped the
    // source.
    const engine::CancellationToken cancellation = _loadCancellation->Token();
    std::vector<engine::Task<void>> additions;
    for (auto& id : _unlockableLoader.GetAllUnlockables()) {
        additions.push_back(AddDisplayableItem(std::move(id), cancellation));
    }
    std::exception_ptr failure;
    try {
        co_await engine::WhenAll(std::move(additions));
    } catch (...) {
        failure = std::current_exception();
    }
    // After a cancel the member is left alone, because Dispose drops the source itself once Cancel
    // has returned.
    if (!cancellation.IsCancellationRequested()) {
        _loadCancellation.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Takes one loader reference for the asset, while GetPreview takes and returns its own if it has
// to load.
engine::Task<void>
UnlockableDisplayableItemProvider::AddDisplayableItem(UnlockableId id,
                                                      engine::CancellationToken cancellation) {
    engine::Task<std::shared_ptr<UnlockableBase>> load = _unlockableLoader.LoadUnlockable(id, cancellation);
    engine::Task<std::optional<std::string>> preview =
        _unlockablePreviewProvider.GetPreview(id, cancellation);
    std::exception_ptr failure;
    try {
        co_await engine::WhenAll(load, preview);
    } catch (...) {
        failure = std::current_exception();
    }
    // Recorded before the failure is rethrown, otherwise the next Initialize could not give this
    // reference back.
    if (load.IsCompletedSuccessfully()) {
        _heldReferences.push_back(id); // kept for as long as the game runs, even when the preview failed
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    const std::shared_ptr<UnlockableBase> unlockable = load.Result();
    if (!unlockable) {
        co_return;
    }
    auto item = std::make_shared<const CustomDisplayableItem>(preview.Result(), unlockable->UnlockableName,
                                                              unlockable->UnlockableDescription);
    // The later entry replaces the earlier one, and the log names both.
    if (const auto held = _displayableItems.find(id); held != _displayableItems.end()) {
        engine::Log::Error("Duplicate entry exists for UnlockableId `{0}`: (`{1}` and `{2}`)", id.ToString(),
                           item->GetItemName(), held->second->GetItemName());
    }
    _displayableItems.insert_or_assign(std::move(id), std::move(item));
}

std::shared_ptr<const IDisplayableItem>
UnlockableDisplayableItemProvider::GetDisplayableItem(const UnlockableId& id) const {
    const auto found = _displayableItems.find(id);
    return found == _displayableItems.end() ? nullptr : found->second;
}

// Does nothing for a provider never initialized. Finished display items remain available through
// GetDisplayableItem.
void UnlockableDisplayableItemProvider::Dispose() {
    _unlockablesLoadedConnection.Disconnect();
    if (_unlockablesLoaded) {
        _unlockablesLoaded->TrySetCanceled();
    }
    if (_loadCancellation) {
        _loadCancellation->Cancel();
        _loadCancellation.reset();
    }
}

} // namespace game
