/*
 * Covers how a record's declared member table drives reading and writing. On writing, the table
 * gives the order, the fixed values and the required checks; on reading, it matches incoming
 * names, skips unknown ones and leaves defaults in place for absent optional ones. The tests
 * compare whole output strings and whole error messages, so changing a member's order, name or
 * default, or the wording of an error, breaks them. Some records are written and read back to show
 * that both directions agree.
 */
#include "tests/engine/json/JsonTestRecords.h"

#include <gtest/gtest.h>

using namespace jsontest;
using engine::json::JsonError;
using engine::json::Read;
using engine::json::ReadStatus;
using engine::json::Write;

namespace {

// Two declared names that differ only in case.
struct Cased {
    std::string Lower;
    std::string Upper;

    // The order of this table matters: when a name matches only without regard to case, `type` is
    // tried before `Type`.
    static constexpr auto JsonRecord() {
        return json::Record<Cased>("Cased", json::Member("type", &Cased::Lower),
                                   json::Member("Type", &Cased::Upper));
    }
};

// Returns the message of the `JsonError`, or `no error` when the write succeeds, so success and
// failure can be compared in the same way. The written text itself is dropped.
std::string WriteError(const auto& value) {
    try {
        Write(value);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(JsonRecordTest, WritesMembersInDeclarationOrderWithNullsAndFixedValues) {
    ChatRequest request;
    request.UserId = "user-1";
    request.Message = "hi";
    // Unset members are written as null, not left out. `type` is never assigned here; its value
    // comes from the record's declaration.
    EXPECT_EQ(
        Write(request),
        R"({"type":"chat_request","conversationId":null,"userId":"user-1","message":"hi","variables":null})");

    request.ConversationId = "c-9";
    // The map has to be created before entries can be added, since the member starts out unset.
    // Entries are written in insertion order: `user_name` stays ahead of `age`, which sorting by
    // key would reverse.
    request.Variables = VariableMap{};
    (*request.Variables)["user_name"] = ChatVariable{"user_name", "string", "Ann", std::nullopt};
    (*request.Variables)["age"] = ChatVariable{"age", "number", "12", "0"};
    EXPECT_EQ(Write(request),
              R"({"type":"chat_request","conversationId":"c-9","userId":"user-1","message":"hi",)"
              R"("variables":{"user_name":{"name":"user_name","type":"string","value":"Ann",)"
              R"("defaultValue":null},"age":{"name":"age","type":"number","value":"12",)"
              R"("defaultValue":"0"}}})");

    // A default-constructed object can be written at once because its required members already
    // have values; `temperature` is null and still passes.
    EXPECT_EQ(Write(TurnDetection{}), R"({"type":"server_vad","threshold":0.5,"prefix_padding_ms":500,)"
                                      R"("silence_duration_ms":100,"temperature":null,"samples":[]})");
}

TEST(JsonRecordTest, FixedMembersIgnoreIncomingValues) {
    // The incoming `type` differs from the declared one, yet the read succeeds and the value is
    // dropped: writing the result gives `chat_response` again.
    auto reply = Read<ChatResponse>(
        R"({"type":"something_else","conversationId":"c","message":{"role":"assistant"},"variables":{}})");
    ASSERT_TRUE(reply.IsOk()) << reply.Error;
    EXPECT_EQ(Write(*reply.Value),
              R"({"type":"chat_response","conversationId":"c","message":{"role":"assistant","content":null},)"
              R"("variables":{}})");
}

TEST(JsonRecordTest, RequiredMembersFailTheReadWhenMissingOrNull) {
    struct Case {
        std::string text;
        std::string error; // empty: the read succeeds
    };
    // Missing and null are both failures but are worded differently. For a nested record the
    // message begins with the outermost record and the path, then names the record that owns the
    // member: `ChatResponse: message: ... of ChatMessage`. The last case leaves out `value` and
    // `defaultValue`, which are not required.
    const Case cases[] = {
        {R"({"conversationId":"c","message":{"role":"assistant"},"variables":{}})", ""},
        {R"({"message":{"role":"assistant"},"variables":{}})",
         "ChatResponse: required member `conversationId` of `ChatResponse` is missing"},
        {R"({"conversationId":null,"message":{"role":"assistant"},"variables":{}})",
         "ChatResponse: required member `conversationId` of `ChatResponse` is null"},
        {R"({"conversationId":"c","message":{"role":"assistant"}})",
         "ChatResponse: required member `variables` of `ChatResponse` is missing"},
        {R"({"conversationId":"c","message":{"content":"hey"},"variables":{}})",
         "ChatResponse: message: required member `role` of `ChatMessage` is missing"},
        {R"({"conversationId":"c","message":{"role":"a"},"variables":{"mood":{"name":"mood","type":null}}})",
         "ChatResponse: variables[\"mood\"]: required member `type` of `ChatVariable` is null"},
        {R"({"conversationId":"c","message":{"role":"a"},"variables":{"mood":{"name":"mood","type":"string"}}})",
         ""},
    };
    for (const auto& c : cases) {
        const auto result = Read<ChatResponse>(c.text);
        if (c.error.empty()) {
            EXPECT_TRUE(result.IsOk()) << c.text << ": " << result.Error;
        } else {
            EXPECT_EQ(result.Status, ReadStatus::Error) << c.text;
            EXPECT_EQ(result.Error, c.error) << c.text;
        }
    }
}

TEST(JsonRecordTest, RequiredMembersFailTheWriteWhenNull) {
    ChatRequest request;
    request.Message = "hi";
    // `ConversationId` is unset as well, but it may be null, so the error is about `userId`.
    EXPECT_EQ(WriteError(request), "ChatRequest: required member `userId` of `ChatRequest` is null");

    // The outer required members are filled first, so that the failure can come only from the
    // nested message.
    ChatResponse response;
    response.ConversationId = "c";
    response.Message = ChatMessage{};
    response.Variables = VariableMap{};
    EXPECT_EQ(WriteError(response), "ChatResponse: message: required member `role` of `ChatMessage` is null");
    response.Message->Role = "assistant";
    // `Content` is still unset at this point, which a write allows.
    EXPECT_EQ(WriteError(response), "no error");
}

TEST(JsonRecordTest, NamesMatchExactlyFirstThenWithoutRegardToCase) {
    struct Case {
        std::string text;
        std::string lower;
        std::string upper;
    };
    // An exact match takes precedence whatever the order in the text. In the last case `tYpe` has
    // no exact match and goes to the first declared name, giving `x`, while `Type` matches exactly
    // and gives `b`.
    const Case cases[] = {
        {R"({"type":"a","Type":"b"})", "a", "b"},
        {R"({"Type":"b","type":"a"})", "a", "b"},
        {R"({"TYPE":"x"})", "x", ""}, // the first declared name that matches without case
        {R"({"tYpe":"x","Type":"b"})", "x", "b"},
    };
    for (const auto& c : cases) {
        const auto result = Read<Cased>(c.text);
        ASSERT_TRUE(result.IsOk()) << c.text << ": " << result.Error;
        EXPECT_EQ(result.Value->Lower, c.lower) << c.text;
        EXPECT_EQ(result.Value->Upper, c.upper) << c.text;
    }

    const auto player =
        Read<PlayerData>(R"({"username":"Ann","ISONBOARDINGCOMPLETE":true,"happinessData":{}})");
    ASSERT_TRUE(player.IsOk()) << player.Error;
    EXPECT_EQ(player.Value->UserName, "Ann");
    EXPECT_TRUE(player.Value->IsOnboardingComplete);
    // An empty object still creates the member, unlike null, which leaves it unset.
    ASSERT_TRUE(player.Value->HappinessData);

    // Two spellings of one member: the later one wins.
    EXPECT_EQ(Read<PlayerData>(R"({"userName":"a","UserName":"b"})").Value->UserName, "b");
}

TEST(JsonRecordTest, UndeclaredMembersAreIgnoredAndMissingOnesKeepTheirDefaults) {
    // The unknown members surround the known one and include nested data, so skipping must consume
    // a whole value before reading goes on.
    const auto happiness =
        Read<Happiness>(R"({"unknown":{"deep":[1,2,{"x":null}]},"HappinessLevel":7,"x":1})");
    ASSERT_TRUE(happiness.IsOk()) << happiness.Error;
    EXPECT_EQ(happiness.Value->HappinessLevel, 7);

    // Every member of TurnDetection is required.
    EXPECT_EQ(Read<TurnDetection>("{}").Error,
              "TurnDetection: required member `type` of `TurnDetection` is missing");

    const auto player =
        Read<PlayerData>(R"({"NpcSpecificData":{"ann":{"LastDecrementedUTC":"2024-01-02T03:04:05Z"}}})");
    ASSERT_TRUE(player.IsOk()) << player.Error;
    const Happiness& ann = player.Value->NpcSpecificData.at("ann");
    // The nested record starts from its own defaults, so one supplied member leaves the level at
    // 50 and the other date at its minimum value.
    EXPECT_EQ(ann.HappinessLevel, 50);
    EXPECT_EQ(ann.LastDecrementedUTC, engine::DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_TRUE(ann.LastCompletedChecklistUTC.IsMinValue());
}

TEST(JsonRecordTest, NullForAValueRecordOrContainerGivesItsEmptyValue) {
    // Null is not an error for these members: containers become empty, optional members become
    // unset, and `Extra`, which holds raw JSON, keeps the null itself.
    const auto player =
        Read<PlayerData>(R"({"NpcSpecificData":null,"Owned":null,"HappinessData":null,"Extra":null,)"
                         R"("UserName":null,"NextClaimDateTimeUtc":null})");
    ASSERT_TRUE(player.IsOk()) << player.Error;
    EXPECT_TRUE(player.Value->NpcSpecificData.empty());
    EXPECT_TRUE(player.Value->Owned.empty());
    EXPECT_FALSE(player.Value->HappinessData);
    EXPECT_FALSE(player.Value->UserName);
    EXPECT_FALSE(player.Value->NextClaimDateTimeUtc);
    EXPECT_TRUE(player.Value->Extra.is_null());

    const auto nested = Read<std::map<std::string, Happiness>>(R"({"ann":null})");
    ASSERT_TRUE(nested.IsOk()) << nested.Error;
    // The key is kept even though its value was null; the record behind it is a default one, hence
    // 50.
    EXPECT_EQ(nested.Value->at("ann").HappinessLevel, 50);
}

TEST(JsonRecordTest, DerivedRecordsWriteTheirBaseTableWhereTheyList) {
    NpcData npc;
    npc.UnlockableId = "npc_ann";
    npc.UnlockableCategory = Category::Npc;
    npc.NpcId = "ann";
    npc.Prices = {{Currency::Diamonds, 20}};
    // The base members come first here because the derived table lists them first. The text
    // carries no tag, as default settings are used.
    EXPECT_EQ(Write(npc), R"({"UnlockableId":"npc_ann","UnlockableCategory":8,"AvailableByDefault":false,)"
                          R"("NpcId":"ann","NpcUnlockableCriteria":[{"Criteria":1,"Amount":20}]})");
    // No tag is needed to read this back, because the target type is already the derived class.
    const auto back = Read<NpcData>(Write(npc));
    ASSERT_TRUE(back.IsOk()) << back.Error;
    EXPECT_EQ(back.Value->UnlockableId, "npc_ann");
    EXPECT_EQ(back.Value->Prices.at(0).Amount, 20);
}

TEST(JsonRecordTest, ErrorsNameTheOutermostRecordAndThePath) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Paths join members with dots, put map keys in quoted brackets and list positions in plain
    // ones. Positions count from 0, so the bad value in `["a",5]` is `Owned[1]`. The leading name
    // is the type passed to `Read`, even when the fault lies in a nested `Happiness`. When the
    // root itself is wrong, there is no path.
    const Case cases[] = {
        {R"({"NpcSpecificData":{"ann":{"HappinessLevel":"high"}}})",
         "PlayerData: NpcSpecificData[\"ann\"].HappinessLevel: expected an integer, found a string"},
        {R"({"Owned":["a",5]})", "PlayerData: Owned[1]: expected an item id string"},
        {R"({"HappinessData":{"LastDecrementedUTC":"soon"}})",
         "PlayerData: HappinessData.LastDecrementedUTC: `soon` is not an ISO 8601 date-time"},
        {R"({"Balances":{"Gold":1}})",
         "PlayerData: Balances[\"Gold\"]: `Gold` is not a name of the enumeration"},
        {R"([])", "PlayerData: expected an object, found an array"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read<PlayerData>(c.text).Error, c.error) << c.text;
    }
    // The first element is an empty object and reads without error, so the index points at the
    // second. The pointer between the entry and its data adds nothing to the path, and the number
    // 1 is not taken as true.
    EXPECT_EQ(Read<Catalogue>(R"({"Data":[{},{"UnlockableBasicData":{"AvailableByDefault":1}}]})").Error,
              "Catalogue: Data[1].UnlockableBasicData.AvailableByDefault: expected true or false, found the "
              "number 1");
}
