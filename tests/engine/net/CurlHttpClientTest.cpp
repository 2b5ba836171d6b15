/*
 * Runs CurlHttpClient against real servers on the loopback interface and checks both the results
 * it hands back and the request lines it puts on the wire. A typical test starts a request, which
 * returns a Task, and then steps a FrameLoop on the test thread until that task completes, because
 * replies arrive as work posted to the loop. Failures that need no network are expected on the
 * task as soon as SendAsync returns, so those tests never step the loop. One fixture talks to a
 * server with gated and sized replies, another captures raw requests, and the last test builds its
 * own TLS server.
 */
#include "engine/net/CurlHttpClient.h"

#include "engine/async/CancellationToken.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/HttpTransportException.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/RawCaptureServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace engine::net;
using engine::net::test::LoopbackServer;

namespace {

// Rethrows the stored exception, since an exception_ptr gives no direct access to its message. The
// pointer must not be null, and an exception not derived from std::exception passes through to the
// caller. The text is copied out because it belongs to the exception object.
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Steps the loop until the task has completed, sleeping between steps until work is posted. The 10
// s limit applies to each wait, not to the request as a whole. ASSERT_TRUE returns from the
// enclosing function, which is why this one returns void.
template <class T> void Drive(FrameLoop& loop, const Task<T>& task) {
    while (!task.IsCompleted()) {
        ASSERT_TRUE(loop.WaitForPostedWork(10.0)) << "no reply within 10 s";
        loop.Step();
    }
}

// A port on loopback that nothing listens on.
int ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind lets the system choose a free one and getsockname reads it
    // back. The socket never listens and is closed before use, so a connection to that port is
    // refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // The socket address holds the port in network byte order.
    return ntohs(address.sin_port);
}

// Members are destroyed in reverse order, so the client goes first and its transfers end while the
// server and the loop still exist. GoogleTest builds a new fixture for each test, so request
// counts start from nothing.
class CurlHttpClientTest : public ::testing::Test {
protected:
    FrameLoop loop;
    LoopbackServer server;
    CurlHttpClient client;
};

} // namespace

