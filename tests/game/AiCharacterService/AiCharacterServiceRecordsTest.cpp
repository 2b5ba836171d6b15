/*
 * Checks the JSON form of the records exchanged with the AI character service, comparing written
 * text character by character, so that member order, nulls and number format are all pinned.
 * Reading is more lenient than writing: unknown members are skipped and a fixed type is ignored,
 * but a required member that is missing or null fails the whole read. Writing enforces the same
 * requirement by throwing. The remaining tests cover the canned replies, the type strings of the
 * realtime messages and the defaults of the realtime configuration.
 */
#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/AiMemoryRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatResponse.h"
#include "game/AiCharacterService/Definitions/AiNpcChatSetVariableRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatVariableResponse.h"
#include "game/AiCharacterService/Definitions/AudioChunk.h"
#include "game/AiCharacterService/Definitions/GenerateCompletionRequest.h"
#include "game/AiCharacterService/Definitions/GeneratingCompletionResponse.h"
#include "game/AiCharacterService/Definitions/RealtimeConfig.h"
#include "game/AiCharacterService/Definitions/RealtimePayloadsExtensions.h"
#include "game/AiCharacterService/Definitions/TextChunk.h"
#include "game/AiCharacterService/Definitions/UnencodedAudioChunk.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

using engine::json::JsonError;
using engine::json::Read;
using engine::json::ReadStatus;
using engine::json::Write;

// Already in the order and with the nulls that a write produces, so reading it and writing it back
// must give the same text.
constexpr const char* ValidReply =
    R"({"type":"chat_response","conversationId":"c-1","message":{"role":"assistant","content":"Hi"},)"
    R"("variables":{"npc_emotion":{"name":"npc_emotion","type":"string","value":"Happy","defaultValue":null}}})";

TEST(AiCharacterServiceRecordsTest, RequestWritesEveryMemberInOrderWithNulls) {
    // Absent values are written as null, not left out. An absent variable map gives null and an
    // empty one gives {}, as the second request shows.
    AiNpcChatRequest request("hello", "user-1", std::nullopt, std::nullopt);
    EXPECT_EQ(Write(request), R"({"type":"chat_request","conversationId":null,"userId":"user-1",)"
                              R"("message":"hello","variables":null})");

    // A request without a message is valid; the message is not among the required members.
    AiNpcChatRequest coldOpen(std::nullopt, "user-1", "c-7", VariableMap{});
    EXPECT_EQ(Write(coldOpen), R"({"type":"chat_request","conversationId":"c-7","userId":"user-1",)"
                               R"("message":null,"variables":{}})");
}

TEST(AiCharacterServiceRecordsTest, VariablesKeepTheirInsertionOrder) {
    VariableMap variables;
    variables["happiness_score"] = Variable("happiness_score", "number", "57");
    variables["user_facts"] = Variable("user_facts", "string", std::nullopt);
    variables["current_activity"] = Variable("current_activity", "string", "");
    // Assigning to a key that is already there replaces the value but keeps its place, so the last
    // entry is written once, with "painting".
    variables["current_activity"] = Variable("current_activity", "string", "painting");
    AiNpcChatRequest request("hi", "u", "c", variables);

    EXPECT_EQ(
        Write(request),
        R"({"type":"chat_request","conversationId":"c","userId":"u","message":"hi","variables":{)"
        R"("happiness_score":{"name":"happiness_score","type":"number","value":"57","defaultValue":null},)"
        R"("user_facts":{"name":"user_facts","type":"string","value":null,"defaultValue":null},)"
        R"("current_activity":{"name":"current_activity","type":"string","value":"painting",)"
        R"("defaultValue":null}}})");

    // The keys z, a, m are deliberately not in alphabetical order: a sorted map would give a, m,
    // z. Members left out here, such as content and value, are optional.
    auto reply = Read<AiNpcChatResponse>(
        R"({"conversationId":"c","message":{"role":"assistant"},"variables":{"z":{"name":"z","type":"string"},)"
        R"("a":{"name":"a","type":"string"},"m":{"name":"m","type":"number","value":"1"}}})");
    ASSERT_TRUE(reply.IsOk()) << reply.Error;
    std::vector<std::string> names;
    for (const auto& [name, variable] : reply.Value->Variables) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "m"}));
}

