/*
 * Derives task and cycle completion from the four counters, where exactly 0 means done. Nothing
 * here changes a counter.
 */
#include "game/NpcInfo/Checklist/NpcChecklist.h"

namespace game {

bool NpcChecklist::IsTaskComplete(NpcChecklistAction action) const {
    switch (action) {
    case NpcChecklistAction::Feed:
        return IsFed();
    case NpcChecklistAction::Exercise:
        return IsExercised();
    case NpcChecklistAction::Pet:
        return IsPet();
    case NpcChecklistAction::Clean:
        return IsCleaned();
    }
    // Reached only by a value outside the enumerators, such as a cast number.
    return false;
}

bool NpcChecklist::CompletedAllTasks() const {
    return IsFed() && IsExercised() && IsCleaned() && IsPet();
}

// Each bool adds 0 or 1: counters of 0, 2, 0 and 1 give 2.
int NpcChecklist::GetCompletedTaskCount() const {
    return static_cast<int>(IsFed()) + static_cast<int>(IsExercised()) + static_cast<int>(IsCleaned()) +
           static_cast<int>(IsPet());
}

bool NpcChecklist::IsEqual(const NpcChecklist& other) const {
    return Hunger == other.Hunger && Exercise == other.Exercise && Clean == other.Clean && Pet == other.Pet &&
           CycleStartTime.Ticks() == other.CycleStartTime.Ticks();
}

} // namespace game
