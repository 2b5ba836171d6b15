/*
 * Runs submitted jobs on two threads that share one queue. A job passes from SubmitToWorker
 * through Submit into the queue, and a waiting thread takes the oldest one and runs it. The
 * availability flag is kept apart from the pool: submitting does not look at it, so the caller
 * tests it first, as RunOnWorker does.
 */
#include "engine/async/Worker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

std::atomic<bool> threadsAvailable{true};

class WorkerPool {
public:
    explicit WorkerPool(unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            _threads.emplace_back([this] { Run(); });
        }
    }
    // Threads leave only once the queue is empty, so destruction waits for the jobs already
    // submitted.
    ~WorkerPool() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _signal.notify_all();
        for (auto& thread : _threads) {
            thread.join();
        }
    }
    void Submit(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
        }
        _signal.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _signal.wait(lock, [&] { return _stopping || !_jobs.empty(); });
                // Past the wait, an empty queue can only mean that the pool is stopping.
                if (_jobs.empty()) {
                    return;
                }
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            // Runs outside the lock, so a long job does not block Submit or the other thread. An
            // exception that escaped here would end the process, so a job must catch its own.
            job();
        }
    }
    std::mutex _mutex;
    std::condition_variable _signal;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

WorkerPool& Pool() {
    // Built on first use: no thread starts until a job is submitted.
    static WorkerPool pool(2);
    return pool;
}

} // namespace

void SetWorkerThreadsAvailable(bool available) {
    threadsAvailable = available;
}

namespace detail {
void SubmitToWorker(std::function<void()> job) {
    Pool().Submit(std::move(job));
}
bool WorkerThreadsAvailable() {
    return threadsAvailable;
}
} // namespace detail

} // namespace engine