TEST_F(CurlHttpClientTest, TheReplyResumesTheCallerOnTheLoopThreadInALaterFrame) {
    HttpResponse response;
    std::thread::id resumedOn;
    // The thread id is taken right after co_await, so it names the thread that resumes the caller,
    // whichever thread ran the transfer.
    auto sent = StartTask([&]() -> Task<void> {
        response = co_await client.SendAsync(HttpRequest("GET", server.Url("/reply")));
        resumedOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(sent.IsCompleted()) << "the network is never waited on inside SendAsync";
    Drive(loop, sent);
    // Rethrows a failure from the coroutine, so the checks below never run on a response that was
    // not filled in.
    sent.Result();

    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_TRUE(response.IsSuccessStatus());
    EXPECT_EQ(response.Body, R"({"a":1})");
    EXPECT_EQ(response.FindHeader("x-reply"), "yes");
    EXPECT_EQ(response.FindHeader("Content-Type"), "application/json");
    EXPECT_EQ(response.Error, "");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Method, "GET");
}

TEST_F(CurlHttpClientTest, ErrorStatusesAndRedirectsAreResponsesForTheCallerToJudge) {
    struct Case {
        int Status;
        std::string Error;
    };
    // Any status the server sends completes the task normally; only Error and IsSuccessStatus tell
    // it from a success. The 302 keeps its own status and body, which it would lose if the client
    // went on to another address.
    for (const auto& c : {Case{404, "HTTP 404 Not Found"}, Case{500, "HTTP 500 Internal Server Error"},
                          Case{302, "HTTP 302 Found"}}) {
        SCOPED_TRACE(c.Status);
        auto task = client.SendAsync(HttpRequest("GET", server.Url("/status/" + std::to_string(c.Status))));
        Drive(loop, task);
        const auto& response = task.Result();
        EXPECT_EQ(response.StatusCode, c.Status) << "redirects are not followed";
        EXPECT_FALSE(response.IsSuccessStatus());
        EXPECT_EQ(response.Body, "status body");
        EXPECT_EQ(response.Error, c.Error);
    }
}

TEST_F(CurlHttpClientTest, ARefusedConnectionFailsWithATransportException) {
    auto task =
        client.SendAsync(HttpRequest("GET", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x"));
    Drive(loop, task);
    // Stops here unless the task has faulted, because WhatOf below needs a real exception to
    // rethrow.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), HttpTransportException);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(WhatOf(task.Exception()).find("onnect"), std::string::npos) << WhatOf(task.Exception());
}

TEST_F(CurlHttpClientTest, CancellingAbortsTheTransferAndResumesTheCallerAtOnce) {
    CancellationTokenSource source;
    auto task = client.SendAsync(HttpRequest("GET", server.Url("/stall")), source.Token());
    // Waits until the request has reached the server, so the cancel hits a transfer in flight and
    // not one still to be sent.
    ASSERT_TRUE(server.WaitForRequests(1, 10.0));

    source.Cancel();
    EXPECT_TRUE(task.IsCanceled()) << "inside Cancel, without a frame";
    EXPECT_THROW(task.Result(), OperationCanceledException);

    // Opened only after the cancel, so no reply could have completed the task first.
    server.OpenGate();
    EXPECT_TRUE(server.WaitForPeerGone(10.0)) << "the connection was closed by the client";

    // A second exchange shows that the client still works after an abort. Stepping the loop for it
    // also gives a late completion of the first task the chance to run, and that task must stay
    // cancelled.
    auto next = client.SendAsync(HttpRequest("GET", server.Url("/reply")));
    Drive(loop, next);
    EXPECT_EQ(next.Result().StatusCode, 200);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(CurlHttpClientTest, AnAlreadyCancelledTokenSendsNothing) {
    CancellationTokenSource source;
    source.Cancel();
    // The token is checked before SendAsync returns, so the task is cancelled without a loop step.
    auto task = client.SendAsync(HttpRequest("GET", server.Url("/reply")), source.Token());
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(CurlHttpClientTest, PlainHttpIsRefusedAtOnceExceptOnLoopback) {
    for (const std::string url : {"http://example.com/get-user-init-data-v10", "http://10.0.0.1/x",
                                  "http://localhost.example.com/x", "http://127.0.0.1.example.com/x"}) {
        SCOPED_TRACE(url);
        auto task = client.SendAsync(HttpRequest("GET", url));
        ASSERT_TRUE(task.IsFaulted()) << "before any frame";
        EXPECT_THROW(task.Result(), HttpTransportException);
        EXPECT_NE(WhatOf(task.Exception()).find("loopback"), std::string::npos) << WhatOf(task.Exception());
    }
    for (const std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "not an address"}) {
        SCOPED_TRACE(url);
        auto task = client.SendAsync(HttpRequest("GET", url));
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_THROW(task.Result(), HttpTransportException);
    }

    // The exception for loopback covers the name as well as the number, so this request goes out
    // and gets its reply.
    auto byName =
        client.SendAsync(HttpRequest("GET", "http://localhost:" + std::to_string(server.Port()) + "/reply"));
    Drive(loop, byName);
    EXPECT_EQ(byName.Result().StatusCode, 200);
}

TEST_F(CurlHttpClientTest, AMalformedHeaderFailsAtOnceWithoutQuotingItsValue) {
    HttpRequest injected("GET", server.Url("/reply"));
    // Sent as it stands, the CR LF would end the header line and turn X-Injected into a header of
    // its own.
    injected.AddHeader("Authorization", "Bearer secret\r\nX-Injected: 1");
    auto task = client.SendAsync(injected);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::invalid_argument);
    // npos means the value is absent from the message, which matters because a header like this
    // one carries a credential.
    EXPECT_EQ(WhatOf(task.Exception()).find("secret"), std::string::npos);

    HttpRequest badName("GET", server.Url("/reply"));
    // HTTP does not allow a space in a header name.
    badName.AddHeader("Bad Name", "x");
    auto refused = client.SendAsync(badName);
    EXPECT_TRUE(refused.IsFaulted());
    // Result is not called on this task, so its failure is acknowledged here instead.
    refused.MarkObserved();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CurlHttpClientTest, AStalledReplyFailsOnceTheStallLimitPasses) {
    // Curl averages the speed over the last few seconds; a high floor keeps the wait near one second.
    CurlHttpClient impatient(CurlHttpClientLimits{std::chrono::seconds(30), 1000, std::chrono::seconds(1)});
    auto task = impatient.SendAsync(HttpRequest("GET", server.Url("/stall")));
    Drive(loop, task);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), HttpTransportException);
    // This wording sets the stall limit apart from the timeout of a whole request, which reports
    // "timed out" in the next test.
    EXPECT_NE(WhatOf(task.Exception()).find("too slow"), std::string::npos) << WhatOf(task.Exception());
}

TEST_F(CurlHttpClientTest, ARequestTimeoutEndsTheWholeExchange) {
    HttpRequest request("GET", server.Url("/hold"));
    // The limit belongs to this one request and not to the client. The gate stays closed
    // throughout the test, so the timeout is what ends the exchange.
    request.TimeoutSeconds = 1;
    auto task = client.SendAsync(request);
    Drive(loop, task);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), HttpTransportException);
    EXPECT_NE(WhatOf(task.Exception()).find("timed out"), std::string::npos) << WhatOf(task.Exception());
}