TEST(AiCharacterServiceRecordsTest, RequiredMembersFailAWrite) {
    // The user id can be held as absent in memory, but a write refuses it. The conversation id
    // next to it may be null.
    EXPECT_THROW(Write(AiNpcChatRequest("hi", std::nullopt, std::nullopt, std::nullopt)), JsonError);

    VariableMap unnamed;
    // The check reaches into nested records: a variable without a name fails the request that
    // contains it.
    unnamed["x"] = Variable(std::nullopt, "string", "v");
    EXPECT_THROW(Write(AiNpcChatRequest("hi", "u", std::nullopt, unnamed)), JsonError);

    // A canned reply for a thread without a conversation id cannot be written either.
    EXPECT_THROW(Write(AiNpcChatResponse::TimeOutResponse(std::nullopt)), JsonError);
}

TEST(AiCharacterServiceRecordsTest, ReplyReadsAndWritesBackItsFixedType) {
    // The type in the text is not kept: the record writes its own "chat_response" back. The
    // unknown member "extra" is skipped and does not reappear.
    auto reply = Read<AiNpcChatResponse>(
        R"({"type":"something_else","conversationId":"c-1","message":{"role":"assistant","content":null},)"
        R"("variables":{},"extra":[1,2]})");
    ASSERT_TRUE(reply.IsOk()) << reply.Error;
    EXPECT_EQ(reply.Value->ConversationId, "c-1");
    // An explicit null content reads as absent, and it is written as null again.
    EXPECT_EQ(reply.Value->Message, Message("assistant", std::nullopt));
    EXPECT_TRUE(reply.Value->Variables.empty());
    EXPECT_EQ(Write(*reply.Value), R"({"type":"chat_response","conversationId":"c-1",)"
                                   R"("message":{"role":"assistant","content":null},"variables":{}})");

    // A full round trip, including a variable with a null default value.
    auto full = Read<AiNpcChatResponse>(ValidReply);
    ASSERT_TRUE(full.IsOk()) << full.Error;
    EXPECT_EQ(Write(*full.Value), ValidReply);
    EXPECT_EQ(full.Value->Variables.at("npc_emotion").Value, "Happy");
}

// The first six texts leave out or null the conversation id, the message and the variables in
// turn. The next three miss a member inside a nested record: the role, a variable's name and its
// type. The last is a valid object followed by other text, which must not be accepted as a partial
// read.
TEST(AiCharacterServiceRecordsTest, ReplyWithoutARequiredMemberFailsTheWholeRead) {
    const char* cases[] = {
        R"({"message":{"role":"assistant"},"variables":{}})",
        R"({"conversationId":null,"message":{"role":"assistant"},"variables":{}})",
        R"({"conversationId":"c","variables":{}})",
        R"({"conversationId":"c","message":null,"variables":{}})",
        R"({"conversationId":"c","message":{"role":"assistant"}})",
        R"({"conversationId":"c","message":{"role":"assistant"},"variables":null})",
        R"({"conversationId":"c","message":{"content":"hi"},"variables":{}})",
        R"({"conversationId":"c","message":{"role":"assistant"},"variables":{"v":{"type":"string"}}})",
        R"({"conversationId":"c","message":{"role":"assistant"},"variables":{"v":{"name":"v"}}})",
        R"({"conversationId":"c","message":{"role":"assistant"},"variables":{}} trailing)",
    };
    for (const char* text : cases) {
        auto reply = Read<AiNpcChatResponse>(text);
        EXPECT_EQ(reply.Status, ReadStatus::Error) << text;
    }
    // The text has a conversation id but no variables, and the missing variables are what fails
    // it; the next test reads this record with a null id.
    auto variables = Read<AiNpcChatVariableResponse>(R"({"conversationId":"nil"})");
    EXPECT_EQ(variables.Status, ReadStatus::Error);
}

