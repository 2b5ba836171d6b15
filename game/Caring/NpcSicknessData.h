#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace game {

// A companion's sickness: the start of its sad period, unset in a new record.
struct NpcSicknessData {
    engine::DateTime SadDateStartUTC;

    bool operator==(const NpcSicknessData&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcSicknessData>(
            "NpcSicknessData", engine::json::Member("SadDateStartUTC", &NpcSicknessData::SadDateStartUTC));
    }
};

} // namespace game
