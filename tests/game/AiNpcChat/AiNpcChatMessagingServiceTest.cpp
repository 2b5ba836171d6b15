/*
 * Drives the chat messaging service through typed messages, voice messages and cold opens, with
 * scripted HTTP replies and a frame loop stepped by hand. A send normally raises a sent event,
 * posts a chat request, files the reply in a thread, posts a chat log entry and then raises a
 * received event. The fixture turns the events into text that includes the entry and log counts at
 * that moment, so a single string pins the order of those steps. Tests check the state once before
 * stepping the loop, to see what happens at once, and again after the reply. Replies must be
 * queued or held before the send that uses them.
 */
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "engine/json/JsonCodec.h"
#include "engine/log/Log.h"
#include "tests/game/support/ChatServices.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace testsupport;
using engine::LogLevel;
using engine::net::FakeHttpReply;
using game::AiNpcChatMessagingService;
using game::AiNpcMessageReceivedArgs;
using game::AiNpcMessageSentArgs;
using game::ChatMessageSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// These must match the service's own wording exactly, since the tests compare whole entries.
constexpr const char* TimeOutText = "Sorry! Dozed off for a bit. What were you saying?";
constexpr const char* GenericErrorText = "Oops, something went wrong. Please try again.";

// Records the service's events with the state of the main thread of npc-a at that moment.
class AiNpcChatMessagingServiceTest : public ChatServicesTest {
protected:
    AiNpcChatMessagingServiceTest() {
        Messaging.AiNpcMessageSentEvent().Subscribe(
            [this](AiNpcChatMessagingService*, const AiNpcMessageSentArgs& args) {
                // The event carries the text as a task; it must already be complete, because
                // Result is read right below.
                ASSERT_TRUE(args.Message.IsCompleted());
                // The count is taken inside the handler, so "sent hi entries=1" shows that the
                // message was filed before the event was raised.
                Events.push_back("sent " + args.Message.Result() + (args.IsVoiceMessage ? " voice" : "") +
                                 " entries=" + std::to_string(MainThread()->GetMessageSequence().size()));
            });
        Messaging.AiNpcMessageReceivedEvent().Subscribe(
            [this](AiNpcChatMessagingService*, const AiNpcMessageReceivedArgs& args) {
                Received.push_back(args);
                // "logs=1" likewise shows that the log request had gone out before the received
                // event.
                Events.push_back("received " + args.Response.Message.Content.value_or("<null>") +
                                 (args.IsSick ? " sick" : "") + (args.IsVoiceMessage ? " voice" : "") +
                                 " entries=" + std::to_string(MainThread()->GetMessageSequence().size()) +
                                 " logs=" + std::to_string(RequestsTo(ChatLogUrl()).size()));
            });
    }

    game::AiNpcChatMessageHistoryProvider::HistoryPtr MainThread() {
        return Histories.GetMainChatMessageHistory(NpcA);
    }

    // "source text [retry]" of every entry of the thread.
    static std::vector<std::string> Entries(const game::AiNpcChatMessageHistory& thread) {
        std::vector<std::string> lines;
        for (const auto& entry : thread.GetMessageSequence()) {
            lines.push_back(std::string(entry->Source() == ChatMessageSource::User ? "user " : "npc ") +
                            entry->Message() + (entry->IsRetryable() ? " [retry]" : ""));
        }
        return lines;
    }

    // Parses the recorded body back into a request, so tests can compare fields instead of JSON
    // text. A bad index is reported by the expectation and then throws in at().
    game::AiNpcChatRequest SentRequest(std::size_t index) {
        const auto requests = RequestsTo(ChatUrl());
        EXPECT_LT(index, requests.size());
        auto read = engine::json::Read<game::AiNpcChatRequest>(requests.at(index).Body.value_or(""));
        EXPECT_TRUE(read.IsOk()) << read.Error;
        return read.Value.value_or(game::AiNpcChatRequest());
    }

    // Blockers are told apart by address alone here. There is no view behind the pointer, so it
    // must not be read through, and the int has to live as long as it is registered.
    static const game::AiNpcChatMessageView* Bubble(const int& token) {
        return reinterpret_cast<const game::AiNpcChatMessageView*>(&token);
    }

    engine::ScopedLogCapture log;
    std::vector<std::string> Events;
    std::vector<AiNpcMessageReceivedArgs> Received;
};

