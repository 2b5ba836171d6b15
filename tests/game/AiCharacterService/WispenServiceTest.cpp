// The REST client against the loopback fake of the AI character service, over real HTTP.
#include "game/AiCharacterService/Wispen.h"

#include "engine/json/JsonError.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/BeastWebSocket.h"
#include "engine/net/CurlHttpClient.h"
#include "game/AiCharacterService/Handlers/AiServiceRequestException.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/game/AiCharacterService/AiServiceTestSupport.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogLevel;
using engine::Task;
using fixtures::AiRoute;
using aitest::IdTokenFor;

// Every test gets its own fake server, HTTP client, signed-in user and log capture. Calls return
// tasks that finish only when the frame loop runs, so tests pass them through Await or
// AwaitFailure instead of reading a result directly.
class WispenServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        _server.Start();
        _server.RequireAuthorization(true);
        _auth.SignIn("user-1", IdTokenFor("user-1"));
        // Built after Start so that the base URL is taken from a running server, and after SignIn
        // so that the first call already has a token to send.
        _wispen = std::make_unique<Wispen>(_http, _webSockets, _auth, Constants(_server.BaseUrl()));
    }

    // Runs after each test, so any new test in this fixture also checks that the token stays out
    // of the log.
    void TearDown() override {
        EXPECT_FALSE(_log->ContainsAnywhere(IdTokenFor("user-1"))) << "the ID token was logged";
    }

    // Drives the frame loop until the task is done. The 10 s limit applies to each wait for posted
    // work, not to the whole call. Result rethrows whatever the task failed with, which is what
    // AwaitFailure relies on.
    template <class T> T Await(Task<T> task) {
        while (!task.IsCompleted()) {
            if (!_loop.WaitForPostedWork(10.0)) {
                ADD_FAILURE() << "no reply within 10 s";
                break;
            }
            _loop.Step();
        }
        return task.Result();
    }

    // Returns a copy of the expected error for the test to inspect; E is named by the caller and T
    // is deduced. An exception of another type passes through and fails the test.
    template <class E, class T> E AwaitFailure(Task<T> task) {
        try {
            Await(std::move(task));
        } catch (const E& error) {
            return error;
        }
        // Outside the try block, so this error cannot be caught as an E even when E is one of its
        // base classes.
        throw std::logic_error("the call did not fail as expected");
    }

    engine::ScopedLogCapture _log;
    engine::FrameLoop _loop;
    fixtures::FakeAiServer _server;
    engine::net::CurlHttpClient _http;
    engine::net::BeastWebSocketFactory _webSockets;
    testsupport::FakeOrvellsFirebaseAuth _auth;
    // Declared last so that it is destroyed first, before the client, socket factory and auth it
    // was constructed with.
    std::unique_ptr<Wispen> _wispen;
};

TEST_F(WispenServiceTest, ChatVariablesAndMemoriesWithTheSignedInUsersToken) {
    _server.SetPersonalityTraits("agent-1", "Kind,Curious");

    VariableMap variables;
    variables["user_name"] = Variable("user_name", "string", "Mia");
    auto first =
        Await(_wispen->SendMessage("agent-1", AiNpcChatRequest("I like cats", "user-1", {}, variables)));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Message.Role, "assistant");
    // The fake quotes the text back, which shows that the message arrived unchanged, and the inner
    // quotes also exercise JSON escaping.
    EXPECT_EQ(first->Message.Content, "You said \"I like cats\". I love hearing that! Tell me more.");
    EXPECT_EQ(first->Variables.at("npc_emotion").Value, "Happy");
    // A map sorted by name would put npc_emotion first, so this pins that VariableMap does not
    // reorder by key.
    EXPECT_EQ(first->Variables.begin()->first, "npc_personality_traits");

    auto second = Await(
        _wispen->SendMessage("agent-1", AiNpcChatRequest("Do you?", "user-1", first->ConversationId, {})));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->ConversationId, first->ConversationId);
    EXPECT_EQ(second->Variables.at("npc_emotion").Value, "Curious");

    auto traits = Await(_wispen->GetChatVariables("agent-1", "nil"));
    ASSERT_TRUE(traits.has_value());
    EXPECT_EQ(traits->ConversationId, "nil");
    EXPECT_EQ(traits->Variables.at("npc_personality_traits").Value, "Kind,Curious");

    VariableMap mood;
    mood["mood"] = Variable("mood", "string", "sunny");
    auto set =
        Await(_wispen->SetChatVariables("agent-1", AiNpcChatSetVariableRequest(first->ConversationId, mood)));
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->Variables.at("mood").Value, "sunny");

    // The memories are the two user texts in the order they were sent; the assistant's replies are
    // not among them.
    auto memories = Await(_wispen->FetchMemories("agent-1", "user-1"));
    ASSERT_TRUE(memories.has_value());
    ASSERT_EQ(memories->Memories.size(), 2u);
    EXPECT_EQ(memories->Memories[0].Content, "I like cats");
    EXPECT_EQ(memories->Memories[1].Content, "Do you?");

    for (const auto& request : _server.Requests()) {
        EXPECT_EQ(request.Header("authorization"), "Bearer " + IdTokenFor("user-1")) << request.Path;
        EXPECT_EQ(request.TokenUserId, "user-1");
    }
    // Only the start of each logged body is matched, so fields may be added later, but the prefix
    // must agree letter for letter, spelling included.
    EXPECT_TRUE(
        _log->Contains(LogLevel::Information, R"(Sending message to AI NPC: {"type":"chat_request")"));
    EXPECT_TRUE(
        _log->Contains(LogLevel::Information, R"(Recieved response from AI NPC: {"type":"chat_response")"));
    EXPECT_TRUE(_log->Contains(LogLevel::Information, R"(User memories: {"memories":[)"));
}

