#include "engine/net/FakeWebSocket.h"

#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace engine::net;

namespace {

class FakeWebSocketTest : public ::testing::Test {
protected:
    void Attach(IWebSocket& socket) {
        socket.OnOpen().Subscribe([this](IWebSocket*, const EmptyArgs&) { entries.push_back("open"); });
        socket.OnMessage().Subscribe([this](IWebSocket*, const WebSocketMessageArgs& args) {
            entries.push_back("message " + args.Text);
        });
        socket.OnError().Subscribe([this](IWebSocket*, const WebSocketErrorArgs& args) {
            entries.push_back("error " + args.Message);
        });
        socket.OnClose().Subscribe([this](IWebSocket*, const WebSocketCloseArgs& args) {
            entries.push_back("close " + std::to_string(static_cast<int>(args.Code)));
        });
    }

    FrameLoop loop;
    std::vector<std::string> entries;
};

TEST_F(FakeWebSocketTest, ConnectSendAndCloseFollowTheStateRules) {
    FakeWebSocket socket;
    Attach(socket);
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    EXPECT_THROW(socket.SendText("early").Result(), WebSocketException);

    auto connect = socket.Connect();
    EXPECT_EQ(socket.State(), WebSocketState::Connecting);
    EXPECT_THROW(socket.SendText("still early").Result(), WebSocketException);
    socket.CompleteConnect();
    EXPECT_TRUE(connect.IsCompletedSuccessfully());
    EXPECT_EQ(socket.State(), WebSocketState::Open);
    EXPECT_TRUE(entries.empty()) << "the open event waits for dispatch";

    auto first = socket.SendText("one");
    auto second = socket.SendText("two");
    EXPECT_EQ(socket.SentFrames(), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(socket.CompleteSend());
    EXPECT_TRUE(socket.FailSend("broken pipe"));
    EXPECT_FALSE(socket.CompleteSend());
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_THROW(second.Result(), WebSocketException);

    auto close = socket.Close();
    EXPECT_EQ(socket.State(), WebSocketState::Closing);
    EXPECT_THROW(socket.SendText("late").Result(), WebSocketException);
    socket.CompleteClose();
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    socket.DispatchMessageQueue();
    EXPECT_EQ(entries, (std::vector<std::string>{"open", "close 1000"}));
    EXPECT_EQ(socket.SentFrames().size(), 2u) << "refused frames are not recorded";
}

TEST_F(FakeWebSocketTest, PushedEventsAreRaisedAtDispatchInOrderAndCloseEndsTheState) {
    FakeWebSocket socket;
    Attach(socket);
    socket.Connect();
    socket.CompleteConnect();
    socket.PushMessage("a");
    socket.PushError("oops");
    socket.PushMessage("b");
    socket.PushClose(static_cast<WebSocketCloseCode>(4002));
    EXPECT_EQ(socket.QueuedEventCount(), 5u);
    EXPECT_EQ(socket.State(), WebSocketState::Open);
    socket.DispatchMessageQueue();
    EXPECT_EQ(entries,
              (std::vector<std::string>{"open", "message a", "error oops", "message b", "close 4002"}));
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

TEST_F(FakeWebSocketTest, FailedConnectQueuesErrorThenAbnormalClose) {
    FakeWebSocket socket;
    Attach(socket);
    auto connect = socket.Connect();
    socket.FailConnect("Could not connect: refused");
    EXPECT_THROW(connect.Result(), WebSocketException);
    socket.DispatchMessageQueue();
    EXPECT_EQ(entries, (std::vector<std::string>{"error Could not connect: refused", "close 1006"}));
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    EXPECT_THROW(socket.Connect().Result(), std::logic_error) << "a socket connects once";
}

TEST_F(FakeWebSocketTest, ImmediateSendsCompleteAtOnce) {
    FakeWebSocket socket;
    socket.SetCompleteSendsImmediately(true);
    socket.Connect();
    socket.CompleteConnect();
    EXPECT_TRUE(socket.SendText("x").IsCompletedSuccessfully());
    EXPECT_EQ(socket.PendingSendCount(), 0u);
    EXPECT_EQ(socket.SentFrames(), (std::vector<std::string>{"x"}));
}

TEST_F(FakeWebSocketTest, AThrowingHandlerLeavesTheRestQueuedInOrder) {
    FakeWebSocket socket;
    Attach(socket);
    socket.OnMessage().Subscribe([](IWebSocket*, const WebSocketMessageArgs& args) {
        if (args.Text == "bad") {
            throw std::runtime_error("handler failed");
        }
    });
    socket.Connect();
    socket.CompleteConnect();
    socket.PushMessage("bad");
    socket.PushMessage("after");
    socket.PushClose(WebSocketCloseCode::Normal);
    EXPECT_THROW(socket.DispatchMessageQueue(), std::runtime_error);
    EXPECT_EQ(entries, (std::vector<std::string>{"open", "message bad"}));
    socket.PushMessage("newer");
    socket.DispatchMessageQueue();
    EXPECT_EQ(entries, (std::vector<std::string>{"open", "message bad", "message after", "close 1000",
                                                 "message newer"}));
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

TEST_F(FakeWebSocketTest, DispatchFromAHandlerDoesNothingAndAHandlerMayDestroyTheSocket) {
    auto socket = std::make_unique<FakeWebSocket>();
    Attach(*socket);
    socket->OnMessage().Subscribe([&](IWebSocket* sender, const WebSocketMessageArgs& args) {
        sender->DispatchMessageQueue(); // nested: must not jump ahead of the batch
        if (args.Text == "last") {
            socket.reset();
        }
    });
    socket->Connect();
    socket->CompleteConnect();
    socket->PushMessage("first");
    socket->PushMessage("last");
    socket->PushMessage("never seen");
    socket->DispatchMessageQueue();
    EXPECT_EQ(socket, nullptr);
    EXPECT_EQ(entries, (std::vector<std::string>{"open", "message first", "message last"}));
}

TEST_F(FakeWebSocketTest, PushesFromAnotherThreadArriveInOrder) {
    FakeWebSocket socket;
    Attach(socket);
    std::thread network([&] {
        for (int i = 0; i < 100; ++i) {
            socket.PushMessage(std::to_string(i));
        }
    });
    ASSERT_TRUE(socket.WaitForQueuedEvents(100, 10.0));
    network.join();
    socket.DispatchMessageQueue();
    ASSERT_EQ(entries.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(entries[i], "message " + std::to_string(i));
    }
}

TEST_F(FakeWebSocketTest, FactoryRecordsItsSocketsAndForgetsDestroyedOnes) {
    FakeWebSocketFactory factory;
    EXPECT_EQ(factory.Last(), nullptr);
    auto first = factory.Create("wss://service.test/chat/realtime/a", {{"Authorization", "Bearer t"}});
    auto second = factory.Create("wss://service.test/chat/realtime/b", {});
    ASSERT_EQ(factory.CreatedCount(), 2u);
    EXPECT_EQ(factory.Socket(0), first.get());
    EXPECT_EQ(factory.Last(), second.get());
    EXPECT_EQ(factory.Socket(0)->Url(), "wss://service.test/chat/realtime/a");
    EXPECT_EQ(factory.Socket(0)->Headers(), (WebSocketHeaders{{"Authorization", "Bearer t"}}));
    first.reset();
    EXPECT_EQ(factory.Socket(0), nullptr);
    EXPECT_EQ(factory.Socket(1), second.get());
    EXPECT_THROW(factory.Create("ws://service.test/", {}), WebSocketException);
}

} // namespace

TEST(WebSocketEventQueueTest, MessagesPastALimitAreDroppedWithOneErrorLineAndTheOtherEventsStay) {
    engine::ScopedLogCapture capture;
    engine::net::WebSocketEventQueue queue({.MaxMessages = 3, .MaxBytes = 10});
    queue.PushOpen();
    queue.PushMessage("aaaa");
    queue.PushMessage("bbbb");
    queue.PushMessage("ccc"); // eleven bytes: over the byte limit
    queue.PushMessage("cc");
    queue.PushMessage("d"); // a fourth message
    queue.PushError("broken");
    queue.PushClose(engine::net::WebSocketCloseCode::Abnormal);
    EXPECT_EQ(queue.Count(), 6u);
    EXPECT_EQ(queue.DroppedCount(), 2u);
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u) << "one line for the run of drops";

    std::deque<engine::net::WebSocketEvent> taken = queue.TakeAll();
    ASSERT_EQ(taken.size(), 6u);
    EXPECT_EQ(taken[3].Text, "cc");
    queue.PushMessage("after");
    EXPECT_EQ(queue.Count(), 1u) << "room again once dispatched";
    queue.PutBack(std::move(taken));
    queue.PushMessage("more");
    EXPECT_EQ(queue.DroppedCount(), 3u) << "put back, the earlier messages count again";
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 2u);
}