TEST_F(AiNpcChatMessagingServiceTest, ABlankTextDoesNothingAtAll) {
    FetchChatPlayer();
    for (const char* text : {"", "   ", "\t\n "}) {
        // The task is finished on return, without a single loop step, for the empty text as well
        // as for spaces, tabs and newlines.
        engine::Task<void> send = Messaging.SendMessageAsync(text);
        EXPECT_TRUE(send.IsCompletedSuccessfully());
        engine::Task<void> voice = Messaging.SendVoiceMessageAsync(text);
        EXPECT_TRUE(voice.IsCompletedSuccessfully());
    }
    EXPECT_THAT(Events, IsEmpty());
    EXPECT_THAT(RequestsTo(ChatUrl()), IsEmpty());
    EXPECT_THAT(Entries(*MainThread()), IsEmpty());
}

TEST_F(AiNpcChatMessagingServiceTest, ATypedMessageIsFiledAnnouncedSentDeliveredLoggedAndAnnouncedAgain) {
    FetchChatPlayer();
    ScriptReply("c-1", "Hello Ana!");

    engine::Task<void> send = Messaging.SendMessageAsync("hi");
    // The loop has not been stepped yet: filing, announcing and posting the request all happen
    // within the call itself.
    EXPECT_THAT(Events, ElementsAre("sent hi entries=1"));
    EXPECT_TRUE(log->Contains(LogLevel::Information, "[Timeout] Attempt to send a message to wispen"));
    ASSERT_EQ(RequestsTo(ChatUrl()).size(), 1u);
    EXPECT_EQ(SentRequest(0).Message, std::optional<std::string>("hi"));
    EXPECT_FALSE(SentRequest(0).ConversationId.has_value());

    StepUntilDone(Loop, send);
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_THAT(Events, ElementsAre("sent hi entries=1", "received Hello Ana! entries=2 logs=1"));
    EXPECT_THAT(Entries(*MainThread()), ElementsAre("user hi", "npc Hello Ana!"));
    // The thread takes its conversation id from the reply, which is how the next message continues
    // the conversation.
    EXPECT_EQ(MainThread()->ConversationId, std::optional<std::string>("c-1"));

    const auto logs = RequestsTo(ChatLogUrl());
    ASSERT_EQ(logs.size(), 1u);
    const std::string body = logs[0].Body.value_or("");
    // The logged request still has a null conversation, so it is the request as sent, not one
    // updated with the reply's id.
    EXPECT_EQ(body.rfind(R"({"NpcId":"npc-a","Request":{"type":"chat_request","conversationId":null,)"
                         R"("userId":"user-1","message":"hi","variables":{"happiness_score":)",
                         0),
              0u)
        << body;
    EXPECT_NE(body.find(R"("Response":{"type":"chat_response","conversationId":"c-1",)"), std::string::npos);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].NpcId, NpcA);
    EXPECT_FALSE(Received[0].IsSick);
}

TEST_F(AiNpcChatMessagingServiceTest, TheSecondMessageCarriesTheFirstRepliesConversationAndRaisesHappiness) {
    FetchChatPlayer();
    ScriptReply("c-1", "One");
    ScriptReply("c-1", "Two");
    engine::Task<void> first = Messaging.SendMessageAsync("first");
    StepUntilDone(Loop, first);
    // The first exchange leaves the level at 57; only the second raises it, to 58.
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, 57);

    engine::Task<void> second = Messaging.SendMessageAsync("second");
    // Read before the second reply arrives, so c-1 can only have come from the first one.
    EXPECT_EQ(SentRequest(1).ConversationId, std::optional<std::string>("c-1"));
    StepUntilDone(Loop, second);
    EXPECT_EQ(Caring.CurrentNpcHappinessData()->HappinessLevel, 58);
}

