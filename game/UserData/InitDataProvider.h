#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Endpoints/GetUserInitDataEndpoint.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/RemoteConfigs/RemoteConfigsProvider.h"
#include "game/UserData/InitData.h"
#include "game/UserData/InitDataFetchedArgs.h"

#include <cstdint>
#include <memory>

namespace game {

// Holds the player's last fetched data and hands every new snapshot to its subscribers. The
// post-authentication step of the backend client: the remote configuration first, then the player's data.
class InitDataProvider final : public IInitializePostAuthentication {
public:
    using FetchedEvent = engine::Event<InitDataFetchedArgs, InitDataProvider>;

    InitDataProvider(IOrvellsFirebaseAuth& firebaseAuth, GetUserInitDataEndpoint& getUserInitDataEndpoint,
                     RemoteConfigsProvider& remoteConfigsProvider);

    // Fetches the remote configuration, then, when a user is signed in, the player's data. Failures of
    // either fetch (transport, HTTP status, an unparsable player-data reply) pass out unchanged; then the
    // previous snapshot stays and no event is raised.
    engine::Task<void> Initialize() override;

    // One fetch of the player's data. Sets InitData, then raises InitDataFetchedEvent. A completion is
    // dropped when a fetch started later has already installed its snapshot, or when the signed-in user is
    // no longer the one the fetch began for.
    engine::Task<void> FetchInitData();

    // The last snapshot installed; null until the first successful fetch. Never cleared.
    const std::shared_ptr<game::InitData>& InitData() const { return _initData; }
    void SetInitData(std::shared_ptr<game::InitData> initData) { _initData = std::move(initData); }

    // Raised after each installed snapshot, with the provider as sender; handlers run in subscription order.
    FetchedEvent& InitDataFetchedEvent() { return _initDataFetchedEvent; }

private:
    IOrvellsFirebaseAuth& _firebaseAuth;
    GetUserInitDataEndpoint& _getUserInitDataEndpoint;
    RemoteConfigsProvider& _remoteConfigsProvider;
    std::shared_ptr<game::InitData> _initData;
    FetchedEvent _initDataFetchedEvent;
    std::uint64_t _fetchesStarted = 0;
    std::uint64_t _installedFetch = 0;
};

} // namespace game
