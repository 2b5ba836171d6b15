#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "game/RemoteConfigs/CaringConfig.h"

namespace game {

// One companion's daily care cycle. Each counter is the number of steps still needed; 0 means done.
struct NpcChecklist {
    engine::DateTime CycleStartTime;
    int Hunger = 0;
    int Exercise = 0;
    int Clean = 0;
    int Pet = 0;

    // Every counter 0 (all done) and the cycle start unset.
    NpcChecklist() = default;
    // Counters at the configured maxima; the cycle start unset.
    explicit NpcChecklist(const game::CaringConfig& config)
        : Hunger(config.MaxHunger), Exercise(config.MaxExcercise), Clean(config.MaxClean),
          Pet(config.MaxPet) {}

    bool operator==(const NpcChecklist&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcChecklist>(
            "NpcChecklist", Member("CycleStartTime", &NpcChecklist::CycleStartTime),
            Member("Hunger", &NpcChecklist::Hunger), Member("Exercise", &NpcChecklist::Exercise),
            Member("Clean", &NpcChecklist::Clean), Member("Pet", &NpcChecklist::Pet));
    }
};

} // namespace game
