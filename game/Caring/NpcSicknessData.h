#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace game {

// A companion's sickness: the start of its sad period, unset in a new record.
struct NpcSicknessData {
    engine::DateTime SadDateStartUTC;

    bool IsSadDateSet() const { return !SadDateStartUTC.IsMinValue(); }
    // The sad date is set and at least `period` whole days (truncated toward zero) lie between it and now.
    bool IsSick(int period, engine::DateTime utcNow) const;
    // The sad period starts now: the companion is well for `period` days.
    void SetSadDate(engine::DateTime utcNow) { SadDateStartUTC = utcNow; }

    bool operator==(const NpcSicknessData&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcSicknessData>(
            "NpcSicknessData", engine::json::Member("SadDateStartUTC", &NpcSicknessData::SadDateStartUTC));
    }
};

} // namespace game
