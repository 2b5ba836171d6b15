/*
 * Pins down how FakeHttpClient stands in for the network in other tests. A test queues replies or
 * holds, sends requests and steps the loop; queued replies arrive on that step, while a held one
 * completes when the test releases or fails it. The fake also records the requests, the unexpected
 * ones and the replies left over, so the tests check these alongside the task's result.
 */
#include "engine/net/FakeHttpClient.h"

#include "engine/async/CancellationToken.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/HttpTransportException.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace engine::net;

namespace {

// The pointer must not be null, so callers first make sure that the task has faulted.
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

class FakeHttpClientTest : public ::testing::Test {
protected:
    FrameLoop loop;
    FakeHttpClient fake;
};

} // namespace

TEST_F(FakeHttpClientTest, RecordsEachRequestAndRepliesInOrderInTheNextFrame) {
    // Enqueue can be chained, and the replies are used in the order in which requests are sent.
    fake.Enqueue(FakeHttpReply::Status(200, "true", {{"X-Reply", "1"}})).Enqueue(FakeHttpReply::Empty(204));

    HttpRequest post("POST", "https://backend.test/cure-action-v3");
    post.AddHeader("Authorization", "Bearer ");
    post.Body = "npc-1";
    post.ContentType = "text/plain";
    auto first = fake.SendAsync(post);
    auto second = fake.SendAsync(HttpRequest("GET", "https://backend.test/get-social-data"));
    EXPECT_FALSE(first.IsCompleted()) << "replies come in a later frame, as over the network";

    // One step delivers both replies.
    loop.Step();
    EXPECT_EQ(first.Result().StatusCode, 200);
    EXPECT_EQ(first.Result().Body, "true");
    // Header lookup ignores case: the reply was scripted with "X-Reply".
    EXPECT_EQ(first.Result().FindHeader("x-reply"), "1");
    EXPECT_EQ(second.Result().StatusCode, 204);
    EXPECT_EQ(second.Result().Body, "");

    ASSERT_EQ(fake.Requests().size(), 2u);
    const auto& recorded = fake.Requests()[0];
    EXPECT_EQ(recorded.Method, "POST");
    EXPECT_EQ(recorded.Url, "https://backend.test/cure-action-v3");
    EXPECT_EQ(recorded.Headers, (std::vector<HttpHeader>{{"Authorization", "Bearer "}}));
    EXPECT_EQ(recorded.Body, "npc-1");
    EXPECT_EQ(recorded.ContentType, "text/plain");
    // A request without a body is recorded as unset, not as an empty string.
    EXPECT_FALSE(fake.LastRequest().Body.has_value());
    EXPECT_EQ(fake.UnusedReplies(), 0u);
}

TEST_F(FakeHttpClientTest, AReplyScriptedForAUrlGoesToThatUrlBeforeTheInOrderOnes) {
    fake.Enqueue(FakeHttpReply::Status(200, "in order"));
    fake.EnqueueFor("https://backend.test/b", FakeHttpReply::Status(500, "for b"));

    // Sent first, this request would take "in order" if only the queue counted; the reply for its
    // own address wins, and the queued one is left for the next request.
    auto toB = fake.SendAsync(HttpRequest("GET", "https://backend.test/b"));
    auto toA = fake.SendAsync(HttpRequest("GET", "https://backend.test/a"));
    loop.Step();
    EXPECT_EQ(toB.Result().Body, "for b");
    EXPECT_FALSE(toB.Result().IsSuccessStatus());
    // The error text follows from the status, not from the scripted body.
    EXPECT_EQ(toB.Result().Error, "HTTP 500 Internal Server Error");
    EXPECT_EQ(toA.Result().Body, "in order");
}

TEST_F(FakeHttpClientTest, AScriptedTransportFailureThrowsFromTheAwaitedCall) {
    fake.Enqueue(FakeHttpReply::TransportFailure("Could not resolve host: backend.test"));
    auto task = fake.SendAsync(HttpRequest("GET", "https://backend.test/a"));
    // A scripted failure waits for a step just as a reply does, and its message arrives unchanged.
    loop.Step();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), HttpTransportException);
    EXPECT_EQ(WhatOf(task.Exception()), "Could not resolve host: backend.test");
}