TEST_F(CurlHttpClientTest, AReplyBodyOverTheLimitFailsWithAClearError) {
    CurlHttpClientLimits limits;
    // Pins the default of 32 MiB, 33554432 bytes, before lowering it to a size that is quick to
    // exceed.
    EXPECT_EQ(limits.MaxReplyBodyBytes, 32u * 1024 * 1024);
    limits.MaxReplyBodyBytes = 4096;
    CurlHttpClient bounded(limits);
    // The first body is a single byte over the limit of 4096. The second covers chunked replies,
    // which announce no total length, so the limit has to be applied while the bytes arrive.
    for (const std::string path : {"/bytes/4097", "/chunked/9000"}) {
        SCOPED_TRACE(path);
        auto task = bounded.SendAsync(HttpRequest("GET", server.Url(path)));
        Drive(loop, task);
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_THROW(std::rethrow_exception(task.Exception()), HttpTransportException);
        EXPECT_NE(WhatOf(task.Exception()).find("larger than the limit"), std::string::npos)
            << WhatOf(task.Exception());
    }
    // A body of exactly 4096 bytes passes, so the limit itself is still allowed.
    auto fits = bounded.SendAsync(HttpRequest("GET", server.Url("/chunked/4096")));
    Drive(loop, fits);
    ASSERT_TRUE(fits.IsCompletedSuccessfully());
    EXPECT_EQ(fits.Result().Body.size(), 4096u);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientAbandonsTransfersInFlight) {
    // Declared outside the block so that it outlives the client that made it.
    Task<HttpResponse> task;
    {
        CurlHttpClient shortLived;
        task = shortLived.SendAsync(HttpRequest("GET", server.Url("/hold")));
        ASSERT_TRUE(server.WaitForRequests(1, 10.0));
    }
    // Lets the server answer only once the client is gone, then steps three frames so that a stray
    // completion would show. The task ends neither faulted nor cancelled, so a coroutine awaiting
    // it would not be resumed.
    server.OpenGate();
    loop.StepFrames(3);
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(CurlHttpClientTest, AReplyForALoopThatIsGoneIsDropped) {
    Task<HttpResponse> orphan;
    {
        // SendAsync is given no loop, so the request belongs to the one current at the time of the
        // call, here the inner one, which is destroyed before the reply comes.
        FrameLoop inner;
        orphan = client.SendAsync(HttpRequest("GET", server.Url("/hold")));
        ASSERT_TRUE(server.WaitForRequests(1, 10.0));
    }
    server.OpenGate();
    // Sent after the inner loop has gone, this request completes through the fixture's loop, and
    // the client has survived dropping the other reply.
    auto next = client.SendAsync(HttpRequest("GET", server.Url("/reply")));
    Drive(loop, next);
    EXPECT_EQ(next.Result().StatusCode, 200);
    EXPECT_FALSE(orphan.IsCompleted());
}

namespace {

// Compares what the client writes on the wire, using a server that keeps the head lines and body
// of each request. As in the other fixture, the client is declared last so that it is destroyed
// first.
class CurlHttpClientWireTest : public ::testing::Test {
protected:
    RawCaptureServer::Capture SendAndCapture(HttpRequest request) {
        // Captures are looked up by the order of sending, so requests must go one at a time. The
        // first call gets index 0 and waits for one capture, the seventh gets index 6 and waits
        // for seven.
        const std::size_t index = _sent++;
        auto task = client.SendAsync(std::move(request));
        Drive(loop, task);
        EXPECT_EQ(task.Result().Body, "ok");
        EXPECT_TRUE(server.WaitForCaptures(index + 1, 10.0));
        return server.Captured(index);
    }
    // The port is part of the expected line because it is not the default one for HTTP.
    std::string Host() const { return "Host: 127.0.0.1:" + std::to_string(server.Port()); }

    // Takes a copy, so the caller's lines keep the order in which they were sent.
    static std::vector<std::string> Sorted(std::vector<std::string> lines) {
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    FrameLoop loop;
    RawCaptureServer server;
    CurlHttpClient client;

private:
    std::size_t _sent = 0;
};

} // namespace

TEST_F(CurlHttpClientWireTest, TheCallersHeadersGoOutExactlyAsGivenAndInOrder) {
    HttpRequest request("POST", server.BaseUrl() + "/set-social-data");
    request.AddHeader("Authorization", "Bearer ").AddHeader("X-Zeta", "z").AddHeader("X-Alpha", "a");
    request.Body = "inviter-7";

    const auto capture = SendAndCapture(request);

    // Comparing the whole sorted set makes an extra or missing line fail without fixing where curl
    // puts its own lines. "inviter-7" has 9 characters, hence the length.
    EXPECT_EQ(Sorted(capture.HeadLines),
              Sorted({"POST /set-social-data HTTP/1.1", Host(), "Authorization: Bearer ", "X-Zeta: z",
                      "X-Alpha: a", "Content-Length: 9"}))
        << "no Content-Type, Accept, Expect or User-Agent of curl's own; the signed-out bearer keeps its "
           "space";
    EXPECT_EQ(capture.Body, "inviter-7");
    const auto& lines = capture.HeadLines;
    // Order is checked on the unsorted lines. A missing X-Alpha would give the end iterator and
    // pass here, but the comparison above already catches that.
    EXPECT_LT(std::find(lines.begin(), lines.end(), "X-Zeta: z"),
              std::find(lines.begin(), lines.end(), "X-Alpha: a"));
}

TEST_F(CurlHttpClientWireTest, BodiesAndContentTypesGoOutAsTheRequestNamesThem) {
    const std::string big(2 * 1024 * 1024, 'b');
    struct Case {
        std::string Name;
        std::string Method;
        std::string Path;
        // Unset differs by method: the GET rows expect no Content-Length, while the POST without a
        // body expects a length of 0.
        std::optional<std::string> Body;
        // When unset, no Content-Type line is expected, even with a body, as the large raw body
        // shows.
        std::optional<std::string> ContentType;
        std::vector<HttpHeader> Headers;
        std::vector<std::string> Lines; // besides Host
    };
    const std::vector<Case> cases = {
        {"get without body",
         "GET",
         "/get-user-init-data-v10",
         {},
         {},
         {},
         {"GET /get-user-init-data-v10 HTTP/1.1"}},
        {"post without body",
         "POST",
         "/ad-rewards-v2",
         {},
         {},
         {},
         {"POST /ad-rewards-v2 HTTP/1.1", "Content-Length: 0"}},
        {"text/plain named",
         "POST",
         "/cure-action-v3",
         "npc-1",
         "text/plain",
         {},
         {"POST /cure-action-v3 HTTP/1.1", "Content-Type: text/plain", "Content-Length: 5"}},
        {"application/json named",
         "POST",
         "/set-npc-data",
         R"({"a":1})",
         "application/json",
         {},
         {"POST /set-npc-data HTTP/1.1", "Content-Type: application/json", "Content-Length: 7"}},
        {"a large raw body", "POST", "/big", big, {}, {}, {"POST /big HTTP/1.1", "Content-Length: 2097152"}},
        {"accept asked for",
         "GET",
         "/memories",
         {},
         {},
         {{"Accept", "application/json"}},
         {"GET /memories HTTP/1.1", "Accept: application/json"}},
        {"a space in the address",
         "GET",
         "/chat/agent 1/variables?conversationId=nil",
         {},
         {},
         {},
         {"GET /chat/agent%201/variables?conversationId=nil HTTP/1.1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        HttpRequest request(c.Method, server.BaseUrl() + c.Path);
        request.Body = c.Body;
        request.ContentType = c.ContentType;
        request.Headers = c.Headers;
        const auto capture = SendAndCapture(request);
        // The Host line is added here because its port is known only once the server runs.
        auto expected = c.Lines;
        expected.push_back(Host());
        EXPECT_EQ(Sorted(capture.HeadLines), Sorted(expected));
        EXPECT_EQ(capture.Body.size(), c.Body.value_or("").size());
        // Compared through EXPECT_TRUE so that a mismatch does not print two bodies of 2 MiB.
        EXPECT_TRUE(capture.Body == c.Body.value_or(""));
    }
}

TEST(CurlHttpClientTlsTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    // A self-signed certificate for 127.0.0.1, made on the spot.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 version 3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago to an hour ahead, in seconds, so the dates give no reason to refuse
    // it.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same and the certificate is signed with its own key, so it leads
    // to no trusted root.
    X509_set_issuer_name(certificate, name);
    // X509_sign returns the size of the signature, or 0 on failure.
    ASSERT_GT(X509_sign(certificate, key, EVP_sha256()), 0);

    httplib::SSLServer tlsServer(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    ASSERT_TRUE(tlsServer.is_valid());
    // Atomic because the handler sets it on a server thread while the test thread reads it.
    std::atomic<bool> reached = false;
    tlsServer.Get("/reply", [&](const httplib::Request&, httplib::Response& response) {
        reached = true;
        response.set_content("secret", "text/plain");
    });
    // Binding before the thread starts makes the port known here.
    const int port = tlsServer.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tlsServer.listen_after_bind(); });
    // Stops the server and joins its thread on every way out, including the early return of a
    // failed ASSERT. Destroying a thread that is still joinable would terminate the program.
    struct Stopper {
        httplib::SSLServer& Server;
        std::thread& Thread;
        ~Stopper() {
            Server.stop();
            Thread.join();
        }
    } stopper{tlsServer, serving};
    // Waits until the server is accepting, so that neither the request nor the stop comes too
    // early.
    while (!tlsServer.is_running()) {
        std::this_thread::yield();
    }

    FrameLoop loop;
    CurlHttpClient client;
    auto task = client.SendAsync(HttpRequest("GET", "https://127.0.0.1:" + std::to_string(port) + "/reply"));
    Drive(loop, task);
    ASSERT_TRUE(task.IsFaulted()) << "certificate verification is on";
    EXPECT_THROW(task.Result(), HttpTransportException);
    // Naming the certificate shows that the failure came from verification and not from a refused
    // connection.
    EXPECT_NE(WhatOf(task.Exception()).find("certificate"), std::string::npos) << WhatOf(task.Exception());
    EXPECT_FALSE(reached);
}
