/*
 * Fetches the player's data, checks that the reply is still relevant, then installs it and tells
 * subscribers. Fetches may overlap, so each takes a number at its start and remembers the user it
 * began for; both are compared after the wait.
 */
#include "game/UserData/InitDataProvider.h"

#include "engine/log/Log.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

InitDataProvider::InitDataProvider(IOrvellsFirebaseAuth& firebaseAuth,
                                   GetUserInitDataEndpoint& getUserInitDataEndpoint,
                                   RemoteConfigsProvider& remoteConfigsProvider)
    : _firebaseAuth(firebaseAuth), _getUserInitDataEndpoint(getUserInitDataEndpoint),
      _remoteConfigsProvider(remoteConfigsProvider) {}

engine::Task<void> InitDataProvider::Initialize() {
    co_await _remoteConfigsProvider.Initialize();
    if (!_firebaseAuth.IsAuthenticated()) {
        co_return;
    }
    co_await FetchInitData();
}

engine::Task<void> InitDataProvider::FetchInitData() {
    const std::uint64_t fetch = ++_fetchesStarted;
    const std::optional<std::string> userId = _firebaseAuth.GetUserId();

    EndpointResult<game::InitData> result = co_await _getUserInitDataEndpoint.GetInitData();
    if (!result.IsSuccessful || !result.Result) {
        engine::Log::Error("Couldn't Fetch InitData");
        co_return;
    }
    // If fetch 2 installs before fetch 1 returns, 1 < 2 drops the older reply. If fetch 2 fails
    // instead, the installed number stays lower and fetch 1 can still be used.
    if (fetch < _installedFetch) {
        engine::Log::Warning("Dropped player data that a later fetch has replaced");
        co_return;
    }
    if (_firebaseAuth.GetUserId() != userId) {
        engine::Log::Warning("Dropped player data fetched for a user who is no longer signed in");
        co_return;
    }

    auto initData = std::make_shared<game::InitData>(std::move(*result.Result));
    // The arguments share ownership of the snapshot, and state is updated before raising, so
    // handlers that query the provider see the new data.
    InitDataFetchedArgs args(initData);
    _initData = std::move(initData);
    _installedFetch = fetch;
    _initDataFetchedEvent.Raise(this, args);
}

} // namespace game
