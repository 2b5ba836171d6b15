/*
 * Fetches the remote configuration through its endpoint and replaces the held one as a whole.
 */
#include "game/RemoteConfigs/RemoteConfigsProvider.h"

#include "engine/log/Log.h"

namespace game {

RemoteConfigsProvider::RemoteConfigsProvider(GetRemoteConfigsEndpoint& getRemoteConfigsEndpoint)
    : _getRemoteConfigsEndpoint(getRemoteConfigsEndpoint) {}

engine::Task<void> RemoteConfigsProvider::Initialize() {
    EndpointResult<Config> result = co_await _getRemoteConfigsEndpoint.GetConfigData();
    // A result that failed or carries no configuration is only logged; the values held so far stay
    // in use.
    if (!result.IsSuccessful || !result.Result) {
        engine::Log::Error("Couldn't Fetch Remote Config Data");
        co_return;
    }
    _configData = std::move(*result.Result);
}

} // namespace game