TEST(AiCharacterServiceRecordsTest, VariableRecordsReadAndWrite) {
    auto reply = Read<AiNpcChatVariableResponse>(
        R"({"conversationId":null,"variables":{"npc_personality_traits":{"name":"npc_personality_traits",)"
        R"("type":"string","value":"Kind,Curious","defaultValue":null}}})");
    ASSERT_TRUE(reply.IsOk()) << reply.Error;
    // Unlike in the chat reply, a null conversation id is accepted here and reads as absent.
    EXPECT_FALSE(reply.Value->ConversationId.has_value());
    EXPECT_EQ(reply.Value->Variables.at("npc_personality_traits").Value, "Kind,Curious");

    // This request has no required members at its top level, so a default one can be written, with
    // both as null.
    EXPECT_EQ(Write(AiNpcChatSetVariableRequest()), R"({"conversationId":null,"variables":null})");
    VariableMap variables;
    variables["mood"] = Variable("mood", "string", "sunny");
    EXPECT_EQ(Write(AiNpcChatSetVariableRequest("c-1", variables)),
              R"({"conversationId":"c-1","variables":{"mood":{"name":"mood","type":"string","value":"sunny",)"
              R"("defaultValue":null}}})");
}

// The same data in two spellings must give equal records, so neither spelling may lose a member
// without notice.
TEST(AiCharacterServiceRecordsTest, MemoriesReadInDeclaredAndCamelCaseNames) {
    auto declared = Read<AiMemoryRequest>(R"({"Memories":[{"Id":"m-1","Content":"I like cats"}]})");
    auto camel = Read<AiMemoryRequest>(R"({"memories":[{"id":"m-1","content":"I like cats"}]})");
    ASSERT_TRUE(declared.IsOk()) << declared.Error;
    ASSERT_TRUE(camel.IsOk()) << camel.Error;
    ASSERT_EQ(camel.Value->Memories.size(), 1u);
    EXPECT_EQ(camel.Value->Memories[0].Content, "I like cats");
    EXPECT_EQ(*declared.Value, *camel.Value);
}

TEST(AiCharacterServiceRecordsTest, FallbackRepliesAreFreshAssistantReplies) {
    struct Case {
        // A pointer to the static factory, so that one loop can cover the three replies. The
        // conversation id is passed through unchanged.
        AiNpcChatResponse (*Factory)(std::optional<std::string>);
        const char* Content;
    };
    const Case cases[] = {
        {&AiNpcChatResponse::DefaultSickResponse, "I feel sick."},
        {&AiNpcChatResponse::TimeOutResponse, "Sorry! Dozed off for a bit. What were you saying?"},
        {&AiNpcChatResponse::GenericErrorResponse, "Oops, something went wrong. Please try again."},
    };
    for (const auto& c : cases) {
        AiNpcChatResponse first = c.Factory("c-9");
        EXPECT_EQ(first.ConversationId, "c-9");
        EXPECT_EQ(first.Message, Message("assistant", c.Content));
        EXPECT_TRUE(first.Variables.empty());
        // Changes the first reply and asks for another one. If the factory handed out a shared
        // map, the new reply would contain "x".
        first.Variables["x"] = Variable("x", "string", "y");
        EXPECT_TRUE(c.Factory("c-9").Variables.empty());
    }
    EXPECT_EQ(Write(AiNpcChatResponse::DefaultSickResponse("c")),
              R"({"type":"chat_response","conversationId":"c","message":{"role":"assistant",)"
              R"("content":"I feel sick."},"variables":{}})");
}

// Note that the transcript of a response shares the string "chat_response" with the chat reply
// record, so the string by itself does not tell the two apart.
TEST(AiCharacterServiceRecordsTest, RealtimePayloadTypeStrings) {
    const std::pair<RealtimePayloads, const char*> cases[] = {
        {RealtimePayloads::GenerateCompletion, "generate_completion"},
        {RealtimePayloads::GeneratingCompletion, "generating_completion"},
        {RealtimePayloads::AudioChunk, "audio"},
        {RealtimePayloads::AudioChunkUnencoded, "audio_unencoded"},
        {RealtimePayloads::InputTranscript, "input_transcript"},
        {RealtimePayloads::ResponseTranscript, "chat_response"},
        {RealtimePayloads::ResponseTranscriptChunk, "response_transcript_chunk"},
        {RealtimePayloads::Ready, "ready"},
        {RealtimePayloads::Error, "error"},
    };
    int value = 0;
    for (const auto& [payload, type] : cases) {
        // The running counter pins the numeric values too: the rows must follow the enum's order
        // from 0 to 8, so a value inserted or moved in the enum fails here.
        EXPECT_EQ(static_cast<int>(payload), value++);
        EXPECT_EQ(RealtimePayloadsExtensions::Type(payload), type);
    }
    // The values just below and just above the valid range.
    for (int outside : {-1, 9}) {
        try {
            RealtimePayloadsExtensions::Type(static_cast<RealtimePayloads>(outside));
            // Reached if the call returned normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << outside << " did not throw";
        } catch (const std::out_of_range& error) {
            // Looks for the parameter's name in the message and leaves the rest of the wording
            // free.
            EXPECT_NE(std::string(error.what()).find("payload"), std::string::npos);
        }
    }
}

