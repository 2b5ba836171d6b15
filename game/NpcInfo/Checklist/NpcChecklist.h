#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "game/NpcInfo/Checklist/NpcChecklistAction.h"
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

    bool IsFed() const { return Hunger == 0; }
    bool IsExercised() const { return Exercise == 0; }
    bool IsCleaned() const { return Clean == 0; }
    bool IsPet() const { return Pet == 0; }

    // The action's counter is 0; false for a value that is no action.
    bool IsTaskComplete(NpcChecklistAction action) const;
    bool CompletedAllTasks() const;
    // How many of the four counters are 0.
    int GetCompletedTaskCount() const;
    // The four counters and the cycle start (by ticks) are equal.
    bool IsEqual(const NpcChecklist& other) const;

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
