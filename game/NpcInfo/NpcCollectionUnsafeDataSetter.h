#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Endpoints/SetNpcDataEndpoint.h"
#include "game/NpcInfo/NpcDataCollectionOld.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// The one writer of the companion record set ("set-npc-data"). One save is in flight at a time: a save
// asked for meanwhile waits and goes out when the flight ends, carrying the latest set asked for (earlier
// waiting ones are dropped), so the backend never ends up with an older set than the last one sent. A
// waiting save is dropped when the signed-in user is no longer the one it was asked for under, and so is a
// save whose user changed while its request waited for the token.
class NpcCollectionUnsafeDataSetter {
public:
    NpcCollectionUnsafeDataSetter(SetNpcDataEndpoint& setNpcDataEndpoint, IOrvellsFirebaseAuth& firebaseAuth);
    ~NpcCollectionUnsafeDataSetter();
    NpcCollectionUnsafeDataSetter(const NpcCollectionUnsafeDataSetter&) = delete;
    NpcCollectionUnsafeDataSetter& operator=(const NpcCollectionUnsafeDataSetter&) = delete;

    // Copies the set and returns at once; results and failures are dropped.
    void SaveData(const NpcDataCollectionOld& dataCollectionOld);

    bool IsSaveInFlight() const { return _saveInFlight; }

private:
    engine::Task<void> SaveWhilePending(engine::CancellationToken lifetime);

    SetNpcDataEndpoint& _setNpcDataEndpoint;
    IOrvellsFirebaseAuth& _firebaseAuth;
    std::unique_ptr<NpcDataCollectionOld> _pendingSave;
    std::optional<std::string> _pendingUserId;
    bool _saveInFlight = false;
    engine::CancellationTokenSource _lifetime;
};

} // namespace game
