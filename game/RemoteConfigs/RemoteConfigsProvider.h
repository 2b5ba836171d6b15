#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/GetRemoteConfigsEndpoint.h"
#include "game/RemoteConfigs/Config.h"

#include <utility>

namespace game {

// The remote configuration (care tuning values), fetched just before the player's data. A configuration of
// zeros until the first fetch.
class RemoteConfigsProvider {
public:
    explicit RemoteConfigsProvider(GetRemoteConfigsEndpoint& getRemoteConfigsEndpoint);

    // Fetches the configuration and replaces the current one. An empty, null or unparsable reply installs a
    // configuration of zeros; a transport or HTTP failure passes out and keeps the current one.
    engine::Task<void> Initialize();

    const Config& ConfigData() const { return _configData; }
    void SetConfigData(Config configData) { _configData = std::move(configData); }

    int GetMaxHunger() const { return _configData.CaringConfig.MaxHunger; }
    int GetMaxClean() const { return _configData.CaringConfig.MaxClean; }
    int GetMaxExercise() const { return _configData.CaringConfig.MaxExcercise; }
    int GetMaxPet() const { return _configData.CaringConfig.MaxPet; }

private:
    GetRemoteConfigsEndpoint& _getRemoteConfigsEndpoint;
    Config _configData;
};

} // namespace game
