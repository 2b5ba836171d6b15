/*
 * Checks what a caller gets back from a read: a status, a value, an error text and an exception
 * that must agree with each other. `Read` reports failures in its result, while `ReadOrThrow`
 * turns the same failures, and usually empty or null texts, into a `JsonError`. The exception kept
 * in the result can be logged or rethrown later without losing the record name and path. The
 * nesting limit and filling an existing object are covered as well.
 */
#include "tests/engine/json/JsonTestRecords.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace jsontest;
using engine::json::JsonError;
using engine::json::Read;
using engine::json::ReadOrThrow;
using engine::json::ReadStatus;

TEST(JsonReadResultTest, TellsEmptyNullAndUnparsableTextsApart) {
    struct Case {
        std::string text;
        ReadStatus status;
    };
    // Blank text counts as empty only for JSON whitespace, so a vertical tab is an error. A
    // leading UTF-8 byte order mark is skipped. Comments, trailing commas and anything after the
    // first complete value are refused, and a well-formed array or string still fails because the
    // target is a record.
    const Case cases[] = {
        {"", ReadStatus::Empty},
        {" \r\n\t ", ReadStatus::Empty},
        {"null", ReadStatus::Null},
        {"\n null \n", ReadStatus::Null},
        {"{}", ReadStatus::Ok},
        {"\xef\xbb\xbf{}", ReadStatus::Ok},
        {"{", ReadStatus::Error},
        {"nul", ReadStatus::Error},
        {"{} x", ReadStatus::Error},
        {"{}{}", ReadStatus::Error},
        {"null null", ReadStatus::Error},
        {"{\"UserName\":\"a\",}", ReadStatus::Error},
        {"// comment\n{}", ReadStatus::Error},
        {"\v{}", ReadStatus::Error},
        {"[]", ReadStatus::Error},
        {"\"text\"", ReadStatus::Error},
    };
    for (const auto& c : cases) {
        const auto result = Read<PlayerData>(c.text);
        EXPECT_EQ(result.Status, c.status) << c.text << ": " << result.Error;
        // A value exists exactly when the status is `Ok`, while the error text and the exception
        // exist exactly when it is `Error`. `Empty` and `Null` carry none of the three.
        EXPECT_EQ(result.Value.has_value(), c.status == ReadStatus::Ok) << c.text;
        EXPECT_EQ(!result.Error.empty(), c.status == ReadStatus::Error) << c.text;
        EXPECT_EQ(static_cast<bool>(result.Exception), c.status == ReadStatus::Error) << c.text;
    }
    // The column counts from 1: in `{} x` the offending `x` is the fourth character.
    EXPECT_EQ(Read<PlayerData>("{} x").Error,
              "PlayerData: invalid JSON: parse error at line 1, column 4: syntax error while parsing value - "
              "invalid literal; last read: '{} x'; expected end of input");
    EXPECT_EQ(Read<bool>("").Status, ReadStatus::Empty);
    EXPECT_EQ(Read<bool>("null").Status, ReadStatus::Null);
}

TEST(JsonReadResultTest, TheErrorCarriesTheRecordAndPathForTheLog) {
    const auto result = Read<PlayerData>(R"({"Balances":{"Gold":1}})");
    // This assertion must stay ahead of the stderr switch: it returns from the test on failure,
    // which would otherwise leave stderr output off for later tests.
    ASSERT_EQ(result.Status, ReadStatus::Error);
    engine::Log::SetStderrEnabled(false);
    // The capture has to exist before the two log calls, or it would have nothing to search.
    engine::ScopedLogCapture capture;
    engine::Log::Error("An error occurred trying to parse {0}, returning default", "PlayerData");
    engine::Log::Exception(result.Exception);
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "An error occurred trying to parse PlayerData, returning default"));
    // The logged exception text is the class name followed by the message, so the path into the
    // record is readable from the log alone.
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Exception,
                          "engine::json::JsonError: PlayerData: Balances[\"Gold\"]: `Gold` is not a name of "
                          "the enumeration"));
    try {
        // `rethrow_exception` never returns, so no failure call is needed after it. The three
        // parts checked below, joined with `: `, make up the full message.
        std::rethrow_exception(result.Exception);
    } catch (const JsonError& error) {
        EXPECT_EQ(error.RootName(), "PlayerData");
        EXPECT_EQ(error.Path(), "Balances[\"Gold\"]");
        EXPECT_EQ(error.Detail(), "`Gold` is not a name of the enumeration");
    }
}

