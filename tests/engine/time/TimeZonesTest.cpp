/*
 * Checks the conversion of UTC to a named zone's wall-clock time, and the English date text. A
 * converted value has kind Unspecified, since it is no longer UTC. The cases cover daylight-saving
 * changes, fractions of a second, both ends of the DateTime range and unknown zone names.
 */
#include "engine/time/TimeZones.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::DateTime;
using engine::DateTimeKind;

namespace {

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

} // namespace

TEST(TimeZonesTest, NewYorkFollowsStandardAndDaylightTime) {
    struct Case {
        DateTime utc;
        DateTime local;
    };
    // New York is five hours behind UTC in winter and four in summer. In March 06:59:59 maps to
    // 01:59:59 and 07:00 to 03:00, so local hour 2 is skipped. In November 05:00 and 06:00 both
    // map to 01:00, so a local time alone may not identify its instant.
    const Case cases[] = {
        {Utc(2026, 1, 15, 12), DateTime(2026, 1, 15, 7)},
        {Utc(2026, 7, 1, 12), DateTime(2026, 7, 1, 8)},
        {Utc(2026, 1, 1, 3), DateTime(2025, 12, 31, 22)},
        // Spring forward on 2026-03-08 at 07:00 UTC, fall back on 2026-11-01 at 06:00 UTC.
        {Utc(2026, 3, 8, 6, 59, 59), DateTime(2026, 3, 8, 1, 59, 59)},
        {Utc(2026, 3, 8, 7), DateTime(2026, 3, 8, 3)},
        {Utc(2026, 11, 1, 5, 59, 59), DateTime(2026, 11, 1, 1, 59, 59)},
        {Utc(2026, 11, 1, 6), DateTime(2026, 11, 1, 1)},
    };
    for (const auto& c : cases) {
        const DateTime local = engine::ConvertUtcToZone(c.utc, "America/New_York");
        EXPECT_EQ(local, c.local) << c.utc.ToIso8601() << " gave " << local.ToIso8601();
        EXPECT_EQ(local.Kind(), DateTimeKind::Unspecified);
    }
}

TEST(TimeZonesTest, KeepsSubSecondTicksAndHandlesTheCalendarEdges) {
    const DateTime utc = Utc(2026, 1, 15, 12).AddTicks(1'234'567);
    EXPECT_EQ(engine::ConvertUtcToZone(utc, "America/New_York"),
              DateTime(2026, 1, 15, 7).AddTicks(1'234'567));
    // Before 1883 New York kept local mean time, 4:56:02 behind UTC.
    EXPECT_EQ(engine::ConvertUtcToZone(Utc(1, 1, 2).AddTicks(-1), "America/New_York"),
              DateTime(1, 1, 1, 19, 3, 57).AddTicks(9'999'999));
    // The last day of 9999 is in winter, so standard time applies even that far ahead.
    EXPECT_EQ(engine::ConvertUtcToZone(DateTime::MaxValue(), "America/New_York"),
              DateTime::MaxValue().AddHours(-5));
    // Going back 4:56:02 from tick 0 would leave the range, so the conversion throws instead of
    // clamping.
    EXPECT_THROW(engine::ConvertUtcToZone(DateTime::MinValue(), "America/New_York"), std::out_of_range);
    EXPECT_EQ(engine::ConvertUtcToZone(Utc(2026, 7, 1, 12), "UTC"), DateTime(2026, 7, 1, 12));
}

TEST(TimeZonesTest, UnknownZoneIsAClearError) {
    // Written with try and catch so the message can be compared; FAIL covers the case where
    // nothing is thrown.
    try {
        engine::ConvertUtcToZone(Utc(2026, 1, 1), "Mars/Olympus_Mons");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown time zone `Mars/Olympus_Mons`");
    }
}

TEST(TimeZonesTest, EnglishDayMonthYear) {
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    for (int month = 1; month <= 12; ++month) {
        // Months count from 1 and the array from 0, hence the minus one.
        EXPECT_EQ(engine::EnglishMonthName(month), months[month - 1]);
    }
    EXPECT_THROW(engine::EnglishMonthName(0), std::out_of_range);
    EXPECT_THROW(engine::EnglishMonthName(13), std::out_of_range);

    // The time of day has no effect, even a second before midnight. The day is padded to two
    // digits and the year to four.
    EXPECT_EQ(engine::FormatDayMonthYear(DateTime(2026, 3, 5, 23, 59, 59)), "05 March 2026");
    EXPECT_EQ(engine::FormatDayMonthYear(DateTime(2024, 12, 31)), "31 December 2024");
    EXPECT_EQ(engine::FormatDayMonthYear(DateTime::MinValue()), "01 January 0001");
}
