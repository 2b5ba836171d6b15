/*
 * Shifts UTC times into named zones and writes dates in English. The conversion looks up the
 * offset in force at that instant, so daylight saving is included, and adds it to the ticks. The
 * date text is built from digits and a fixed name table, without any locale.
 */
#include "engine/time/TimeZones.h"

#include <date/tz.h>

#include <array>
#include <chrono>
#include <stdexcept>

namespace engine {

DateTime ConvertUtcToZone(DateTime utc, std::string_view ianaZone) {
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(ianaZone);
    } catch (const std::exception&) {
        throw std::invalid_argument("Unknown time zone `" + std::string(ianaZone) + "`");
    }
    // Whole seconds since the Unix epoch: 64-bit seconds cover year 1 to 9999, nanoseconds would not.
    const std::int64_t sinceEpoch = utc.Ticks() - DateTime::UnixEpochTicks;
    std::int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so a fractional time before 1970 must step down to the
    // second containing it: -5'000'000 ticks gives 0, then -1.
    if (sinceEpoch % TimeSpan::TicksPerSecond < 0) {
        --seconds;
    }
    const date::sys_seconds instant{std::chrono::seconds{seconds}};
    const date::sys_info info = zone->get_info(instant);
    const TimeSpan offset(static_cast<std::int64_t>(info.offset.count()) * TimeSpan::TicksPerSecond);
    // The offset goes onto the full tick value, so the fraction left out of the lookup is kept.
    // Add preserves the kind, which is why it is reset first.
    return DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).Add(offset);
}

std::string_view EnglishMonthName(int month) {
    static constexpr std::array<std::string_view, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12) {
        throw std::out_of_range("Month `" + std::to_string(month) + "` is not 1 to 12");
    }
    return names[static_cast<std::size_t>(month - 1)];
}

std::string FormatDayMonthYear(DateTime value) {
    const int day = value.Day();
    std::string out;
    out += static_cast<char>('0' + day / 10);
    out += static_cast<char>('0' + day % 10);
    out += ' ';
    out += EnglishMonthName(value.Month());
    out += ' ';
    const int year = value.Year();
    out += static_cast<char>('0' + year / 1000);
    out += static_cast<char>('0' + year / 100 % 10);
    out += static_cast<char>('0' + year / 10 % 10);
    out += static_cast<char>('0' + year % 10);
    return out;
}

} // namespace engine