TEST_F(AiNpcChatMessagingServiceTest, ASickCompanionAnswersAtOnceWithoutACall) {
    // The date far in the past is what makes the companion sick, as the next line confirms before
    // the test relies on it.
    FetchChatPlayer(1, "2020-01-01T00:00:00Z");
    ASSERT_TRUE(Caring.IsNpcSick());
    MainThread()->SetConversationId("c-0");
    ScriptChatLog();

    engine::Task<void> send = Messaging.SendMessageAsync("hi");
    // Nothing has to arrive over the network, so the send is complete without stepping the loop.
    // The exchange is still filed, logged and announced, with the sick flag set.
    EXPECT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_THAT(RequestsTo(ChatUrl()), IsEmpty());
    EXPECT_THAT(Events, ElementsAre("sent hi entries=1", "received I feel sick. sick entries=2 logs=1"));
    EXPECT_THAT(Entries(*MainThread()), ElementsAre("user hi", "npc I feel sick."));
    EXPECT_EQ(Received[0].Response.Message.Role, std::optional<std::string>("assistant"));
    EXPECT_TRUE(Received[0].Response.Variables.empty());
}

TEST_F(AiNpcChatMessagingServiceTest, TwentySecondsOfGameTimeGiveTheTimeOutReplyAndTheLateReplyIsDropped) {
    FetchChatPlayer();
    engine::net::FakeHttpHold held = Http.HoldFor(ChatUrl());
    engine::Task<void> send = Messaging.SendMessageAsync("hi");

    // Paused game time does not count.
    Loop.Time().SetTimeScale(0.0f);
    // At time scale 0 these 30 seconds add nothing to the timeout. Then 19.9 s is just short of
    // the limit and a further 0.2 s makes 20.1 s, past 20.
    Loop.StepSeconds(30.0, 0.1f);
    EXPECT_FALSE(send.IsCompleted());
    Loop.Time().SetTimeScale(1.0f);
    Loop.StepSeconds(19.9, 0.1f);
    EXPECT_FALSE(send.IsCompleted());
    Loop.StepSeconds(0.2, 0.1f);
    ASSERT_TRUE(send.IsCompletedSuccessfully());

    EXPECT_THAT(Entries(*MainThread()),
                ElementsAre("user hi", std::string("npc ") + TimeOutText + " [retry]"));
    ASSERT_EQ(Received.size(), 1u);
    // The thread had no conversation id yet, so the time-out reply has none either.
    EXPECT_FALSE(Received[0].Response.ConversationId.has_value());
    // The HTTP call is still open when the send completes, so its reply can arrive afterwards.
    EXPECT_FALSE(held.IsDone());

    held.Release(200, ChatReply("c-late", "Late"));
    Loop.StepFrames(3);
    // The late reply adds no event and no entry, and its id c-late does not reach the thread.
    EXPECT_EQ(Received.size(), 1u);
    EXPECT_EQ(MainThread()->GetMessageSequence().size(), 2u);
    EXPECT_FALSE(MainThread()->ConversationId.has_value());
}

TEST_F(AiNpcChatMessagingServiceTest, AFailedCallGivesTheErrorReplyAndLogsTheErrorAndTheException) {
    struct Case {
        const char* Name;
        FakeHttpReply Reply;
    };
    const Case cases[] = {
        {"an error status", FakeHttpReply::Status(500, R"({"error":"down"})")},
        {"an empty body", FakeHttpReply::Empty(200)},
        {"the text null", FakeHttpReply::Status(200, "null")},
        {"a transport failure", FakeHttpReply::TransportFailure("connection refused")},
    };
    FetchChatPlayer();
    // Gives the thread an id, so the check below can show that the error reply carries the
    // thread's own conversation.
    MainThread()->SetConversationId("c-3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A capture for each case, so that the exact counts below do not include errors from
        // earlier cases.
        engine::ScopedLogCapture caseLog;
        Http.EnqueueFor(ChatUrl(), c.Reply);
        ScriptChatLog();
        engine::Task<void> send = Messaging.SendMessageAsync("hi");
        StepUntilDone(Loop, send);
        // A failed typed message does not fault the task; the caller learns of it through the
        // retryable entry and the event.
        ASSERT_TRUE(send.IsCompletedSuccessfully());
        EXPECT_EQ(MainThread()->GetLastMessage()->Message(), GenericErrorText);
        EXPECT_TRUE(MainThread()->GetLastMessage()->IsRetryable());
        EXPECT_EQ(Received.back().Response.ConversationId, std::optional<std::string>("c-3"));
        const auto errors = caseLog->Messages(LogLevel::Error);
        EXPECT_THAT(errors, ElementsAre("[Timeout] Error with message request. Returning default."));
        EXPECT_EQ(caseLog->Messages(LogLevel::Exception).size(), 1u);
    }
}

