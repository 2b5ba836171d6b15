/*
 * Exercises three ways for a coroutine to receive values later: a channel that other code writes
 * to, a stream whose producer runs as the consumer pulls, and a function run on a worker thread.
 * Channel writes and stream pulls wake the waiting side directly, while timeouts, frame waits and
 * worker results need the frame loop to be stepped. Failures and cancellation are kept in the task
 * and thrown when its result is taken.
 */
#include "engine/async/AsyncStream.h"
#include "engine/async/Channel.h"
#include "engine/async/Delay.h"
#include "engine/async/Worker.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {
class AsyncPrimitivesTest : public ::testing::Test {
protected:
    FrameLoop loop;
};
} // namespace

TEST_F(AsyncPrimitivesTest, ChannelReadWaitsForAWriteAndKeepsItemsInOrder) {
    Channel<std::string> channel;
    auto read = channel.ReadAsync();
    EXPECT_FALSE(read.IsCompleted());
    // The first write completes the waiting read; the second finds no reader and is queued for the
    // next one. No step is needed for either.
    channel.TryWrite("a");
    channel.TryWrite("b");
    EXPECT_EQ(read.Result(), "a");
    EXPECT_EQ(channel.ReadAsync().Result(), "b");
    // A channel allows one pending read. The second is refused with a logic_error while the first
    // still waits.
    EXPECT_THROW(
        {
            auto first = channel.ReadAsync();
            auto second = channel.ReadAsync();
            second.Result();
        },
        std::logic_error);
}

TEST_F(AsyncPrimitivesTest, ATimedOutReadTakesNothing) {
    Channel<int> channel;
    auto read = channel.ReadAsync(1.0);
    // The 1.1 s go just past the read's limit of 1 s.
    loop.StepSeconds(1.1);
    ASSERT_TRUE(read.IsFaulted());
    EXPECT_THROW(read.Result(), TimeoutException);
    channel.TryWrite(7);
    EXPECT_EQ(channel.ReadAsync(1.0).Result(), 7) << "the item went to the next read, not the abandoned one";
}

TEST_F(AsyncPrimitivesTest, CompletingAChannelEndsThePendingRead) {
    Channel<int> channel;
    auto read = channel.ReadAsync();
    // Nothing is queued, so the waiting read can no longer be served and fails. Later writes are
    // refused by returning false, not by throwing.
    channel.Complete();
    EXPECT_THROW(read.Result(), ChannelClosedException);
    EXPECT_FALSE(channel.TryWrite(1));
}

TEST_F(AsyncPrimitivesTest, StreamRunsNothingBeforeTheFirstPull) {
    std::vector<std::string> trace;
    AsyncStream<int> stream([&](AsyncStreamWriter<int> writer, CancellationToken token) -> Task<void> {
        trace.push_back("produce start");
        for (int i = 1; i <= 3; ++i) {
            co_await writer.YieldAsync(i);
            co_await NextFrame(token);
        }
        trace.push_back("produce end");
    });
    auto enumerator = stream.GetAsyncEnumerator();
    EXPECT_TRUE(trace.empty());
    std::vector<int> items;
    auto consume = StartTask([&]() -> Task<void> {
        while (co_await enumerator.MoveNextAsync()) {
            items.push_back(enumerator.Current());
        }
    });
    // Starting the consumer already pulls once and runs the producer to its first item, without a
    // step. The second pull then stops at NextFrame, so item 2 comes in the first frame, item 3 in
    // the second, and the producer ends in the third. Five steps leave room to spare.
    EXPECT_EQ(items, (std::vector<int>{1}));
    loop.StepFrames(5);
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(consume.IsCompleted());
    EXPECT_EQ(trace.back(), "produce end");
}

