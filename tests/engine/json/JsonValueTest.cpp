/*
 * Checks how single values pass through the codec in both directions, from booleans and numbers to
 * dates, maps, bytes and raw JSON. Many cases use RoundTrip, which reads a text as a chosen type
 * and returns either the rewritten text or the error, so that one string comparison covers both
 * outcomes. Expected errors are spelled out in full: the type name first, then the path to the
 * value, then the reason. Changing that wording in the codec means changing it here too. Whole
 * records are used where a value has to sit behind a member name.
 */
#include "tests/engine/json/JsonTestRecords.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <unordered_map>

using namespace jsontest;
using engine::DateTime;
using engine::DateTimeKind;
using engine::json::EnumFormat;
using engine::json::Json;
using engine::json::JsonError;
using engine::json::JsonSettings;
using engine::json::Read;
using engine::json::ReadStatus;
using engine::json::Write;

namespace {

// A text read as T and written back, or the read's error.
template <class T> std::string RoundTrip(std::string_view text) {
    // Value is dereferenced only after IsOk. A null read as a plain integer is neither a value nor
    // an error text, so it yields an empty string; the integer test therefore checks Status as
    // well.
    const auto result = Read<T>(text);
    return result.IsOk() ? Write(*result.Value) : result.Error;
}

// Has no EnumNames specialisation, so it covers the codec's behaviour for enumerations known only
// by number.
enum class Unnamed { A = 0, B = 1 };

using StringIntMap = std::map<std::string, int>;
using OrderedStringIntMap = json::OrderedMap<std::string, int>;
using ItemIntMap = std::map<ItemId, int>;

} // namespace

TEST(JsonValueTest, BooleansAreStrict) {
    EXPECT_EQ(RoundTrip<bool>("true"), "true");
    // Whitespace around the value is accepted and isn't written back.
    EXPECT_EQ(RoundTrip<bool>(" false "), "false");
    EXPECT_EQ(RoundTrip<bool>("1"), "bool: expected true or false, found the number 1");
    EXPECT_EQ(RoundTrip<bool>("0"), "bool: expected true or false, found the number 0");
    EXPECT_EQ(RoundTrip<bool>(R"("true")"), "bool: expected true or false, found a string");
    // This text isn't JSON at all, so the parser fails before any type check, and the message
    // carries a position instead of the kind of value found.
    EXPECT_EQ(RoundTrip<bool>("True"),
              "bool: invalid JSON: parse error at line 1, column 1: syntax error while "
              "parsing value - invalid literal; last read: 'T'");
}

TEST(JsonValueTest, IntegersRejectFractionsAndOutOfRangeValues) {
    EXPECT_EQ(RoundTrip<std::int32_t>("2147483647"), "2147483647");
    EXPECT_EQ(RoundTrip<std::int32_t>("-2147483648"), "-2147483648");
    EXPECT_EQ(RoundTrip<std::int32_t>("2147483648"), "int32: `2147483648` is not a valid int32");
    EXPECT_EQ(RoundTrip<std::int32_t>("-2147483649"), "int32: `-2147483649` is not a valid int32");
    EXPECT_EQ(RoundTrip<std::int32_t>("1.5"), "int32: `1.5` is not a valid int32");
    // A whole value isn't enough; the number must also be written as an integer. 2.0 is refused,
    // and 1e2 is parsed as floating point, which is why its error shows 100.0.
    EXPECT_EQ(RoundTrip<std::int32_t>("2.0"), "int32: `2.0` is not a valid int32");
    EXPECT_EQ(RoundTrip<std::int32_t>("1e2"), "int32: `100.0` is not a valid int32");
    EXPECT_EQ(RoundTrip<std::int32_t>(R"("5")"), "int32: expected an integer, found a string");
    EXPECT_EQ(RoundTrip<std::int32_t>("null"), "");
    EXPECT_EQ(Read<std::int32_t>("null").Status, ReadStatus::Null);
    EXPECT_EQ(RoundTrip<std::uint32_t>("4294967295"), "4294967295");
    EXPECT_EQ(RoundTrip<std::uint32_t>("-1"), "uint32: `-1` is not a valid uint32");
    EXPECT_EQ(RoundTrip<std::int64_t>("9223372036854775807"), "9223372036854775807");
    EXPECT_EQ(RoundTrip<std::int64_t>("-9223372036854775808"), "-9223372036854775808");
    // One above the int64 maximum. The parser can still hold it as an unsigned integer, so the
    // range check for the target type has to refuse it.
    EXPECT_EQ(RoundTrip<std::int64_t>("9223372036854775808"),
              "int64: `9223372036854775808` is not a valid int64");
    EXPECT_EQ(RoundTrip<std::uint64_t>("18446744073709551615"), "18446744073709551615");
    // This is 2^64, one more than uint64 can hold. The parser falls back to a double, which
    // explains the .0 in the message.
    EXPECT_EQ(RoundTrip<std::uint64_t>("18446744073709551616"),
              "uint64: `18446744073709551616.0` is not a valid uint64");

    // Inside a record the member is named; a null for a number fails.
    EXPECT_EQ(Read<PlayerData>(R"({"Visits":-3})").Error, "PlayerData: Visits: `-3` is not a valid uint32");
    EXPECT_EQ(Read<PlayerData>(R"({"Experience":null})").Error,
              "PlayerData: Experience: expected an integer, found null");
}