TEST_F(WispenServiceTest, IdsReachTheServiceIntact) {
    // The ids below do not belong to the signed-in user, and with the check on, a request for
    // another user's memories is answered with 403.
    _server.RequireAuthorization(false);
    _server.SeedMemory("agent/1", "user ?1", "escaped");
    auto memories = Await(_wispen->FetchMemories("agent/1", "user ?1"));
    ASSERT_TRUE(memories.has_value());
    ASSERT_EQ(memories->Memories.size(), 1u);
    EXPECT_EQ(memories->Memories[0].Content, "escaped");

    // Unescaped, the "?" would end the path early and "&conversationId=d" would become a second
    // query parameter.
    Await(_wispen->GetChatVariables("a?b", "c&conversationId=d"));
    // An unescaped ".." is a step up in a URL path and could be folded away before the request is
    // sent.
    Await(_wispen->FetchMemories("..", "user-1"));
    auto requests = _server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].Route, AiRoute::GetVariables);
    EXPECT_EQ(requests[1].AgentId, "a?b");
    EXPECT_EQ(requests[1].ConversationId, "c&conversationId=d");
    EXPECT_EQ(requests[2].Route, AiRoute::Memories);
    EXPECT_EQ(requests[2].AgentId, "..");
}

TEST_F(WispenServiceTest, FailuresEmptyAndNullBodies) {
    struct Operation {
        AiRoute Route;
        // A function rather than a task, because each loop pass below starts the same call several
        // times.
        std::function<Task<bool>()> Call;
        const char* ReceivedLog;
    };
    // Reduces the different record types to whether a record came back, so one table can hold all
    // four operations. The task is taken by value and nothing is captured, so the coroutine frame
    // owns all it needs across the suspension.
    auto has = [](auto task) -> Task<bool> {
        auto record = co_await std::move(task);
        co_return record.has_value();
    };
    const Operation operations[] = {
        {AiRoute::Chat,
         [&] { return has(_wispen->SendMessage("agent-1", AiNpcChatRequest("hi", "user-1", {}, {}))); },
         "Recieved response from AI NPC: "},
        {AiRoute::GetVariables, [&] { return has(_wispen->GetChatVariables("agent-1", "nil")); },
         "Recieved response from AI NPC: "},
        {AiRoute::SetVariables,
         [&] {
             return has(_wispen->SetChatVariables("agent-1", AiNpcChatSetVariableRequest({}, VariableMap{})));
         },
         "Recieved response from AI NPC: "},
        {AiRoute::Memories, [&] { return has(_wispen->FetchMemories("agent-1", "user-1")); },
         "User memories: "},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(std::string(fixtures::AiRouteName(operation.Route)));

        _server.Fail(operation.Route, 503);
        // Three operations share one log prefix, so without this the line from the previous
        // operation's successful call would break the check that a failed call logs no response.
        _log->Clear();
        auto failure = AwaitFailure<AiServiceRequestException>(operation.Call());
        EXPECT_EQ(failure.StatusCode(), 503);
        EXPECT_EQ(failure.ErrorText(), "HTTP 503 Service Unavailable");
        EXPECT_EQ(failure.Body(), R"({"error":"Simulated failure"})");
        EXPECT_FALSE(_log->Contains(LogLevel::Information, operation.ReceivedLog));

        _server.ReplyEmptyBody(operation.Route);
        _log->Clear();
        EXPECT_FALSE(Await(operation.Call()));
        // The line is written even for an empty body, so it consists of the bare prefix.
        EXPECT_EQ(_log->Messages(LogLevel::Information).back(), operation.ReceivedLog);

        _server.ReplyNull(operation.Route);
        EXPECT_FALSE(Await(operation.Call()));

        _server.ReplyMalformed(operation.Route);
        _log->Clear();
        AwaitFailure<engine::json::JsonError>(operation.Call());
        // The raw body is logged before it is parsed, so a reply that cannot be read can still be
        // seen in the log.
        EXPECT_EQ(_log->Messages(LogLevel::Information).back(),
                  std::string(operation.ReceivedLog) + R"({"conversationId":"broken","message":)");

        _server.ClearOverride(operation.Route);
        // With the override gone the same call yields a record, which shows that the empty results
        // above came from the bodies and not from the call.
        EXPECT_TRUE(Await(operation.Call()));
    }
}

TEST_F(WispenServiceTest, TheServiceCanCheckTheCaller) {
    auto forbidden = AwaitFailure<AiServiceRequestException>(_wispen->FetchMemories("agent-1", "user-2"));
    EXPECT_EQ(forbidden.StatusCode(), 403);

    Await(_auth.SignOut());
    auto unauthorized = AwaitFailure<AiServiceRequestException>(_wispen->FetchMemories("agent-1", "user-1"));
    EXPECT_EQ(unauthorized.StatusCode(), 401);
    // A signed-out user sends no authorization header at all, rather than one with an empty token.
    EXPECT_FALSE(_server.Requests().back().Headers.contains("authorization"));
}

TEST_F(WispenServiceTest, AnUnreachableServiceFailsWithTheTransportError) {
    _server.Stop();
    auto failure = AwaitFailure<AiServiceRequestException>(_wispen->GetChatVariables("agent-1", "nil"));
    // No HTTP reply arrived, so there is no status to report: the code is 0, the body is empty and
    // only the error text says what happened.
    EXPECT_EQ(failure.StatusCode(), 0);
    EXPECT_FALSE(failure.ErrorText().empty());
    EXPECT_TRUE(failure.Body().empty());
}

} // namespace
} // namespace game