TEST_F(FakeHttpClientTest, AnUnexpectedRequestFailsAtOnceAndIsListed) {
    fake.EnqueueFor("https://backend.test/a", FakeHttpReply::Empty());
    auto task = fake.SendAsync(HttpRequest("POST", "https://backend.test/b"));
    ASSERT_TRUE(task.IsFaulted());
    // A logic_error marks a gap in the test's script, so it cannot be mistaken for the
    // HttpTransportException of a network failure.
    EXPECT_THROW(task.Result(), std::logic_error);
    EXPECT_NE(WhatOf(task.Exception()).find("unexpected request POST https://backend.test/b"),
              std::string::npos);
    EXPECT_EQ(fake.UnexpectedRequests(), std::vector<std::string>{"POST https://backend.test/b"});
    EXPECT_EQ(fake.Requests().size(), 1u);
    // The reply scripted for another address is not used up, though the unexpected request still
    // counts as recorded.
    EXPECT_EQ(fake.UnusedReplies(), 1u);
}

TEST_F(FakeHttpClientTest, AHeldReplyWaitsUntilTheTestReleasesOrFailsIt) {
    // Holds are matched like replies: this one by address, the next one by order.
    auto released = fake.HoldFor("https://backend.test/a");
    auto failed = fake.Hold();
    auto first = fake.SendAsync(HttpRequest("GET", "https://backend.test/a"));
    auto second = fake.SendAsync(HttpRequest("GET", "https://backend.test/b"));
    // Passing frames alone do not complete a held request.
    loop.StepFrames(5);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(released.IsWaiting());

    released.Release(200, "late");
    EXPECT_EQ(first.Result().Body, "late") << "completed inside Release";
    EXPECT_TRUE(released.IsDone());
    // A hold can answer only once, so a second release after the reply throws.
    EXPECT_THROW(released.Release(200), std::logic_error);

    failed.Fail("Connection reset by peer");
    EXPECT_THROW(second.Result(), HttpTransportException);
}

TEST_F(FakeHttpClientTest, AHoldReleasedBeforeItsRequestRepliesInTheNextFrame) {
    auto hold = fake.Hold();
    // With no request waiting, the release is kept and then behaves like a queued reply: it
    // arrives on the next step, not inside SendAsync.
    hold.Release(201, "early");
    EXPECT_FALSE(hold.IsWaiting());
    auto task = fake.SendAsync(HttpRequest("POST", "https://backend.test/a"));
    EXPECT_FALSE(task.IsCompleted());
    loop.Step();
    EXPECT_EQ(task.Result().StatusCode, 201);
}

TEST_F(FakeHttpClientTest, CancellingEndsAWaitingRequestAtOnce) {
    auto hold = fake.Hold();
    fake.Enqueue(FakeHttpReply::Empty());
    CancellationTokenSource source;
    auto held = fake.SendAsync(HttpRequest("GET", "https://backend.test/a"), source.Token());
    auto scripted = fake.SendAsync(HttpRequest("GET", "https://backend.test/b"), source.Token());

    source.Cancel();
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_TRUE(scripted.IsCanceled());
    EXPECT_TRUE(hold.IsDone());
    // After a cancel, a release does nothing and does not throw, unlike a second release after a
    // reply.
    hold.Release(200);
    loop.Step();
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_TRUE(scripted.IsCanceled());

    // The request below is cancelled before it is sent, so it leaves this reply unused. The count
    // of 1 also shows that the earlier cancelled request had already taken its own reply.
    fake.Enqueue(FakeHttpReply::Empty());
    auto unsent = fake.SendAsync(HttpRequest("GET", "https://backend.test/c"), source.Token());
    EXPECT_TRUE(unsent.IsCanceled());
    EXPECT_EQ(fake.Requests().size(), 2u) << "an already cancelled request is not sent";
    EXPECT_EQ(fake.UnusedReplies(), 1u);
}
