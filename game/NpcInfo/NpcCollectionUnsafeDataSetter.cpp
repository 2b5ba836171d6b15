#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"

#include <utility>

namespace game {

NpcCollectionUnsafeDataSetter::NpcCollectionUnsafeDataSetter(SetNpcDataEndpoint& setNpcDataEndpoint,
                                                             IOrvellsFirebaseAuth& firebaseAuth)
    : _setNpcDataEndpoint(setNpcDataEndpoint), _firebaseAuth(firebaseAuth) {}

NpcCollectionUnsafeDataSetter::~NpcCollectionUnsafeDataSetter() {
    _lifetime.Cancel();
}

void NpcCollectionUnsafeDataSetter::SaveData(const NpcDataCollectionOld& dataCollectionOld) {
    _pendingSave = std::make_unique<NpcDataCollectionOld>(dataCollectionOld);
    _pendingUserId = _firebaseAuth.GetUserId();
    if (_saveInFlight) {
        return;
    }
    SaveWhilePending(_lifetime.Token()).Forget();
}

engine::Task<void> NpcCollectionUnsafeDataSetter::SaveWhilePending(engine::CancellationToken lifetime) {
    _saveInFlight = true;
    while (_pendingSave) {
        std::unique_ptr<NpcDataCollectionOld> save = std::move(_pendingSave);
        const std::optional<std::string> userId = std::move(_pendingUserId);
        _pendingUserId.reset();
        if (_firebaseAuth.GetUserId() != userId) {
            continue;
        }
        // The user is asked again once the request holds its token: a sign-in meanwhile drops the save.
        auto stillTheirs = [this, userId] {
            return _firebaseAuth.GetUserId() == userId;
        };
        try {
            co_await _setNpcDataEndpoint.SetNpcData(std::move(*save), std::move(stillTheirs));
        } catch (...) {
            // A failed save changes nothing locally; the next save posts the whole set again.
        }
        if (lifetime.IsCancellationRequested()) {
            co_return;
        }
    }
    _saveInFlight = false;
}

} // namespace game