TEST(AiCharacterServiceRecordsTest, RealtimeConfigurationJson) {
    // Default turn detection writes real values, whereas the options and the whole configuration
    // default to nulls.
    EXPECT_EQ(Write(TurnDetectionOptions()),
              R"({"type":"server_vad","threshold":0.5,"prefix_padding_ms":500,"silence_duration_ms":100})");
    EXPECT_EQ(Write(RealtimeConfigurationOptions()), R"({"temperature":null,"turn_detection":null})");
    EXPECT_EQ(Write(RealtimeConfig()),
              R"({"type":"realtime_configuration","conversationId":null,"userId":null,)"
              R"("initialPrompt":null,"config":null})");

    RealtimeConfig config;
    config.UserId = "user-1";
    // Filled in order: temperature first, then the turn detection with its defaults.
    config.Config = RealtimeConfigurationOptions{0.75, TurnDetectionOptions()};
    EXPECT_EQ(Write(config), R"({"type":"realtime_configuration","conversationId":null,"userId":"user-1",)"
                             R"("initialPrompt":null,"config":{"temperature":0.75,"turn_detection":)"
                             R"({"type":"server_vad","threshold":0.5,"prefix_padding_ms":500,)"
                             R"("silence_duration_ms":100}}})");

    TurnDetectionOptions nullType;
    // The type has a default but is required, so clearing it makes the write throw.
    nullType.Type.reset();
    EXPECT_THROW(Write(nullType), JsonError);
    // The silence duration is missing. Its default of 100 does not stand in for it when reading,
    // so the read fails.
    EXPECT_EQ(
        Read<TurnDetectionOptions>(R"({"type":"server_vad","threshold":0.5,"prefix_padding_ms":500})").Status,
        ReadStatus::Error);
}

TEST(AiCharacterServiceRecordsTest, RealtimeMessages) {
    EXPECT_EQ(Write(GenerateCompletionRequest()), R"({"type":"generate_completion"})");
    EXPECT_EQ(Write(GeneratingCompletionResponse()), R"({"type":"generating_completion"})");
    // These samples have exact binary values, so the text is stable; whole numbers keep their
    // ".0".
    EXPECT_EQ(Write(UnencodedAudioChunk({0.0f, 0.25f, -1.0f})),
              R"({"type":"audio_unencoded","audio":[0.0,0.25,-1.0]})");
    // Audio may be absent and is then written as null, with no exception.
    EXPECT_EQ(Write(AudioChunk()), R"({"type":"audio","audio":null})");

    // A text chunk takes its type from the text and fails without one, because the type is what
    // tells one kind of chunk from another.
    auto chunk = Read<TextChunk>(R"({"type":"input_transcript","message":"Do you like cats?"})");
    ASSERT_TRUE(chunk.IsOk()) << chunk.Error;
    EXPECT_EQ(chunk.Value->GetType(), "input_transcript");
    EXPECT_EQ(chunk.Value->Message, "Do you like cats?");
    EXPECT_EQ(Read<TextChunk>(R"({"message":"x"})").Status, ReadStatus::Error);

    // An audio chunk has a fixed type, so the one in the text is ignored, and the audio stays the
    // string that was sent.
    auto audio = Read<AudioChunk>(R"({"type":"ignored","audio":"AIA="})");
    ASSERT_TRUE(audio.IsOk()) << audio.Error;
    EXPECT_EQ(audio.Value->GetType(), "audio");
    EXPECT_EQ(audio.Value->Audio, "AIA=");
}

} // namespace
} // namespace game