TEST(JsonValueTest, FloatsAndDoublesWriteTheirShortestRoundTripText) {
    struct FloatCase {
        float value;
        std::string text;
    };
    // The text has to be the shortest for a float, not for a double: one third needs eight digits
    // here and sixteen in the table of doubles.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100.0"},
        {-0.0f, "-0.0"},
        {FLT_MAX, "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {16777216.0f, "16777216.0"},
        // The one float pair whose shortest text, read as a double and then narrowed, lands beside it.
        {7.038531e-26f, "7.038531e-26"},
        {-7.038531e-26f, "-7.038531e-26"},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(Write(c.value), c.text);
        const auto back = Read<float>(c.text);
        ASSERT_TRUE(back.IsOk()) << c.text << ": " << back.Error;
        // -0.0 and 0.0 compare equal, so the value check alone wouldn't notice a lost sign.
        EXPECT_EQ(std::signbit(*back.Value), std::signbit(c.value)) << c.text;
        EXPECT_EQ(*back.Value, c.value) << c.text;
    }
    struct DoubleCase {
        double value;
        std::string text;
    };
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {0.5, "0.5"},
        {1e21, "1e+21"},
        {5e-324, "5e-324"},
        {123456789.0, "123456789.0"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {DBL_MAX, "1.7976931348623157e+308"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(Write(c.value), c.text);
        EXPECT_EQ(Read<double>(c.text).Value, c.value) << c.text;
    }

    TurnDetection detection;
    detection.Samples = {0.1f, -1.0f, 0.25f};
    // Searches for the array only, so the other members of the record don't matter. Whole numbers
    // keep their .0 inside arrays as well.
    EXPECT_NE(Write(detection).find(R"("samples":[0.1,-1.0,0.25])"), std::string::npos) << Write(detection);

    // 3.5e38 lies above the largest float, about 3.4028e38, but well within double, so the same
    // text fails for one type and passes for the other.
    EXPECT_EQ(RoundTrip<float>("3.5e38"), "float: `3.5e+38` is not a valid float");
    EXPECT_EQ(RoundTrip<double>("3.5e38"), "3.5e+38");
    EXPECT_EQ(RoundTrip<double>("7"), "7.0");
    EXPECT_EQ(RoundTrip<double>(R"("7")"), "double: expected a number, found a string");
    // 1e400 is beyond even double, so the parser reports the overflow before the codec sees a
    // number.
    EXPECT_EQ(RoundTrip<double>("1e400"), "double: invalid JSON: number overflow parsing '1e400'");
    // JSON has no notation for NaN or infinity, so writing them throws.
    EXPECT_THROW(Write(std::nan("")), JsonError);
    EXPECT_THROW(Write(std::numeric_limits<float>::infinity()), JsonError);
}

TEST(JsonValueTest, StringsAreEscapedAndMalformedUtf8IsReplaced) {
    // Quotes, backslashes and control characters are escaped; the slash and the valid two-byte and
    // three-byte UTF-8 characters pass through as they are.
    EXPECT_EQ(Write(std::string("a\"b\\c\n\t\x01/\xc3\xa9\xe2\x82\xac")),
              "\"a\\\"b\\\\c\\n\\t\\u0001/\xc3\xa9\xe2\x82\xac\"");
    // 0xff can't start a UTF-8 sequence and 0xc3 lacks its second byte. Each of the two becomes
    // U+FFFD, which is the bytes ef bf bd.
    EXPECT_EQ(Write(std::string("ok\xff\xc3")), "\"ok\xef\xbf\xbd\xef\xbf\xbd\"");
    EXPECT_EQ(Write(std::string("\xed\xa0\x80")), "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""); // a surrogate
    EXPECT_EQ(RoundTrip<std::string>(R"("\u00e9\ud83d\ude00")"), "\"\xc3\xa9\xf0\x9f\x98\x80\"");
    EXPECT_EQ(RoundTrip<std::string>("5"), "string: expected a string, found the number 5");
    EXPECT_EQ(Read<PlayerData>(R"({"Owned":[],"UserName":false})").Error,
              "PlayerData: UserName: expected a string, found false");
}

TEST(JsonValueTest, DateTimesTravelAsIso8601Text) {
    PlayerData player;
    player.NextClaimDateTimeUtc = DateTime(2024, 3, 5, 10, 20, 30, 123, DateTimeKind::Utc);
    const std::string text = Write(player);
    EXPECT_NE(text.find(R"("NextClaimDateTimeUtc":"2024-03-05T10:20:30.123Z")"), std::string::npos) << text;
    EXPECT_EQ(Read<PlayerData>(text).Value->NextClaimDateTimeUtc, player.NextClaimDateTimeUtc);

    // The offset is applied on reading: 12:20:30 at +02:00 is 10:20:30 in UTC, and the result is
    // written with Z.
    EXPECT_EQ(RoundTrip<DateTime>(R"("2024-03-05T12:20:30+02:00")"), R"("2024-03-05T10:20:30Z")");
    // A text without an offset is taken as UTC, so it gains a Z on the way back. A DateTime built
    // without a kind, as in the next check, is written without one.
    EXPECT_EQ(RoundTrip<DateTime>(R"("2024-03-05T10:20:30")"), R"("2024-03-05T10:20:30Z")");
    EXPECT_EQ(Write(DateTime(2024, 3, 5)), R"("2024-03-05T00:00:00")");
    EXPECT_EQ(RoundTrip<DateTime>(R"("")"), "DateTime: `` is not an ISO 8601 date-time");
    EXPECT_EQ(RoundTrip<DateTime>("0"),
              "DateTime: expected an ISO 8601 date-time string, found the number 0");
    // A plain DateTime refuses null; a member that may be null has to be an optional, like
    // NextClaimDateTimeUtc.
    EXPECT_EQ(Read<Happiness>(R"({"LastDecrementedUTC":null})").Error,
              "Happiness: LastDecrementedUTC: expected an ISO 8601 date-time string, found null");
}

TEST(JsonValueTest, EnumerationsAreNumbersByDefaultAndNamesOnRequest) {
    const JsonSettings byName{EnumFormat::Name, false};
    EXPECT_EQ(Write(Currency::Diamonds), "1");
    EXPECT_EQ(Write(Currency::Diamonds, byName), R"("Diamonds")");
    // 7 is no enumerator of Currency. Even when names are asked for, the number is written, so the
    // value isn't lost.
    EXPECT_EQ(Write(static_cast<Currency>(7), byName), "7");
    EXPECT_EQ(Write(Unnamed::B, byName), "1");

    struct Case {
        std::string text;
        std::string result;
    };
    // Numbers and names are both accepted, names in any letter case, and the default settings
    // write the number. An unknown number such as 7 survives, but an unknown name is an error
    // because it has no value to map to.
    const Case cases[] = {
        {"1", "1"},
        {R"("Diamonds")", "1"},
        {R"("diamonds")", "1"},
        {"7", "7"},
        {R"("Gold")", "jsontest::Currency: `Gold` is not a name of jsontest::Currency"},
        {"1.5", "jsontest::Currency: `1.5` is not a valid int32"},
        {"true", "jsontest::Currency: expected an enumeration number or name, found true"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundTrip<Currency>(c.text), c.result) << c.text;
    }
    EXPECT_EQ(RoundTrip<Slot>("256"), "jsontest::Slot: `256` is not a valid uint8");
    EXPECT_EQ(
        RoundTrip<Unnamed>(R"("A")"),
        "(anonymous namespace)::Unnamed: expected a number (the enumeration has no names), found a string");
}

TEST(JsonValueTest, EnumerationKeyedMapsUseTheEnumeratorNames) {
    PlayerData player;
    // The std::map sorts by enumerator value, which puts the nameless 9 last and fixes the order
    // in the expected text.
    player.Balances = {{Currency::Coins, 5}, {Currency::Diamonds, 7}, {static_cast<Currency>(9), 1}};
    player.Decorations = {{Slot::Vase, ItemId{"vase_blue"}}};
    const std::string text = Write(player);
    EXPECT_NE(text.find(R"("Balances":{"Coins":5,"Diamonds":7,"9":1},"Decorations":{"Vase":"vase_blue"})"),
              std::string::npos)
        << text;
    // Keys are matched without regard to case, and a key made of digits, such as "9", is read as
    // the number.
    const auto back =
        Read<PlayerData>(R"({"Balances":{"coins":1,"Diamonds":2,"9":3},"Decorations":{"CARPET":"c"}})");
    ASSERT_TRUE(back.IsOk()) << back.Error;
    EXPECT_EQ(back.Value->Balances,
              (std::map<Currency, int>{
                  {Currency::Coins, 1}, {Currency::Diamonds, 2}, {static_cast<Currency>(9), 3}}));
    EXPECT_EQ(back.Value->Decorations.at(Slot::Carpet).Value, "c");
}

TEST(JsonValueTest, ArraysMayComeWrappedInValues) {
    struct Case {
        std::string text;
        std::string result;
    };
    // The $values wrapper is accepted on reading and dropped on writing, along with its $type. A
    // null element becomes an empty string, while a wrong element is reported by its zero-based
    // index, as in [1].
    const Case cases[] = {
        {R"(["a","b"])", R"(["a","b"])"},
        {R"({"$type":"System.String[], mscorlib","$values":["a","b"]})", R"(["a","b"])"},
        {R"({"$values":[]})", "[]"},
        {R"({"$values":{}})", "string[]: expected an array in `$values`, found an object"},
        {R"({"values":[]})", "string[]: expected an array, found an object"},
        {R"(["a",null])", R"(["a",""])"},
        {R"(["a",1])", "string[]: [1]: expected a string, found the number 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundTrip<std::vector<std::string>>(c.text), c.result) << c.text;
    }
    // Wrapped, plain and null arrays may be mixed at an inner level; the null becomes an empty
    // inner vector.
    EXPECT_EQ(RoundTrip<std::vector<std::vector<int>>>(R"([[1],{"$values":[2,3]},null])"), "[[1],[2,3],[]]");
    // std::vector<bool> hands out proxy objects instead of bool references, so it can't be filled
    // like the other vectors and gets its own check.
    EXPECT_EQ(RoundTrip<std::vector<bool>>("[true,false]"), "[true,false]");
}

TEST(JsonValueTest, MapsKeepTheirOwnOrder) {
    EXPECT_EQ(RoundTrip<StringIntMap>(R"({"b":1,"a":2})"), R"({"a":2,"b":1})");
    EXPECT_EQ(RoundTrip<OrderedStringIntMap>(R"({"b":1,"a":2})"), R"({"b":1,"a":2})");
    // An unordered map promises no order, so the entry is looked up instead of comparing written
    // text.
    const auto unordered = Read<std::unordered_map<std::string, std::string>>(R"({"k":"v"})");
    ASSERT_TRUE(unordered.IsOk());
    EXPECT_EQ(unordered.Value->at("k"), "v");
    EXPECT_EQ(RoundTrip<StringIntMap>("[]"), "map of int32: expected an object, found an array");
}

TEST(JsonValueTest, BytesTravelAsBase64) {
    struct Case {
        std::string plain;
        std::string encoded;
    };
    // Lengths from zero to six cover the padding cases: one byte left over gives ==, two give =,
    // none gives no padding. For "f", 0x66 splits into 011001 and 100000, the digits 25 and 32,
    // hence Zg==. The last row reaches the / digit.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {"\xff\xfe", "//4="}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes(c.plain.begin(), c.plain.end());
        EXPECT_EQ(json::EncodeBase64(bytes), c.encoded);
        EXPECT_EQ(json::DecodeBase64(c.encoded), bytes) << c.encoded;
    }
    // The malformed texts cover a wrong length, too much padding, characters outside the alphabet,
    // data after padding, and padding at the start.
    for (const char* malformed : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm 9"}) {
        EXPECT_FALSE(json::DecodeBase64(malformed)) << malformed;
    }
    EXPECT_EQ(RoundTrip<std::vector<std::uint8_t>>(R"("AQID")"), R"("AQID")");
    EXPECT_EQ(RoundTrip<std::vector<std::uint8_t>>(R"("AQI")"), "bytes: the text is not valid base64");
}

TEST(JsonValueTest, ConvertersMakeAWrapperAPlainString) {
    EXPECT_EQ(Write(ItemId{"hat_red"}), R"("hat_red")");
    EXPECT_EQ(Write(ItemId{}), "null");
    EXPECT_EQ(RoundTrip<std::vector<ItemId>>(R"(["a",null,""])"), R"(["a",null,""])");
    EXPECT_EQ(RoundTrip<ItemIntMap>(R"({"b":1,"a":2})"), R"({"a":2,"b":1})");
    try {
        // The converter turns an empty ItemId into null, which can't be an object key, so the
        // write has to throw; FAIL marks the test if it doesn't.
        Write(std::map<ItemId, int>{{ItemId{}, 1}});
        FAIL() << "no error";
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "map of int32: expected a string for a map key, found null");
    }
}

TEST(JsonValueTest, RawJsonPassesThroughUnchanged) {
    const std::string extra = R"({"z":1,"a":[true,null,{"q":"r"}],"f":0.1})";
    const auto player = Read<PlayerData>(R"({"Extra":)" + extra + "}");
    ASSERT_TRUE(player.IsOk()) << player.Error;
    // The text matches only if z stays before a, so this also shows that members aren't sorted.
    EXPECT_EQ(json::Dump(player.Value->Extra), extra);
    EXPECT_NE(Write(*player.Value).find(R"("Extra":)" + extra), std::string::npos);
    // The largest uint64 keeps all its digits, which a double couldn't hold. Floating-point
    // numbers may change notation, though not value: 1.5e300 comes back as 1.5e+300.
    EXPECT_EQ(json::Dump(Json::parse(R"([1,-2,18446744073709551615,1.5e300,"\u0000"])")),
              R"([1,-2,18446744073709551615,1.5e+300,"\u0000"])");
}

TEST(JsonValueTest, OptionalsAndSharedPointersHoldNull) {
    EXPECT_EQ(Write(std::optional<int>()), "null");
    EXPECT_EQ(RoundTrip<std::optional<int>>("3"), "3");
    EXPECT_EQ(Write(std::shared_ptr<Happiness>()), "null");
    // The pointer gets a new object, and members not in the text keep their defaults, which is why
    // both dates appear in the result.
    EXPECT_EQ(
        RoundTrip<std::shared_ptr<Happiness>>(R"({"HappinessLevel":3})"),
        R"({"LastDecrementedUTC":"0001-01-01T00:00:00","LastCompletedChecklistUTC":"0001-01-01T00:00:00",)"
        R"("HappinessLevel":3})");
}
