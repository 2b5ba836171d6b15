/*
 * Runs BeastWebSocket against servers on the local machine and checks its handshake, send, close
 * and failure paths. Results come back by two routes. Task completions are posted to the
 * FrameLoop, so the loop has to be stepped; open, message, error and close events wait in the
 * socket's own queue until DispatchMessageQueue is called. The tests therefore use StepUntilPosted
 * for tasks and WaitForQueuedEvents before dispatching, while EventLog turns raised events into
 * text that can be compared in order.
 */
#include "engine/net/BeastWebSocket.h"

#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "tests/engine/net/WebSocketTestServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "tests/fixtures/ai/FakeAiServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace engine::net;
using engine::testing::WebSocketServerSession;
using engine::testing::WebSocketTestServer;
namespace asio = boost::asio;

namespace {

// An upper limit for waits; they return as soon as their condition holds, so a passing run doesn't
// spend this time.
constexpr double waitSeconds = 10.0;

// (No co_await in loop conditions: g++ 12 miscompiles some of those.)
asio::awaitable<void> Echo(WebSocketServerSession& session) {
    // Read gives an empty result when the session has no more text, and that ends the coroutine.
    for (;;) {
        auto text = co_await session.Read();
        if (!text) {
            co_return;
        }
        co_await session.Write(*text);
    }
}

// Reads without answering, so the client's event log holds no messages. It has to keep reading for
// the server to record the frames and see the client's close.
asio::awaitable<void> Sink(WebSocketServerSession& session) {
    for (;;) {
        auto text = co_await session.Read();
        if (!text) {
            co_return;
        }
    }
}

// Everything a socket raised, in order, as text.
struct EventLog {
    std::vector<std::string> Entries;