TEST_F(AiNpcChatMessagingServiceTest, SendsWaitForTheBlockersAndTwoQueuedSendsGoOutOneBubbleAtATime) {
    FetchChatPlayer();
    // Every typed message's bubble blocks, as the transcript's do while they type out.
    std::vector<std::unique_ptr<int>> bubbles;
    Messaging.AiNpcMessageSentEvent().Subscribe([&](AiNpcChatMessagingService*, const AiNpcMessageSentArgs&) {
        bubbles.push_back(std::make_unique<int>(0));
        Messaging.AddMessageBlocker(Bubble(*bubbles.back()));
    });
    const int previous = 0;
    Messaging.AddMessageBlocker(Bubble(previous));
    // The same blocker is added twice, yet one removal below unblocks the service, so blockers are
    // not counted.
    Messaging.AddMessageBlocker(Bubble(previous));
    ScriptReply("c-1", "One");
    ScriptReply("c-1", "Two");

    engine::Task<void> one = Messaging.SendMessageAsync("one");
    engine::Task<void> two = Messaging.SendMessageAsync("two");
    Loop.StepFrames(5);
    // A blocked send waits before its first step: nothing is filed or announced yet, not just
    // nothing sent.
    EXPECT_THAT(Events, IsEmpty());
    EXPECT_THAT(Entries(*MainThread()), IsEmpty());

    Messaging.RemoveMessageBlocker(Bubble(previous));
    EXPECT_FALSE(Messaging.IsMessageBlocked());
    // Both sends were waiting, but "one" adds a new bubble as it is announced, and that holds
    // "two" back. A waiting send must therefore check again after another has gone out.
    Loop.Step();
    EXPECT_THAT(Events, ElementsAre("sent one entries=1"));
    StepUntilDone(Loop, one);
    Loop.StepFrames(5);
    EXPECT_FALSE(two.IsCompleted());
    EXPECT_EQ(RequestsTo(ChatUrl()).size(), 1u);

    Messaging.RemoveMessageBlocker(Bubble(*bubbles[0]));
    Loop.Step();
    EXPECT_EQ(SentRequest(1).Message, std::optional<std::string>("two"));
    // The id c-1 did not exist when "two" was queued, so its request is built on release, not when
    // the call was made.
    EXPECT_EQ(SentRequest(1).ConversationId, std::optional<std::string>("c-1"));
    // The bubble that "two" added for itself is still registered, but it does not hold up its own
    // send.
    StepUntilDone(Loop, two);
    EXPECT_THAT(Entries(*MainThread()), ElementsAre("user one", "npc One", "user two", "npc Two"));
}

TEST_F(AiNpcChatMessagingServiceTest, TheMainThreadIsColdOpenedOnlyWhileEmpty) {
    FetchChatPlayer();
    ScriptReply("c-9", "Hi Ana! What shall we talk about?");

    // True means that a cold open was started. It returns no task, so the test steps the loop
    // until the received event.
    EXPECT_TRUE(Messaging.TryColdOpen(std::nullopt));
    const game::AiNpcChatRequest request = SentRequest(0);
    EXPECT_FALSE(request.Message.has_value());
    EXPECT_FALSE(request.ConversationId.has_value());
    Loop.StepUntil([&] { return !Received.empty(); }, 10);
    EXPECT_THAT(Events, ElementsAre("received Hi Ana! What shall we talk about? entries=1 logs=1"));
    EXPECT_THAT(Entries(*MainThread()), ElementsAre("npc Hi Ana! What shall we talk about?"));
    EXPECT_EQ(MainThread()->ConversationId, std::optional<std::string>("c-9"));
    EXPECT_FALSE(Received[0].IsSick);

    // The thread now holds the greeting, so a second cold open is refused, whether the main thread
    // is named by an absent or an empty id.
    EXPECT_FALSE(Messaging.TryColdOpen(std::nullopt));
    EXPECT_FALSE(Messaging.TryColdOpen(std::string()));
    EXPECT_EQ(RequestsTo(ChatUrl()).size(), 1u);
}

