#pragma once

#include "engine/json/JsonRecord.h"
#include "game/RemoteConfigs/CaringConfig.h"

namespace game {

// The remote configuration. A null or missing CaringConfig reads as one of zeros, so it is never absent.
struct Config {
    game::CaringConfig CaringConfig;

    bool operator==(const Config&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<Config>("Config",
                                            engine::json::Member("CaringConfig", &Config::CaringConfig));
    }
};

} // namespace game