    // The handlers capture this log by pointer, so it must stay in place for as long as the socket
    // may dispatch events.
    void Attach(IWebSocket& socket) {
        socket.OnOpen().Subscribe([this](IWebSocket*, const EmptyArgs&) { Entries.push_back("open"); });
        socket.OnMessage().Subscribe([this](IWebSocket*, const WebSocketMessageArgs& args) {
            Entries.push_back("message " + args.Text);
        });
        socket.OnError().Subscribe([this](IWebSocket*, const WebSocketErrorArgs& args) {
            Entries.push_back("error " + args.Message);
        });
        socket.OnClose().Subscribe([this](IWebSocket*, const WebSocketCloseArgs& args) {
            Entries.push_back("close " + std::to_string(static_cast<int>(args.Code)));
        });
    }
};

// Result rethrows the failure of a completed task, and its text is returned; success gives an
// empty string. The tests use it to explain a failed expectation.
std::string ErrorText(const Task<void>& task) {
    try {
        task.Result();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

class BeastWebSocketTest : public ::testing::Test {
protected:
    // Steps the loop, blocking for posted work between frames, until `done` holds.
    bool StepUntilPosted(const std::function<bool()>& done, double timeoutSeconds = waitSeconds) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (!done()) {
            const std::chrono::duration<double> left = deadline - std::chrono::steady_clock::now();
            if (left.count() <= 0) {
                return false;
            }
            loop.WaitForPostedWork(left.count());
            loop.Step();
        }
        return true;
    }

    std::unique_ptr<BeastWebSocket> OpenSocket(const std::string& url, WebSocketHeaders headers = {},
                                               BeastWebSocketOptions options = {}) {
        auto socket = std::make_unique<BeastWebSocket>(url, std::move(headers), std::move(options));
        // Handlers are attached before Connect so that no event can be missed. When this function
        // returns, the connect task is done, but the "open" event is still queued until the test
        // dispatches.
        events.Attach(*socket);
        auto connect = socket->Connect();
        // EXPECT is used because gtest's ASSERT macros return without a value and don't compile in
        // a function that returns one.
        EXPECT_TRUE(StepUntilPosted([&] { return connect.IsCompleted(); }));
        EXPECT_TRUE(connect.IsCompletedSuccessfully()) << ErrorText(connect);
        return socket;
    }

    // As a fixture member, the loop outlives the sockets that the tests hold as locals, so it is
    // still there while they shut down.
    FrameLoop loop;
    EventLog events;
};

TEST_F(BeastWebSocketTest, HandshakeCarriesTheHeadersAndNoValueIsLogged) {
    WebSocketTestServer server(Echo);
    // Installed before the connection, so the capture covers what is logged during the handshake.
    ScopedLogCapture capture;
    auto socket = OpenSocket(server.Url("/chat/realtime/agent-7?x=1"),
                             {{"Authorization", "Bearer id-token-secret"}, {"X-Client", "lumakin"}});
    EXPECT_EQ(socket->State(), WebSocketState::Open);

    const auto handshakes = server.Handshakes();
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_EQ(handshakes[0].Target, "/chat/realtime/agent-7?x=1");
    EXPECT_EQ(handshakes[0].Header("Authorization"), "Bearer id-token-secret");
    EXPECT_EQ(handshakes[0].Header("X-Client"), "lumakin");
    EXPECT_EQ(handshakes[0].Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_FALSE(capture->ContainsAnywhere("id-token-secret"));
}

TEST_F(BeastWebSocketTest, ReceivedFramesAreRaisedOnlyByDispatchInArrivalOrder) {
    WebSocketTestServer server(Echo);
    auto socket = OpenSocket(server.Url());
    auto first = socket->SendText("one");
    auto second = socket->SendText("two");
    auto third = socket->SendText("three");
    ASSERT_TRUE(StepUntilPosted([&] { return third.IsCompleted(); }));
    EXPECT_TRUE(first.IsCompletedSuccessfully() && second.IsCompletedSuccessfully() &&
                third.IsCompletedSuccessfully());

    ASSERT_TRUE(socket->WaitForQueuedEvents(4, waitSeconds)); // open and three echoes
    // Stepping the loop completes tasks but must not raise socket events; only the dispatch below
    // may do that.
    loop.StepFrames(3);
    EXPECT_TRUE(events.Entries.empty()) << "nothing is raised before dispatch";

    socket->DispatchMessageQueue();
    EXPECT_EQ(events.Entries,
              (std::vector<std::string>{"open", "message one", "message two", "message three"}));
    EXPECT_EQ(server.Received(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(socket->QueuedEventCount(), 0u);
}

TEST_F(BeastWebSocketTest, QueuedSendsAreWrittenOneAtATimeInCallOrder) {
    // Overlapping writes on one stream trip Beast's own assertion, so a clean run also shows that only one
    // write was in flight at a time.
    WebSocketTestServer server(Sink);
    auto socket = OpenSocket(server.Url());
    std::vector<std::string> frames;
    std::vector<Task<void>> sends;
    std::vector<int> completionOrder;
    for (int i = 0; i < 40; ++i) {
        // The index at the front makes each frame unique, so a swapped or repeated frame would
        // show up in the comparison. All 40 sends are requested before the loop is stepped again.
        frames.push_back(std::to_string(i) + ":" + std::string(64 * 1024, static_cast<char>('a' + i % 26)));
        sends.push_back(socket->SendText(frames.back()));
        sends.back().OnCompleted([&completionOrder, i] { completionOrder.push_back(i); });
    }
    // Waits for the callbacks rather than the tasks, since the recorded order is what gets
    // compared.
    ASSERT_TRUE(StepUntilPosted([&] { return completionOrder.size() == sends.size(); }));
    for (const auto& send : sends) {
        EXPECT_TRUE(send.IsCompletedSuccessfully()) << ErrorText(send);
    }
    std::vector<int> expectedOrder(sends.size());
    for (int i = 0; i < static_cast<int>(sends.size()); ++i) {
        expectedOrder[i] = i;
    }
    EXPECT_EQ(completionOrder, expectedOrder);
    // A completed send doesn't mean the server has read the frame, so the server's side needs its
    // own wait.
    ASSERT_TRUE(server.WaitFor([&] { return server.Received().size() == frames.size(); }, waitSeconds));
    EXPECT_EQ(server.Received(), frames);
}

TEST_F(BeastWebSocketTest, ServerCloseRaisesCloseWithItsCodeAfterTheFramesBeforeIt) {
    WebSocketTestServer server([](WebSocketServerSession& session) -> asio::awaitable<void> {
        co_await session.Write("last words");
        co_await session.Close(4001);
    });
    // localhost may resolve to ::1 first, where nothing listens; the client goes on to 127.0.0.1.
    auto socket = OpenSocket("ws://localhost:" + std::to_string(server.Port()) + "/");
    // Three events are expected: open, the message and the close. Waiting without dispatching lets
    // the next check see the state while the close is still queued.
    ASSERT_TRUE(socket->WaitForQueuedEvents(3, waitSeconds));
    EXPECT_EQ(socket->State(), WebSocketState::Open) << "the state follows the dispatched events";
    socket->DispatchMessageQueue();
    EXPECT_EQ(events.Entries, (std::vector<std::string>{"open", "message last words", "close 4001"}));
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
    EXPECT_THROW(socket->SendText("late").Result(), WebSocketException);
    auto close = socket->Close();
    ASSERT_TRUE(StepUntilPosted([&] { return close.IsCompleted(); }))
        << "Close after the end still completes";
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
}

TEST_F(BeastWebSocketTest, RefusedConnectRaisesErrorThenAbnormalClose) {
    std::uint16_t port = 0;
    {
        asio::io_context io;
        // Port 0 asks the system for a free port. Leaving the scope closes the acceptor, so the
        // connection attempt is refused.
        asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
        port = probe.local_endpoint().port();
    } // closed again: nothing listens there now
    BeastWebSocket socket("ws://127.0.0.1:" + std::to_string(port) + "/", {});
    events.Attach(socket);
    auto connect = socket.Connect();
    // Connect changes the state at once, before the loop runs.
    EXPECT_EQ(socket.State(), WebSocketState::Connecting);
    ASSERT_TRUE(StepUntilPosted([&] { return connect.IsCompleted(); }));
    EXPECT_THROW(connect.Result(), WebSocketException);
    ASSERT_TRUE(socket.WaitForQueuedEvents(2, waitSeconds));
    socket.DispatchMessageQueue();
    ASSERT_EQ(events.Entries.size(), 2u);
    // rfind with position 0 tests for a prefix, so the system's own error text after it may vary.
    EXPECT_EQ(events.Entries[0].rfind("error Could not connect: ", 0), 0u) << events.Entries[0];
    // 1006 is the websocket protocol's code for a connection that ended without a close frame; it
    // is only reported locally, never sent.
    EXPECT_EQ(events.Entries[1], "close 1006");
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

TEST_F(BeastWebSocketTest, RefusedUpgradeRaisesErrorThenAbnormalClose) {
    fixtures::FakeAiServer server;
    server.RequireAuthorization(true); // no token: the upgrade is answered with 401
    server.Start();
    {
        BeastWebSocket socket(server.RealtimeUrl("agent"), {});
        events.Attach(socket);
        auto connect = socket.Connect();
        ASSERT_TRUE(StepUntilPosted([&] { return connect.IsCompleted(); }));
        EXPECT_THROW(connect.Result(), WebSocketException);
        ASSERT_TRUE(socket.WaitForQueuedEvents(2, waitSeconds));
        socket.DispatchMessageQueue();
        ASSERT_EQ(events.Entries.size(), 2u);
        // The TCP connection succeeds here, so the prefix names the websocket handshake rather
        // than the connection.
        EXPECT_EQ(events.Entries[0].rfind("error Websocket handshake failed: ", 0), 0u) << events.Entries[0];
        EXPECT_EQ(events.Entries[1], "close 1006");
    } // destroying the socket leaves no handshake timer holding its thread
    server.Stop();
}

TEST_F(BeastWebSocketTest, CloseSendsQueuedFramesFirstThenDoesTheHandshake) {
    WebSocketTestServer server(Sink);
    auto socket = OpenSocket(server.Url());
    auto send = socket->SendText("a");
    auto sendAgain = socket->SendText("b");
    // Close doesn't wait for the sends to finish. The state becomes Closing at once and refuses
    // new text, while "a" and "b" are still delivered before the close frame.
    auto close = socket->Close();
    EXPECT_EQ(socket->State(), WebSocketState::Closing);
    EXPECT_THROW(socket->SendText("after close").Result(), WebSocketException);
    ASSERT_TRUE(StepUntilPosted([&] { return close.IsCompleted(); }));
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    // After a local Close the state is already Closed when the task completes, without a dispatch;
    // a close by the server shows only once its event is dispatched.
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
    EXPECT_TRUE(send.IsCompletedSuccessfully() && sendAgain.IsCompletedSuccessfully());
    EXPECT_TRUE(socket->Close().IsCompletedSuccessfully()) << "a second Close returns the finished task";

    // The server ends its session on its own thread, so its records are read only after this wait.
    ASSERT_TRUE(server.WaitFor([&] { return server.EndedSessions() == 1; }, waitSeconds));
    EXPECT_EQ(server.Received(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(server.ClientCloseCodes(), (std::vector<std::uint16_t>{1000}));
    socket->DispatchMessageQueue();
    EXPECT_EQ(events.Entries, (std::vector<std::string>{"open", "close 1000"}));
}

TEST_F(BeastWebSocketTest, CloseWhileConnectingAbandonsTheAttempt) {
    // A listener that never accepts: the TCP connection opens, the websocket handshake never answers.
    asio::io_context io;
    asio::ip::tcp::acceptor silent(io, {asio::ip::make_address("127.0.0.1"), 0});
    BeastWebSocket socket("ws://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/", {});
    events.Attach(socket);
    auto connect = socket.Connect();
    // Called before the loop is stepped, while the handshake can't finish, so both tasks have to
    // end through the abandoned attempt.
    auto close = socket.Close();
    EXPECT_EQ(socket.State(), WebSocketState::Closing);
    ASSERT_TRUE(StepUntilPosted([&] { return connect.IsCompleted() && close.IsCompleted(); }));
    EXPECT_TRUE(connect.IsCanceled() || connect.IsFaulted());
    EXPECT_THROW(connect.Result(), OperationCanceledException);
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    // A single event is expected: the socket never opened, so there is no "open", and no "error"
    // either.
    ASSERT_TRUE(socket.WaitForQueuedEvents(1, waitSeconds));
    socket.DispatchMessageQueue();
    EXPECT_EQ(events.Entries, (std::vector<std::string>{"close 1006"})) << "abandoning is not an error";
}

TEST_F(BeastWebSocketTest, DestroyingAnOpenSocketClosesItAndDropsLateCompletions) {
    WebSocketTestServer server(Echo);
    auto socket = OpenSocket(server.Url());
    auto send = socket->SendText("in flight");
    // Destroys the socket straight after the send, before the loop could deliver the completion.
    socket.reset();
    ASSERT_TRUE(server.WaitFor([&] { return server.EndedSessions() == 1; }, waitSeconds));
    EXPECT_EQ(server.ClientCloseCodes(), (std::vector<std::uint16_t>{1000}));
    // Gives a completion that was posted anyway the chance to run, so the next check isn't true
    // merely because no frame ran.
    loop.StepFrames(3);
    EXPECT_FALSE(send.IsCompleted()) << "completions posted after destruction are dropped";
}

TEST_F(BeastWebSocketTest, DestroyingASocketWhoseNameLookupHangsDoesNotWaitForIt) {
    // The lookup holds the network thread until the test lets it go; what it captures tells when the
    // thread, left to end on its own, has let go of everything.
    struct Lookup {
        std::promise<void> release;
        // The lookup waits on this shared future, and the test ends the wait by setting the
        // promise it came from.
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> entered = false;
        std::promise<void> gone;
    };
    auto lookup = std::make_shared<Lookup>();
    std::future<void> gone = lookup->gone.get_future();
    struct OnGone {
        std::shared_ptr<Lookup> lookup;
        // Runs when the last copy of the lookup function is gone, which is how the test learns
        // that the network thread has let go of its state.
        ~OnGone() { lookup->gone.set_value(); }
    };
    auto onGone = std::shared_ptr<OnGone>(new OnGone{lookup});
    BeastWebSocketOptions options;
    // The function holds the state through onGone and uses a plain pointer to reach it, so
    // onGone's lifetime alone decides when "gone" is set.
    options.HostLookup = [state = lookup.get(), onGone](const std::string&, std::uint16_t) {
        state->entered = true;
        state->released.wait();
        return std::vector<std::string>{"127.0.0.1"};
    };
    // The test gives up its own reference here and clears options further down. Otherwise those
    // copies would keep OnGone alive and the last wait would time out.
    onGone.reset();
    {
        ScopedLogCapture capture;
        auto socket = std::make_unique<BeastWebSocket>("ws://localhost:9/", WebSocketHeaders{}, options);
        options = {};
        socket->Connect();
        // Makes sure the lookup has really begun; destroying the socket earlier might not meet a
        // busy thread at all.
        while (!lookup->entered) {
            std::this_thread::yield();
        }
        // Must return although the lookup still blocks. The warning checked next shows that the
        // socket gave up waiting for its thread.
        socket.reset();
        EXPECT_TRUE(capture->Contains(LogLevel::Warning, "still busy"));
    }
    // A wait of zero seconds only polls: a timeout here means the lookup function is still held.
    EXPECT_EQ(gone.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "the lookup still hangs";
    lookup->release.set_value();
    EXPECT_EQ(gone.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the thread ended on its own and let go of the network";
    loop.StepFrames(2);
}

TEST_F(BeastWebSocketTest, AddressesAndHeadersAreCheckedBeforeAnyConnection) {
    // Plain ws is refused for this host, though the other tests use it with localhost and
    // 127.0.0.1. The constructor itself throws, so no connection is tried.
    EXPECT_THROW(BeastWebSocket("ws://example.com/chat", {}), WebSocketException);
    // A line break inside a header value would begin a second header in the request, so the value
    // is refused.
    EXPECT_THROW(BeastWebSocket("wss://example.com/chat", {{"Authorization", "Bearer a\r\nX-Injected: 1"}}),
                 WebSocketException);
}

class BeastWebSocketTlsTest : public BeastWebSocketTest {
protected:
    // Must be declared before the server: members are initialised in declaration order, and the
    // server takes this identity.
    engine::testing::TestTlsIdentity identity = engine::testing::MakeSelfSignedCertificate({"localhost"});
    WebSocketTestServer server{Echo, identity};

    // The host is a parameter so that the same server can be reached under a name its certificate
    // covers and under one it doesn't.
    std::string Url(const std::string& host) const {
        return "wss://" + host + ":" + std::to_string(server.Port()) + "/secure";
    }
};

TEST_F(BeastWebSocketTlsTest, TrustedCertificateForTheHostOpensWithServerNameIndication) {
    // The certificate is self-signed, so it has to be passed as an extra trusted one for the
    // handshake to succeed.
    auto socket = OpenSocket(Url("localhost"), {}, {identity.CertificatePem});
    auto send = socket->SendText("over tls");
    ASSERT_TRUE(StepUntilPosted([&] { return send.IsCompleted(); }));
    ASSERT_TRUE(socket->WaitForQueuedEvents(2, waitSeconds));
    socket->DispatchMessageQueue();
    EXPECT_EQ(events.Entries, (std::vector<std::string>{"open", "message over tls"}));
    const auto handshakes = server.Handshakes();
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_EQ(handshakes[0].ServerName, "localhost");
}

TEST_F(BeastWebSocketTlsTest, UntrustedOrMismatchedCertificatesAreRejected) {
    struct Case {
        const char* name;
        std::string host;
        bool trusted;
    };
    // Each case breaks one condition. The first uses the right host but adds no trust; the second
    // trusts the certificate, which was issued for localhost and not for 127.0.0.1.
    const Case cases[] = {
        {"self-signed, not in the system store", "localhost", false},
        {"trusted, but issued for another host name", "127.0.0.1", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        BeastWebSocketOptions options;
        if (testCase.trusted) {
            options.ExtraTrustedCertificatesPem = identity.CertificatePem;
        }
        BeastWebSocket socket(Url(testCase.host), {}, options);
        // A separate log for each case keeps the entries of the first out of the second.
        EventLog log;
        log.Attach(socket);
        auto connect = socket.Connect();
        ASSERT_TRUE(StepUntilPosted([&] { return connect.IsCompleted(); }));
        EXPECT_THROW(connect.Result(), WebSocketException);
        ASSERT_TRUE(socket.WaitForQueuedEvents(2, waitSeconds));
        socket.DispatchMessageQueue();
        ASSERT_EQ(log.Entries.size(), 2u);
        EXPECT_NE(log.Entries[0].find("TLS handshake failed"), std::string::npos) << log.Entries[0];
        EXPECT_NE(log.Entries[0].find("certificate verify failed"), std::string::npos) << log.Entries[0];
        EXPECT_EQ(log.Entries[1], "close 1006");
    }
    // Both attempts must have failed during TLS on the server's side too, and the empty list below
    // shows that neither got as far as the websocket upgrade.
    EXPECT_TRUE(server.WaitFor([&] { return server.FailedTlsHandshakes() == 2; }, waitSeconds));
    EXPECT_TRUE(server.Handshakes().empty());
}

} // namespace
