#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Caring/NpcHappinessData.h"
#include "game/Caring/NpcSicknessData.h"
#include "game/NpcInfo/Checklist/NpcChecklist.h"
#include "game/RemoteConfigs/Config.h"

namespace game {

// One companion's care record. Members missing from the JSON keep the parameterless constructor's values.
struct NpcData {
    game::NpcChecklist NpcChecklist;
    NpcHappinessData HappinessData;
    NpcSicknessData SicknessData;

    // A checklist with every counter 0, a new happiness record and a new sickness record.
    NpcData() = default;
    // The same, with the checklist made from the configuration's maxima.
    explicit NpcData(const Config& config) : NpcChecklist(config.CaringConfig) {}

    bool operator==(const NpcData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcData>("NpcData", Member("NpcChecklist", &NpcData::NpcChecklist),
                                             Member("HappinessData", &NpcData::HappinessData),
                                             Member("SicknessData", &NpcData::SicknessData));
    }
};

} // namespace game
