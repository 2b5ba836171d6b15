// Provisional: calendar arithmetic only, until the full implementation lands.
#include "engine/time/DateTime.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
constexpr std::int64_t DaysTo1970 = 719162;
} // namespace

TimeSpan TimeSpan::FromMilliseconds(double v) { return TimeSpan(std::llround(v * TicksPerMillisecond)); }
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(std::llround(v * TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(std::llround(v * TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(std::llround(v * TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(std::llround(v * TicksPerDay)); }

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("DateTime ticks out of range");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970;
    _ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Add(TimeSpan span) const { return DateTime(_ticks + span.Ticks(), _kind); }

} // namespace engine
