#pragma once

#include "engine/json/JsonRecord.h"

#include <map>
#include <string>

namespace game {

// Tutorial progress: tutorial id -> index of its last completed step (0-based).
struct TutorialStatusData {
    std::map<std::string, int> TutorialLastCompletedSteps;

    bool operator==(const TutorialStatusData&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<TutorialStatusData>(
            "TutorialStatusData", engine::json::Member("TutorialLastCompletedSteps",
                                                       &TutorialStatusData::TutorialLastCompletedSteps));
    }
};

} // namespace game
