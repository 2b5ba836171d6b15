#pragma once

#include "engine/time/DateTime.h"

#include <string>
#include <string_view>

namespace engine {

// The wall-clock time in an IANA time zone (such as "America/New_York") at the given UTC instant, from the
// system's time zone database. The result's kind is unspecified. Throws std::invalid_argument naming the
// zone when the database does not know it, and std::out_of_range when the local time leaves the DateTime
// range. A value of unspecified kind is taken as UTC.
DateTime ConvertUtcToZone(DateTime utc, std::string_view ianaZone);

// "January" to "December" for 1 to 12, whatever the machine's locale; throws std::out_of_range otherwise.
std::string_view EnglishMonthName(int month);

// "dd MMMM yyyy" in English: two-digit day, full month name, four-digit year ("05 March 2026").
std::string FormatDayMonthYear(DateTime value);

} // namespace engine
