/*
 * Parses the stored start text without failing the caller, so a bad text simply counts as an unset
 * start.
 */
#include "game/Rewards/DailyRewards/DailyRewardsData.h"

namespace game {

engine::DateTime DailyRewardsData::GetStartDateTimeUtc() const {
    const auto parsed = engine::DateTime::TryParseIso8601(StartDateTimeUtc);
    return parsed ? engine::DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Utc)
                  : engine::DateTime::MinValue();
}

} // namespace game
