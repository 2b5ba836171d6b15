/*
 * Turns a count of 100 ns ticks into calendar fields and text, and back again. DaysFromCivil and
 * CivilFromDays are the two halves of the calendar math; the calendar constructor, AddMonths,
 * formatting and parsing go through them and treat the time of day as the remainder below one
 * whole day. A DateTime keeps its ticks within 0 to MaxTicks, checked at construction, and the
 * plain divisions and remainders rely on that. A TimeSpan may be negative, so its text form splits
 * off the sign first.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t TicksPerMillisecond = TimeSpan::TicksPerMillisecond;
constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t TicksPerMinute = TimeSpan::TicksPerMinute;
constexpr std::int64_t TicksPerHour = TimeSpan::TicksPerHour;
constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;

// A century year is a leap year only when 400 divides it: 2000 is one, 1900 is not.
constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table unchecked, so callers must have it within 1 to 12 before the call.
constexpr int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 0001-01-01 to the given proleptic Gregorian date (valid, year 1..9999).
constexpr std::int64_t DaysFromCivil(int year, int month, int day) {
    constexpr int daysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const std::int64_t y = year - 1;
    // Counts the leap days of the completed years only, hence year - 1. For 2024-03-01, y is 2023:
    // 738395 + 505 - 20 + 5 + 59 + 1 - 1 = 738944.
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + daysBeforeMonth[month - 1] + day - 1;
    // The month table is for common years, so dates after February in a leap year need one more
    // day; 2024-03-01 becomes 738945.
    if (month > 2 && IsLeapYear(year)) {
        ++days;
    }
    return days;
}

struct CivilDate {
    int Year;
    int Month;
    int Day;
    int DayOfYear; // 1-based
};

// Inverse of DaysFromCivil for days in [0, days of 9999-12-31].
constexpr CivilDate CivilFromDays(std::int64_t days) {
    constexpr std::int64_t daysPer400Years = 146'097;
    constexpr std::int64_t daysPer100Years = 36'524;
    constexpr std::int64_t daysPer4Years = 1'461;
    const std::int64_t y400 = days / daysPer400Years;
    days -= y400 * daysPer400Years;
    std::int64_t y100 = days / daysPer100Years;
    // A 400-year cycle is one day longer than four 100-year blocks. Day 146096, which is
    // 0400-12-31, divides to 4 and would land in year 401; with 3 it leaves 36524 days for the
    // next steps.
    if (y100 == 4) { // last day of a 400-year cycle
        y100 = 3;
    }
    days -= y100 * daysPer100Years;
    const std::int64_t y4 = days / daysPer4Years;
    days -= y4 * daysPer4Years;
    std::int64_t y1 = days / 365;
    // The same happens with the 366th day of a leap year: 1460 / 365 is 4. Using 3 leaves day 365,
    // so the example above ends as year 300 + 96 + 3 + 1 = 400, day of year 366.
    if (y1 == 4) { // last day of a leap 4-year cycle
        y1 = 3;
    }
    days -= y1 * 365;
    const int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int dayOfYear = static_cast<int>(days) + 1;
    int month = 1;
    int remaining = static_cast<int>(days);
    // The remaining days are fewer than the year has, so the loop stops by December at the latest.
    while (remaining >= DaysInMonth(year, month)) {
        remaining -= DaysInMonth(year, month);
        ++month;
    }
    return CivilDate{year, month, remaining + 1, dayOfYear};
}

CivilDate CivilOf(std::int64_t ticks) {
    // Ticks are not negative here, so the division drops the time of day and yields the day
    // number.
    return CivilFromDays(ticks / TicksPerDay);
}

void CheckTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw std::out_of_range("DateTime ticks " + std::to_string(ticks) +
                                " lie outside the supported range");
    }
}

TimeSpan SpanFromDouble(double value, std::int64_t scale) {
    // Rounds to the nearest tick, halves away from zero; 1.5 with the millisecond scale gives
    // 15000 ticks.
    const double ticks = std::round(value * static_cast<double>(scale));
    // 2^63 is exact as a double; every double below it converts to a valid int64.
    if (!(ticks < 9'223'372'036'854'775'808.0 && ticks >= -9'223'372'036'854'775'808.0)) {
        throw std::out_of_range("TimeSpan overflow: the value is not a finite number of ticks");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Writes exactly width digits from the right, padded with zeros: 7 at width 2 gives "07". The
// value must not be negative, digits beyond the width are lost, and the buffer limits the width to
// 20.
void AppendDigits(std::string& out, std::int64_t value, int width) {
    char buffer[20];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(width));
}

// Appends "." and up to seven digits of a sub-second tick count, trailing zeros dropped; nothing for zero.
void AppendFraction(std::string& out, std::int64_t fractionTicks) {
    // Besides writing nothing for zero, this keeps the loop below from running forever, since 0 %
    // 10 stays 0.
    if (fractionTicks == 0) {
        return;
    }
    int width = 7;
    // Each dropped zero narrows the field, so leading zeros survive: 50'000 ticks becomes 5 at
    // width 3 and prints ".005".
    while (fractionTicks % 10 == 0) {
        fractionTicks /= 10;
        --width;
    }
    out += '.';
    AppendDigits(out, fractionTicks, width);
}

// A forward-only reader over text it does not own; the text must outlive it. The position never
// passes the end as long as Accept is not given '\0', which is what Peek returns there.
class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _position == _text.size(); }
    char Peek() const { return AtEnd() ? '\0' : _text[_position]; }
    bool Accept(char c) {
        if (Peek() == c) {
            ++_position;
            return true;
        }
        return false;
    }
    // Reads exactly `count` decimal digits.
    bool Digits(int count, int& value) {
        if (_text.size() - _position < static_cast<std::size_t>(count)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = _text[_position + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        _position += static_cast<std::size_t>(count);
        return true;
    }
    // Reads one or more digits; fails on more than `maxCount`. Returns the count read and the value.
    bool DigitRun(int maxCount, int& count, std::int64_t& value) {
        count = 0;
        value = 0;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
            if (++count > maxCount) {
                return false;
            }
            value = value * 10 + (Peek() - '0');
            ++_position;
        }
        return count > 0;
    }

private:
    std::string_view _text;
    std::size_t _position = 0;
};

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return SpanFromDouble(milliseconds, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanFromDouble(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanFromDouble(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return SpanFromDouble(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return SpanFromDouble(days, TicksPerDay);
}

// The kind plays no part in the range check, and a throw here means no out-of-range object ever
// exists.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    CheckTicks(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // The order matters: || stops at the first true test, so DaysInMonth is reached only with a
    // month that fits its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw std::out_of_range("Invalid calendar date " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day));
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("Invalid time of day " + std::to_string(hour) + ":" + std::to_string(minute) +
                                ":" + std::to_string(second) + "." + std::to_string(millisecond));
    }
    // The tick constants are 64-bit, so every product is computed in 64 bits. The checks above
    // keep the sum within MaxTicks without a further test.
    _ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
             second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t minMilliseconds = -UnixEpochTicks / TicksPerMillisecond;
    constexpr std::int64_t maxMilliseconds = (MaxTicks - UnixEpochTicks) / TicksPerMillisecond;
    // The limits are tested before the multiplication, which could overflow for a large argument.
    // The lower limit maps exactly to tick 0.
    if (milliseconds < minMilliseconds || milliseconds > maxMilliseconds) {
        throw std::out_of_range("Unix time " + std::to_string(milliseconds) +
                                " ms lies outside the supported range");
    }
    return DateTime(UnixEpochTicks + milliseconds * TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    // Negative seconds give times before 1970. NaN and huge values throw here, while a valid span
    // that leaves the calendar throws in Add.
    const TimeSpan span = SpanFromDouble(seconds, TicksPerSecond);
    return DateTime(UnixEpochTicks, DateTimeKind::Utc).Add(span);
}

int DateTime::Year() const {
    // The calendar accessors redo the whole conversion on each call; code that needs several
    // fields can call CivilOf once, as ToIso8601 does.
    return CivilOf(_ticks).Year;
}
int DateTime::Month() const {
    return CivilOf(_ticks).Month;
}
int DateTime::Day() const {
    return CivilOf(_ticks).Day;
}
int DateTime::Hour() const {
    return static_cast<int>((_ticks / TicksPerHour) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>((_ticks / TicksPerMinute) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((_ticks / TicksPerSecond) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((_ticks / TicksPerMillisecond) % 1000);
}
// 0001-01-01 was a Monday.
DayOfWeek DateTime::GetDayOfWeek() const {
    // Day 0 gives 1, which is Monday in the enum. The Unix epoch is day 719162, and 719163 % 7 is
    // 4, Thursday.
    return static_cast<DayOfWeek>((_ticks / TicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
    return CivilOf(_ticks).DayOfYear;
}
DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TicksPerDay, _kind);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(_ticks % TicksPerDay);
}
std::int64_t DateTime::ToUnixMilliseconds() const {
    // Both sides are divided before subtracting so that times before 1970 round down too: one tick
    // before the epoch gives -1, where dividing the difference would give 0.
    return _ticks / TicksPerMillisecond - UnixEpochTicks / TicksPerMillisecond;
}

DateTime DateTime::Add(TimeSpan span) const {
    const std::int64_t delta = span.Ticks();
    // Both limits are computed from ticks already in range, so the test cannot overflow, as adding
    // first could.
    if (delta > MaxTicks - _ticks || delta < -_ticks) {
        throw std::out_of_range("DateTime arithmetic leaves the supported range");
    }
    return DateTime(_ticks + delta, _kind);
}

DateTime DateTime::AddMonths(int months) const {
    const CivilDate date = CivilOf(_ticks);
    // Counts months from year 0, so December rolls into the next year by plain division. The
    // 64-bit type keeps a large months argument from overflowing the sum.
    const std::int64_t monthIndex = static_cast<std::int64_t>(date.Year) * 12 + (date.Month - 1) + months;
    // Index 12 is January of year 1 and 9999 * 12 + 11 is December 9999.
    if (monthIndex < 12 || monthIndex > 9999 * 12 + 11) {
        throw std::out_of_range("DateTime arithmetic leaves the supported range");
    }
    const int year = static_cast<int>(monthIndex / 12);
    const int month = static_cast<int>(monthIndex % 12) + 1;
    // A day the target month lacks is cut to its last day: 2024-01-31 plus one month gives
    // 2024-02-29. Adding months one by one can therefore differ from adding them at once.
    const int day = std::min(date.Day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * TicksPerDay + _ticks % TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    // The bound keeps years * 12 within an int; counts inside it that still leave the calendar are
    // refused by AddMonths.
    if (years < -10'000 || years > 10'000) {
        throw std::out_of_range("DateTime arithmetic leaves the supported range");
    }
    return AddMonths(years * 12);
}

std::string DateTime::ToIso8601() const {
    const CivilDate date = CivilOf(_ticks);
    const std::int64_t timeOfDay = _ticks % TicksPerDay;
    std::string out;
    out.reserve(29);
    AppendDigits(out, date.Year, 4);
    out += '-';
    AppendDigits(out, date.Month, 2);
    out += '-';
    AppendDigits(out, date.Day, 2);
    out += 'T';
    AppendDigits(out, timeOfDay / TicksPerHour, 2);
    out += ':';
    AppendDigits(out, timeOfDay / TicksPerMinute % 60, 2);
    out += ':';
    AppendDigits(out, timeOfDay / TicksPerSecond % 60, 2);
    AppendFraction(out, timeOfDay % TicksPerSecond);
    // An unspecified value gets no suffix, and since parsing reads such text as UTC, its kind does
    // not survive a round trip.
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseIso8601(std::string_view text) {
    Cursor cursor(text);
    int year = 0;
    int month = 0;
    int day = 0;
    // Field widths are fixed, so "2024-3-1" is refused.
    if (!cursor.Digits(4, year) || !cursor.Accept('-') || !cursor.Digits(2, month) || !cursor.Accept('-') ||
        !cursor.Digits(2, day)) {
        return std::nullopt;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    // The time is optional; a bare date means midnight and may still be followed by a zone.
    if (cursor.Accept('T') || cursor.Accept('t') || cursor.Accept(' ')) {
        if (!cursor.Digits(2, hour) || !cursor.Accept(':') || !cursor.Digits(2, minute)) {
            return std::nullopt;
        }
        if (cursor.Accept(':')) {
            if (!cursor.Digits(2, second)) {
                return std::nullopt;
            }
            if (cursor.Accept('.')) {
                int count = 0;
                if (!cursor.DigitRun(7, count, fraction)) {
                    return std::nullopt;
                }
                // Scales the digits to ticks: ".25" reads as 25 with count 2, and five more
                // factors of ten give 2'500'000.
                for (; count < 7; ++count) {
                    fraction *= 10;
                }
            }
        }
        if (hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
    }
    std::int64_t offsetTicks = 0;
    if (cursor.Accept('Z') || cursor.Accept('z')) {
        // UTC
    } else if (cursor.Peek() == '+' || cursor.Peek() == '-') {
        const bool negative = cursor.Peek() == '-';
        cursor.Accept(cursor.Peek());
        int offsetHours = 0;
        int offsetMinutes = 0;
        if (!cursor.Digits(2, offsetHours)) {
            return std::nullopt;
        }
        if (cursor.Accept(':')) {
            if (!cursor.Digits(2, offsetMinutes)) {
                return std::nullopt;
            }
        } else if (!cursor.AtEnd() && !cursor.Digits(2, offsetMinutes)) {
            return std::nullopt;
        }
        if (offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        offsetTicks = offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute;
        if (negative) {
            offsetTicks = -offsetTicks;
        }
    }
    // Anything left over, even a trailing space, makes the text invalid.
    if (!cursor.AtEnd()) {
        return std::nullopt;
    }
    const std::int64_t local = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour +
                               minute * TicksPerMinute + second * TicksPerSecond + fraction;
    // Local time is UTC plus the offset, so it is subtracted: 10:00+05:30 becomes 04:30 UTC.
    const std::int64_t utc = local - offsetTicks;
    // An offset can push a valid date off either end, such as 0001-01-01T00:00+01:00. Testing here
    // returns nullopt where the constructor would throw.
    if (utc < 0 || utc > MaxTicks) {
        return std::nullopt;
    }
    return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ParseIso8601(std::string_view text) {
    if (auto value = TryParseIso8601(text)) {
        return *value;
    }
    throw std::invalid_argument("Not an ISO 8601 date-time: `" + std::string(text) + "`");
}

std::string ToText(const DateTime& value) {
    return value.ToIso8601();
}

// [-][d.]hh:mm:ss[.fffffff]
std::string ToText(const TimeSpan& value) {
    std::string out;
    std::uint64_t ticks;
    if (value.Ticks() < 0) {
        out += '-';
        // Adding 1 before negating avoids overflow, as the minimum has no positive int64
        // counterpart; the second 1 is added back in unsigned arithmetic.
        ticks = static_cast<std::uint64_t>(-(value.Ticks() + 1)) + 1; // safe for the minimum value
    } else {
        ticks = static_cast<std::uint64_t>(value.Ticks());
    }
    const std::uint64_t days = ticks / TicksPerDay;
    if (days > 0) {
        out += std::to_string(days);
        out += '.';
    }
    AppendDigits(out, static_cast<std::int64_t>(ticks / TicksPerHour % 24), 2);
    out += ':';
    AppendDigits(out, static_cast<std::int64_t>(ticks / TicksPerMinute % 60), 2);
    out += ':';
    AppendDigits(out, static_cast<std::int64_t>(ticks / TicksPerSecond % 60), 2);
    const auto fraction = static_cast<std::int64_t>(ticks % TicksPerSecond);
    // Here the fraction keeps all seven digits, unlike in ToIso8601: half a second prints as
    // ".5000000".
    if (fraction != 0) {
        out += '.';
        AppendDigits(out, fraction, 7);
    }
    return out;
}

} // namespace engine