TEST_F(AiNpcChatMessagingServiceTest, AnActivityColdOpensEveryTimeButNeverWhileSick) {
    FetchChatPlayer();
    // Makes the main thread non-empty, which would stop a main cold open. The story still opens
    // there, since the empty-thread rule does not apply to activities.
    MainThread()->AppendMessage(ChatMessageSource::User, "earlier", false);
    ScriptReply("c-r", "Riddle me this");
    ScriptReply("c-s", "Once upon a time");
    EXPECT_TRUE(Messaging.TryColdOpen("riddles"));
    EXPECT_TRUE(Messaging.TryColdOpen("story"));
    // The two cold opens belong to different threads, so neither replaces the other and both
    // replies are delivered.
    Loop.StepUntil([&] { return Received.size() == 2; }, 10);
    EXPECT_EQ(SentRequest(0).Message, std::optional<std::string>("riddles"));
    EXPECT_THAT(Entries(*Histories.GetActivityChatMessageHistory(NpcA, "riddles")),
                ElementsAre("npc Riddle me this"));
    EXPECT_THAT(Entries(*MainThread()), ElementsAre("user earlier", "npc Once upon a time"));

    FetchChatPlayer(1, "2020-01-01T00:00:00Z");
    EXPECT_FALSE(Messaging.TryColdOpen("riddles"));
    // Empties the main thread, so that only the sickness can be the reason for the refusal below.
    Histories.GetMainChatMessageHistory(NpcA)->ClearHistory();
    EXPECT_FALSE(Messaging.TryColdOpen(std::nullopt));
    EXPECT_EQ(RequestsTo(ChatUrl()).size(), 2u);
}

TEST_F(AiNpcChatMessagingServiceTest, OfTwoColdOpensOfOneThreadOnlyTheLaterIsDelivered) {
    FetchChatPlayer();
    engine::net::FakeHttpHold first = Http.HoldFor(ChatUrl());
    engine::net::FakeHttpHold second = Http.HoldFor(ChatUrl());
    ScriptChatLog();
    ASSERT_TRUE(Messaging.TryColdOpen("riddles"));
    ASSERT_TRUE(Messaging.TryColdOpen("riddles"));

    // The replies come back in reverse order. The later request wins, not the later reply: "First"
    // arrives last and is dropped without an entry, an event or a log request.
    second.Release(200, ChatReply("c-2", "Second"));
    Loop.StepFrames(2);
    first.Release(200, ChatReply("c-1", "First"));
    Loop.StepFrames(2);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].Response.Message.Content, std::optional<std::string>("Second"));
    const auto riddles = Histories.GetActivityChatMessageHistory(NpcA, "riddles");
    EXPECT_THAT(Entries(*riddles), ElementsAre("npc Second"));
    EXPECT_EQ(riddles->ConversationId, std::optional<std::string>("c-2"));
    EXPECT_EQ(RequestsTo(ChatLogUrl()).size(), 1u);
}

TEST_F(AiNpcChatMessagingServiceTest, AVoiceMessageFilesOnlyTheReplyAndSendsNoConversationOrVariables) {
    FetchChatPlayer();
    MainThread()->SetConversationId("c-1");
    ScriptReply("c-v", "I heard you");

    engine::Task<void> send = Messaging.SendVoiceMessageAsync("hello");
    // No entries at this point: the spoken text is announced but not filed in the thread.
    EXPECT_THAT(Events, ElementsAre("sent hello voice entries=0"));
    const auto requests = RequestsTo(ChatUrl());
    ASSERT_EQ(requests.size(), 1u);
    // The thread holds c-1, yet the request carries an empty conversation id and null variables.
    EXPECT_EQ(requests[0].Body,
              std::optional<std::string>(R"({"type":"chat_request","conversationId":"",)"
                                         R"("userId":"user-1","message":"hello","variables":null})"));
    StepUntilDone(Loop, send);
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_THAT(Entries(*MainThread()), ElementsAre("npc I heard you"));
    // The reply's id still replaces c-1 in the thread, although the request did not continue that
    // conversation.
    EXPECT_EQ(MainThread()->ConversationId, std::optional<std::string>("c-v"));
    EXPECT_EQ(Events.back(), "received I heard you voice entries=1 logs=1");

    Http.EnqueueFor(ChatUrl(), FakeHttpReply::Status(500));
    engine::Task<void> failing = Messaging.SendVoiceMessageAsync("again");
    StepUntilDone(Loop, failing);
    // Unlike a typed message, a failed voice message faults its task and leaves no error entry and
    // no received event; the counts below are those of the first message.
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_EQ(MainThread()->GetMessageSequence().size(), 1u);
    EXPECT_EQ(Received.size(), 1u);
}

} // namespace
