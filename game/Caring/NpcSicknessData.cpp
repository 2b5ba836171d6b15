/*
 * Derives sickness from the stored date on each call: with a period of 3, 2 days 23 hours is still
 * well and 3 days is sick.
 */
#include "game/Caring/NpcSicknessData.h"

namespace game {

bool NpcSicknessData::IsSick(int period, engine::DateTime utcNow) const {
    if (!IsSadDateSet()) {
        return false;
    }
    const engine::TimeSpan elapsed = utcNow - SadDateStartUTC;
    return elapsed.Days() >= period;
}

} // namespace game