TEST_F(AsyncPrimitivesTest, DisposingAStreamStopsItsProducer) {
    bool producerStopped = false;
    AsyncStream<int> stream([&](AsyncStreamWriter<int> writer, CancellationToken) -> Task<void> {
        try {
            // The loop has no end of its own; the exception thrown out of YieldAsync is what stops
            // it.
            for (int i = 0;; ++i) {
                co_await writer.YieldAsync(i);
            }
        } catch (const OperationCanceledException&) {
            producerStopped = true;
            // Rethrown so that the producer ends as cancelled. DisposeAsync still completes
            // successfully, so whoever disposes the stream does not see this exception.
            throw;
        }
    });
    auto enumerator = stream.GetAsyncEnumerator();
    // One pull is needed first: without it the producer would not have started and there would be
    // nothing to stop.
    EXPECT_TRUE(enumerator.MoveNextAsync().Result());
    EXPECT_TRUE(enumerator.DisposeAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(producerStopped);
}

TEST_F(AsyncPrimitivesTest, StreamProducerFailuresReachTheConsumer) {
    AsyncStream<int> stream([](AsyncStreamWriter<int> writer, CancellationToken) -> Task<void> {
        co_await writer.YieldAsync(1);
        throw std::runtime_error("producer failed");
    });
    auto enumerator = stream.GetAsyncEnumerator();
    EXPECT_TRUE(enumerator.MoveNextAsync().Result());
    // The item yielded before the failure was delivered normally; the exception belongs to the
    // pull that follows it.
    auto next = enumerator.MoveNextAsync();
    EXPECT_THROW(next.Result(), std::runtime_error);
}

TEST_F(AsyncPrimitivesTest, StreamConsumerCancellationReachesTheProducer) {
    CancellationTokenSource source;
    AsyncStream<int> stream([](AsyncStreamWriter<int> writer, CancellationToken token) -> Task<void> {
        co_await Delay(100, token);
        co_await writer.YieldAsync(1);
    });
    auto enumerator = stream.GetAsyncEnumerator(source.Token());
    // This pull starts the producer, which then waits in its 100 s delay. The token given to the
    // enumerator is the one the producer receives, so Cancel ends that delay without a step.
    auto next = enumerator.MoveNextAsync();
    source.Cancel();
    EXPECT_THROW(next.Result(), OperationCanceledException);
}

TEST_F(AsyncPrimitivesTest, RunOnWorkerResumesOnTheLoopThread) {
    const auto mainThread = std::this_thread::get_id();
    // Written on the worker and read by the test after the task has completed, so the two threads
    // do not touch it at the same time.
    std::thread::id workerThread;
    std::thread::id resumedOn;
    auto task = StartTask([&]() -> Task<int> {
        int v = co_await RunOnWorker([&] {
            workerThread = std::this_thread::get_id();
            return 21;
        });
        resumedOn = std::this_thread::get_id();
        co_return v * 2;
    });
    // The worker finishes at an unknown moment, so the loop sleeps until something is posted. The
    // step then resumes the coroutine on this thread, where 21 is doubled to 42.
    while (!task.IsCompleted()) {
        loop.WaitForPostedWork(10);
        loop.Step();
    }
    EXPECT_EQ(task.Result(), 42);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(resumedOn, mainThread);

    // An exception on the worker does not end that thread's process: it travels back with the
    // posted result and is thrown again by Result.
    auto failing = RunOnWorker([]() -> int { throw std::runtime_error("worker failed"); });
    while (!failing.IsCompleted()) {
        loop.WaitForPostedWork(10);
        loop.Step();
    }
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(AsyncPrimitivesTest, RunOnWorkerRunsInPlaceWithoutThreads) {
    SetWorkerThreadsAvailable(false);
    auto task = RunOnWorker([] { return std::this_thread::get_id(); });
    // Switched back before the assertions, because a failing ASSERT_TRUE leaves the test at once
    // and later tests would then run without workers.
    SetWorkerThreadsAvailable(true);
    // Complete without a step: the function ran inside the RunOnWorker call.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), std::this_thread::get_id());
}
