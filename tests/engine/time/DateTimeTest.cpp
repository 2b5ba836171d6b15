/*
 * Checks DateTime and TimeSpan, which both count ticks of 100 nanoseconds, 10,000 to a
 * millisecond. DateTime starts at tick 0 on 0001-01-01 and carries a kind that arithmetic keeps
 * but comparison ignores. The tests link ticks to ISO text, calendar fields, durations and Unix
 * time. Results outside the range throw std::out_of_range, while malformed text gives an empty
 * optional or std::invalid_argument, depending on the parse method.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0) {
    return DateTime(year, month, day, hour, minute, second, millisecond, DateTimeKind::Utc);
}

} // namespace

TEST(DateTimeTest, Iso8601RoundTripsEdgeValues) {
    struct Case {
        std::int64_t ticks;
        std::string text;
    };
    // The fraction is written in ticks with trailing zeros dropped: 120 ticks are 0.0000120
    // seconds and print as .000012, 500 milliseconds print as .5, and a whole second has no point
    // at all.
    const Case cases[] = {
        {0, "0001-01-01T00:00:00Z"},
        {1, "0001-01-01T00:00:00.0000001Z"},
        {DateTime::MaxTicks, "9999-12-31T23:59:59.9999999Z"},
        {DateTime::UnixEpochTicks, "1970-01-01T00:00:00Z"},
        {Utc(2024, 2, 29, 12, 30, 45).Ticks() + 1'234'567, "2024-02-29T12:30:45.1234567Z"},
        {Utc(2000, 2, 29, 23, 59, 59, 500).Ticks(), "2000-02-29T23:59:59.5Z"},
        {Utc(1900, 2, 28).Ticks() + 120, "1900-02-28T00:00:00.000012Z"},
        {Utc(2026, 3, 5, 8, 1, 2, 30).Ticks(), "2026-03-05T08:01:02.03Z"},
    };
    for (const auto& c : cases) {
        const DateTime value(c.ticks, DateTimeKind::Utc);
        EXPECT_EQ(value.ToIso8601(), c.text);
        const auto parsed = DateTime::TryParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);

        // An unspecified value is written without a zone and read back as the same instant.
        const DateTime unspecified(c.ticks);
        EXPECT_EQ(unspecified.ToIso8601() + "Z", c.text);
        // This holds because text without a zone is read as UTC; reading it as local time would
        // shift the ticks by the machine's offset.
        EXPECT_EQ(DateTime::ParseIso8601(unspecified.ToIso8601()).Ticks(), c.ticks);
    }
}

TEST(DateTimeTest, ParsingIsLenientAboutZonesSeparatorsAndFractions) {
    const DateTime base = Utc(2024, 3, 5, 10, 20, 30);
    struct Case {
        std::string text;
        DateTime expected;
    };
    // An offset is subtracted to reach UTC: 12:20:30+02:00 becomes 10:20:30, and 04:50:30-05:30
    // gains five and a half hours to reach the same time. With +14:00 the result also moves back
    // over midnight, from March 6 to March 5.
    const Case cases[] = {
        {"2024-03-05T10:20:30Z", base},
        {"2024-03-05T10:20:30", base},
        {"2024-03-05 10:20:30z", base},
        {"2024-03-05t10:20:30.0000000Z", base},
        {"2024-03-05T10:20:30.1Z", base.AddTicks(1'000'000)},
        {"2024-03-05T10:20:30.123Z", base.AddMilliseconds(123)},
        {"2024-03-05T10:20:30.1234567Z", base.AddTicks(1'234'567)},
        {"2024-03-05T12:20:30+02:00", base},
        {"2024-03-05T04:50:30-05:30", base},
        {"2024-03-05T12:20:30+0200", base},
        {"2024-03-05T12:20:30+02", base},
        {"2024-03-06T00:20:30+14:00", base},
        {"2024-03-05T10:20Z", base.AddSeconds(-30)},
        {"2024-03-05", Utc(2024, 3, 5)},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::TryParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text << " gave " << parsed->ToIso8601();
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc) << c.text;
    }
}

TEST(DateTimeTest, ParsingRejectsMalformedAndOutOfRangeTexts) {
    // Most entries break the syntax or a field's range. The two with offsets of one minute are
    // well formed, but applying the offset moves them before tick 0 or past MaxTicks. The last one
    // ends in a full-width Z, which is not the ASCII letter.
    const char* texts[] = {
        "",
        "2024-03-05T10:20:30ZZ",
        "2024-03-05T10:20:30 ",
        " 2024-03-05T10:20:30",
        "2024-3-05T10:20:30",
        "24-03-05T10:20:30",
        "0000-01-01T00:00:00Z",
        "2023-02-29T00:00:00Z",
        "2024-02-30T00:00:00Z",
        "2024-13-01T00:00:00Z",
        "2024-03-05T24:00:00Z",
        "2024-03-05T10:60:00Z",
        "2024-03-05T10:20:60Z",
        "2024-03-05T10:20:30.Z",
        "2024-03-05T10:20:30.12345678Z",
        "2024-03-05T10:20:30+2:00",
        "2024-03-05T10:20:30+24:00",
        "2024-03-05T10:20:30+02:60",
        "2024-03-05T10",
        "0001-01-01T00:00:00+00:01",
        "9999-12-31T23:59:59.9999999-00:01",
        "2024-03-05T10:20:30\xef\xbc\xba",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(DateTime::TryParseIso8601(text)) << text;
    }
    EXPECT_THROW(
        {
            try {
                DateTime::ParseIso8601("yesterday");
            } catch (const std::invalid_argument& error) {
                // The message has to quote the rejected text. The rethrow after this check hands
                // the exception on to EXPECT_THROW, which would otherwise report that nothing was
                // thrown.
                EXPECT_NE(std::string(error.what()).find("`yesterday`"), std::string::npos);
                throw;
            }
        },
        std::invalid_argument);
}

TEST(DateTimeTest, CalendarComponents) {
    struct Case {
        DateTime value;
        int year, month, day, hour, minute, second, millisecond, dayOfYear;
        DayOfWeek dayOfWeek;
    };
    // Day 60 of the year is February 29 in 2024 (31 + 29) but March 1 in 2100 (31 + 28 + 1), as
    // 2100 is divisible by 100 and not by 400.
    const Case cases[] = {
        {DateTime::MinValue(), 1, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Monday},
        {DateTime::MaxValue(), 9999, 12, 31, 23, 59, 59, 999, 365, DayOfWeek::Friday},
        {Utc(1970, 1, 1), 1970, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Thursday},
        {Utc(2000, 1, 1, 6, 7, 8, 9), 2000, 1, 1, 6, 7, 8, 9, 1, DayOfWeek::Saturday},
        {Utc(2024, 2, 29, 23, 59, 59, 999), 2024, 2, 29, 23, 59, 59, 999, 60, DayOfWeek::Thursday},
        {Utc(2024, 12, 31), 2024, 12, 31, 0, 0, 0, 0, 366, DayOfWeek::Tuesday},
        {Utc(2100, 3, 1), 2100, 3, 1, 0, 0, 0, 0, 60, DayOfWeek::Monday},
        {Utc(2026, 3, 5, 17), 2026, 3, 5, 17, 0, 0, 0, 64, DayOfWeek::Thursday},
    };
    for (const auto& c : cases) {
        // The checks below carry no message of their own, so the trace names the date that failed.
        SCOPED_TRACE(c.value.ToIso8601());
        EXPECT_EQ(c.value.Year(), c.year);
        EXPECT_EQ(c.value.Month(), c.month);
        EXPECT_EQ(c.value.Day(), c.day);
        EXPECT_EQ(c.value.Hour(), c.hour);
        EXPECT_EQ(c.value.Minute(), c.minute);
        EXPECT_EQ(c.value.Second(), c.second);
        EXPECT_EQ(c.value.Millisecond(), c.millisecond);
        EXPECT_EQ(c.value.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.value.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(c.value.Date(), DateTime(c.year, c.month, c.day));
        // The comparison above passes although its right side has no UTC kind, because equality
        // looks at ticks only; the kind needs this separate check.
        EXPECT_EQ(c.value.Date().Kind(), c.value.Kind());
        EXPECT_EQ(c.value.Date() + c.value.TimeOfDay(), c.value);
    }
}

TEST(DateTimeTest, DaysMapToTheirComponentsAndBack) {
    // Every day around the century and 400-year turns, and a sparse walk through the whole range.
    const int windows[][2] = {{1, 5},       {97, 104},    {397, 404},   {1597, 1604},
                              {1897, 1904}, {1997, 2004}, {2097, 2104}, {9995, 9999}};
    std::vector<std::int64_t> days;
    for (const auto& window : windows) {
        const std::int64_t first = DateTime(window[0], 1, 1).Ticks() / TicksPerDay;
        const std::int64_t last = DateTime(window[1], 12, 31).Ticks() / TicksPerDay;
        for (std::int64_t day = first; day <= last; ++day) {
            days.push_back(day);
        }
    }
    // Steps of 101 days add about 36,000 dates. Days already listed by a window may repeat, which
    // does no harm because each day is checked on its own.
    for (std::int64_t day = 0; day <= DateTime::MaxTicks / TicksPerDay; day += 101) {
        days.push_back(day);
    }
    for (const std::int64_t day : days) {
        // Takes the last tick of the day, where rounding up would already show the next date.
        // Rebuilding from year, month and day must then give the first tick of the same day.
        const DateTime value(day * TicksPerDay + TicksPerDay - 1);
        const int year = value.Year();
        ASSERT_EQ(DateTime(year, value.Month(), value.Day()).Ticks(), day * TicksPerDay) << day;
        // Day numbers count from 0 and DayOfYear from 1, hence the added one.
        ASSERT_EQ(value.DayOfYear(), day - DateTime(year, 1, 1).Ticks() / TicksPerDay + 1) << day;
        // The day before January 1 must belong to the previous year. Day 0 is skipped because the
        // day before it would need negative ticks, which the constructor rejects.
        if (value.DayOfYear() == 1 && day > 0) {
            ASSERT_EQ(DateTime((day - 1) * TicksPerDay).Year(), year - 1) << day;
        }
    }
}

TEST(DateTimeTest, ConstructionRejectsInvalidValues) {
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_NO_THROW(DateTime(DateTime::MaxTicks));
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row breaks a single field, so a missing check cannot hide behind another. February 29
    // fails in 1900 as well as in 2023, since a century year is a leap year only when divisible by
    // 400. Second 60 is refused, so a leap second cannot be represented.
    const Case invalid[] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},  {2024, 13, 1, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
        {2024, 1, 1, -1, 0, 0, 0},
    };
    for (const auto& c : invalid) {
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                     std::out_of_range)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DateTimeTest, EqualityAndOrderingCompareTicksOnly) {
    // Both values hold tick 1000 and differ in kind alone. Code that cares about the kind has to
    // compare Kind() itself.
    const DateTime utc(1000, DateTimeKind::Utc);
    const DateTime unspecified(1000, DateTimeKind::Unspecified);
    EXPECT_EQ(utc, unspecified);
    EXPECT_LT(unspecified, DateTime(1001, DateTimeKind::Utc));
    // A default-constructed value equals the minimum, so it cannot be told apart from a real
    // 0001-01-01.
    EXPECT_TRUE(DateTime().IsMinValue());
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, ArithmeticKeepsTheKindAndChecksTheRange) {
    const DateTime value = Utc(2024, 1, 31, 10);
    // When the target month is shorter, the day is cut to its last one: January 31 plus one month
    // is February 29 in 2024, and minus eleven months is February 28 in 2023.
    EXPECT_EQ(value.AddMonths(1), Utc(2024, 2, 29, 10));
    EXPECT_EQ(value.AddMonths(-11), Utc(2023, 2, 28, 10));
    EXPECT_EQ(value.AddMonths(-1), Utc(2023, 12, 31, 10));
    EXPECT_EQ(value.AddMonths(13), Utc(2025, 2, 28, 10));
    EXPECT_EQ(Utc(2024, 2, 29).AddYears(1), Utc(2025, 2, 28));
    EXPECT_EQ(Utc(2024, 2, 29).AddYears(-4), Utc(2020, 2, 29));
    EXPECT_EQ(value.AddDays(1.5), Utc(2024, 2, 1, 22));
    EXPECT_EQ(value.AddHours(-10), Utc(2024, 1, 31));
    EXPECT_EQ(value.AddMonths(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((value + TimeSpan(1, 0, 0)).Kind(), DateTimeKind::Utc);
    // The span is two days, not one, because February 29 lies between the dates.
    EXPECT_EQ(Utc(2024, 3, 1) - Utc(2024, 2, 28), TimeSpan(2, 0, 0, 0));

    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    // MaxTicks plus the largest int64 does not fit in an int64, and signed overflow is undefined,
    // so the range has to be checked without forming that sum.
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan(std::numeric_limits<std::int64_t>::max()),
                 std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(std::numeric_limits<std::int64_t>::max()),
                 std::out_of_range);
    EXPECT_EQ(DateTime::MaxValue().AddTicks(-DateTime::MaxTicks), DateTime::MinValue());
    EXPECT_THROW(Utc(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(Utc(1, 1, 31).AddMonths(-1), std::out_of_range);
    // Adding these extremes to the current month or year in plain int would overflow, yet the
    // caller must still get the range error.
    EXPECT_THROW(value.AddMonths(std::numeric_limits<int>::max()), std::out_of_range);
    EXPECT_THROW(value.AddYears(std::numeric_limits<int>::min()), std::out_of_range);
    // A double this large cannot be converted to int64 with a defined result, so it must be
    // rejected before the cast.
    EXPECT_THROW(value.AddDays(1e300), std::out_of_range);
}

TEST(DateTimeTest, TimeSpanFactoriesRoundToTheNearestTick) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
    };
    // In ticks, 0.7e-7 seconds is 0.7 and rounds to 1, while 0.4e-7 is 0.4 and rounds to 0. A
    // value of 1.00005 milliseconds is 10,000.5 ticks and gives 10,001; its negative gives
    // -10,001, so halves move away from zero.
    const Case cases[] = {
        {TimeSpan::FromSeconds(0.1), 1'000'000},
        {TimeSpan::FromSeconds(1e-7), 1},
        {TimeSpan::FromSeconds(0.7e-7), 1},
        {TimeSpan::FromSeconds(0.4e-7), 0},
        {TimeSpan::FromMilliseconds(1.00005), 10'001},
        {TimeSpan::FromMilliseconds(-1.00005), -10'001},
        {TimeSpan::FromMinutes(1.5), 900'000'000},
        {TimeSpan::FromHours(0.1), 3'600'000'000},
        {TimeSpan::FromDays(0.5), 432'000'000'000},
        {TimeSpan::FromDays(-1), -TicksPerDay},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.Ticks(), c.ticks);
    }
    // NaN compares false with every bound, so a test for too small or too large alone would let it
    // through.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::out_of_range);
    // This is 8.64e26 ticks, far above the int64 limit of about 9.2e18.
    EXPECT_THROW(TimeSpan::FromDays(1e15), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromMilliseconds(-std::numeric_limits<double>::infinity()), std::out_of_range);
}

TEST(DateTimeTest, TimeSpanComponentsTruncateTowardZero) {
    // The span is minus 1 day, 2:03:04.005. Each component carries the sign, so Days() is -1;
    // rounding down would give -2 and positive remaining parts.
    const TimeSpan span = -TimeSpan(1, 2, 3, 4) - TimeSpan::FromMilliseconds(5);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -2);
    EXPECT_EQ(span.Minutes(), -3);
    EXPECT_EQ(span.Seconds(), -4);
    EXPECT_EQ(span.Milliseconds(), -5);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    // In text form the days and the fraction appear only when they are not zero, and a fraction
    // has all seven digits, unlike the shortened one in ISO text.
    EXPECT_EQ(ToText(TimeSpan(1, 2, 3, 4) + TimeSpan::FromMilliseconds(500)), "1.02:03:04.5000000");
    EXPECT_EQ(ToText(-TimeSpan(0, 0, 1)), "-00:00:01");
    EXPECT_EQ(ToText(TimeSpan()), "00:00:00");
    // The smallest int64 has no positive counterpart in that type, so its digits cannot be
    // obtained by simply negating the tick count.
    EXPECT_EQ(ToText(TimeSpan(std::numeric_limits<std::int64_t>::min())), "-10675199.02:48:05.4775808");
}

TEST(DateTimeTest, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'709'634'030'123), Utc(2024, 3, 5, 10, 20, 30, 123));
    EXPECT_EQ(DateTime::FromUnixSeconds(1.5), Utc(1970, 1, 1, 0, 0, 1, 500));
    EXPECT_EQ(Utc(2024, 3, 5, 10, 20, 30, 123).ToUnixMilliseconds(), 1'709'634'030'123);
    // Before the epoch a partial millisecond counts toward the earlier millisecond.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1).ToUnixMilliseconds(), -1);
    // The epoch lies 719,162 days after 0001-01-01, and 719,162 times 86,400,000 milliseconds
    // gives this figure. One millisecond earlier falls before tick 0, which is why the value
    // ending in 801 throws below.
    EXPECT_EQ(DateTime::MinValue().ToUnixMilliseconds(), -62'135'596'800'000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-62'135'596'800'000), DateTime::MinValue());
    EXPECT_THROW(DateTime::FromUnixMilliseconds(-62'135'596'800'001), std::out_of_range);
    // Converting to ticks multiplies by 10,000, which would overflow int64 here, so the bound has
    // to be checked before the multiplication.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(1e20), std::out_of_range);
}

TEST(DateTimeTest, FormatUsesIso8601) {
    // ToText writes a UTC value in the ISO form with Z, which the parser reads back as the same
    // instant.
    EXPECT_EQ(ToText(Utc(2024, 3, 5, 10, 20, 30)), "2024-03-05T10:20:30Z");
}