TEST(JsonReadResultTest, DeepNestingIsRefusedBeforeParsing) {
    // The enclosing object counts as a level, so 129 arrays inside it make 130, above the limit of
    // 128.
    const std::string deep = std::string(129, '[') + std::string(129, ']');
    EXPECT_EQ(Read<PlayerData>(R"({"Extra":)" + deep + "}").Error,
              "PlayerData: the text nests deeper than 128 levels");
    // These braces are never closed, yet the depth is what gets reported, so the check runs ahead
    // of the syntax errors.
    EXPECT_EQ(Read<PlayerData>(std::string(100'000, '{')).Error,
              "PlayerData: the text nests deeper than 128 levels");
    // Brackets inside strings do not count.
    const std::string bracketsInText = R"({"UserName":")" + std::string(500, '[') + R"(\"{"})";
    EXPECT_TRUE(Read<PlayerData>(bracketsInText).IsOk());
    // 127 arrays plus the enclosing object make exactly 128 levels, the deepest text accepted.
    const std::string fine = std::string(127, '[') + std::string(127, ']');
    const auto result = Read<PlayerData>(R"({"Extra":)" + fine + "}");
    ASSERT_TRUE(result.IsOk()) << result.Error;
    EXPECT_EQ(json::Dump(result.Value->Extra), fine);
}

TEST(JsonReadResultTest, ReadOrThrowRaisesForEmptyNullAndErrors) {
    EXPECT_TRUE(ReadOrThrow<bool>("true"));
    // Takes a callable so that one helper serves different target types. The fixed text `no error`
    // makes a missing exception show up as a mismatch.
    const auto message = [](auto read) -> std::string {
        try {
            read();
        } catch (const JsonError& error) {
            return error.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([] { ReadOrThrow<bool>(""); }), "bool: the text is empty");
    EXPECT_EQ(message([] { ReadOrThrow<bool>("null"); }), "bool: the text is null");
    EXPECT_EQ(message([] { ReadOrThrow<bool>("1"); }), "bool: expected true or false, found the number 1");
    EXPECT_EQ(message([] { ReadOrThrow<PlayerData>("null"); }), "PlayerData: the text is null");
    // For a pointer or an optional, null is an ordinary value, so the result is empty and nothing
    // is thrown. `bool` and a plain record have no such state.
    EXPECT_FALSE(ReadOrThrow<std::shared_ptr<PlayerData>>("null"));
    EXPECT_FALSE(ReadOrThrow<std::optional<int>>("null"));
}

TEST(JsonReadResultTest, FromJsonFillsAnExistingValue) {
    Happiness happiness;
    happiness.HappinessLevel = 80;
    happiness.LastDecrementedUTC = engine::DateTime(2020, 1, 1);
    // This form writes into the object it is given: members absent from the text keep their
    // current values, so the level stays 80 and does not return to its default of 50.
    json::FromJson(json::Json::parse(R"({"LastCompletedChecklistUTC":"2021-01-01T00:00:00Z"})"), happiness);
    EXPECT_EQ(happiness.HappinessLevel, 80);
    EXPECT_EQ(happiness.LastDecrementedUTC, engine::DateTime(2020, 1, 1));
    EXPECT_EQ(happiness.LastCompletedChecklistUTC, engine::DateTime(2021, 1, 1));
    // The fraction is refused, not truncated to 0.
    EXPECT_THROW(json::FromJson<Happiness>(json::Json::parse(R"({"HappinessLevel":0.5})")), JsonError);
}
