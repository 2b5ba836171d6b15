/*
 * Checks that coroutines started by a scene end when it unloads, and that what they waited for can
 * still complete later without reaching deleted objects. A load builds Waiter, whose OnInjected
 * starts four tasks, and the next loop step starts Pulse, which adds a fifth. The HTTP reply is
 * held back by the server's gate and the worker job by a promise, so the tests decide when these
 * finish. The delays and the polled wait depend on the frame loop.
 */
#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/async/Worker.h"
#include "engine/di/Container.h"
#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/scene/Scene.h"
#include "tests/engine/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::di;

namespace {

// What the scene's tasks report to the test, which outlives every scene.
struct Outside {
    net::CurlHttpClient* Http = nullptr;
    std::string Url;
    std::shared_future<void> WorkerRelease;
    bool Ready = false;
    int Resumed = 0;
    int Unwound = 0;
    // Index order matters to the tests: a load adds HTTP, delay, wait and worker job, then the
    // component's beat. The first load fills 0 to 4 and a reload 5 to 9.
    std::vector<Task<void>> Started;
    // What the service's HTTP call and worker job wait for, kept to see the late completions arrive.
    Task<net::HttpResponse> Reply;
    Task<std::string> Parse;
};

// A service of the scene that writes its members after each wait, as the game's services do.
class Waiter {
public:
    explicit Waiter(Outside& outside) : _outside(outside) {}

    void OnInjected() {
        _outside.Started.push_back(Http());
        _outside.Started.push_back(Pause());
        _outside.Started.push_back(Until());
        _outside.Started.push_back(Work());
    }

private:
    struct Unwinding {
        Outside& outside;
        // Runs when the coroutine's frame unwinds, on cancellation as on a normal return, so it
        // counts tasks that have ended.
        ~Unwinding() { ++outside.Unwound; }
    };
    void Resumed(std::string value) {
        _last = std::move(value); // a write into the service: it must still exist
        ++_outside.Resumed;
    }
    Task<void> Http() {
        Unwinding unwinding{_outside};
        net::HttpRequest request("GET", _outside.Url);
        _outside.Reply = _outside.Http->SendAsync(std::move(request));
        // The awaited task is kept in Outside, not in this coroutine, so the reply can be observed
        // after the coroutine has been cancelled.
        net::HttpResponse response = co_await _outside.Reply;
        Resumed(response.Body);
    }
    Task<void> Pause() {
        Unwinding unwinding{_outside};
        co_await Delay(5);
        Resumed("delay");
    }
    Task<void> Until() {
        Unwinding unwinding{_outside};
        std::function<bool()> ready = [this] {
            return _outside.Ready;
        };
        co_await WaitUntil(std::move(ready));
        Resumed("wait");
    }
    Task<void> Work() {
        Unwinding unwinding{_outside};
        // The job takes its own copy of the future and nothing of the service, since it may still
        // be blocked on its thread after the service is gone.
        auto job = [release = _outside.WorkerRelease] {
            release.wait();
            return std::string("parsed");
        };
        _outside.Parse = RunOnWorker(std::move(job));
        std::string parsed = co_await _outside.Parse;
        Resumed(parsed);
    }

    Outside& _outside;
    std::string _last;
};

// A component of the scene that waits from its Start.
class Pulse : public scene::Component {
public:
    explicit Pulse(Outside& outside) : _outside(outside) {}
    void Start() override { _outside.Started.push_back(Beat()); }

private:
    Task<void> Beat() {
        co_await Delay(2);
        _beats = 1;
        ++_outside.Resumed;
    }
    Outside& _outside;
    int _beats = 0;
};

class SceneTasksTest : public ::testing::Test {
protected:
    SceneTasksTest() {
        outside.Http = &http;
        outside.Url = server.Url("/hold");
        outside.WorkerRelease = workerRelease.get_future().share();
    }
    ~SceneTasksTest() override {
        // Both holds are released before the members are destroyed, so no request or worker job is
        // left blocked on them. A second set_value would throw, hence the flag.
        server.OpenGate();
        if (!released) {
            workerRelease.set_value();
        }
    }

    void LoadScene() {
        runner.Load([this](scene::Scene& s, SceneContext& context) {
            s.CreateObject("pulse").AddComponent<Pulse>(outside);
            struct Services : IInstaller {
                Outside* outside;
                void InstallBindings(Container& container) override {
                    // The factory copies the pointer and so doesn't depend on the installer's
                    // lifetime. NonLazy is what starts the tasks, as nothing here resolves Waiter.
                    container.Bind<Waiter>()
                        .FromFactory(
                            [outside = outside](Injector&) { return std::make_unique<Waiter>(*outside); })
                        .NonLazy();
                }
            };
            // A local struct cannot capture, so the pointer is set here; installers run after this
            // callback returns, in time for InstallBindings.
            context.AddInstaller<Services>().outside = &outside;
        });
    }

    FrameLoop loop;
    net::test::LoopbackServer server;
    net::CurlHttpClient http;
    std::promise<void> workerRelease;
    bool released = false;
    Outside outside;
    scene::Scene scene{loop};
    SceneRunner runner{scene};
};

} // namespace

TEST_F(SceneTasksTest, UnloadingEndsEveryTaskOfTheSceneWhileItsServicesExistAndDropsLateCompletions) {
    LoadScene();
    loop.Step(); // the component starts
    ASSERT_TRUE(server.WaitForRequests(1, 10.0));
    ASSERT_EQ(outside.Started.size(), 5u);
    EXPECT_GE(loop.Waiters().Count(), 3u);

    ScopedLogCapture capture;
    runner.Unload();
    for (const Task<void>& task : outside.Started) {
        EXPECT_TRUE(task.IsCanceled());
    }
    // Pulse's task has no Unwinding, so the count is 4 although five tasks were started.
    EXPECT_EQ(outside.Unwound, 4) << "every service task unwound through its own code";
    EXPECT_EQ(loop.Waiters().Count(), 0u) << "no delay or wait is left on the frame loop";

    // The completions come after the scene has gone: the reply, the worker's result, the time, the state.
    server.OpenGate();
    workerRelease.set_value();
    released = true;
    outside.Ready = true;
    loop.StepSeconds(6);
    // The reply and the worker's result finish in their own time and reach the loop as posted
    // work, which a step has to run.
    while (!outside.Reply.IsCompleted() || !outside.Parse.IsCompleted()) {
        ASSERT_TRUE(loop.WaitForPostedWork(10.0)) << "a late completion did not arrive";
        loop.Step();
    }
    EXPECT_TRUE(outside.Reply.IsCompletedSuccessfully());
    EXPECT_EQ(outside.Parse.Result(), "parsed");
    loop.Step();
    EXPECT_EQ(outside.Resumed, 0) << "nothing resumed into the deleted services";
    EXPECT_EQ(capture->Count(LogLevel::Error) + capture->Count(LogLevel::Exception), 0u);
}

TEST_F(SceneTasksTest, AReloadedSceneRunsItsOwnTasksAndEndsThemAtTheNextUnload) {
    LoadScene();
    loop.Step();
    ASSERT_TRUE(server.WaitForRequests(1, 10.0));
    runner.Reload();
    loop.Step();
    ASSERT_TRUE(server.WaitForRequests(2, 10.0));
    ASSERT_EQ(outside.Started.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(outside.Started[i].IsCanceled());
    }

    outside.Ready = true;
    // Pause, Until and Beat of the second load finish, giving 3. HTTP and the worker job are still
    // held, so they are pending when Unload ends them.
    loop.StepSeconds(6);
    EXPECT_EQ(outside.Resumed, 3) << "the new scene's delays and wait ran";
    runner.Unload();
    EXPECT_TRUE(outside.Started[5].IsCanceled()) << "its HTTP call ended with the scene";
    EXPECT_TRUE(outside.Started[8].IsCanceled()) << "its worker job too";
}

TEST_F(SceneTasksTest, QuittingWithWaitsPendingEndsThemThroughTheFrameLoop) {
    auto quitting = std::make_unique<FrameLoop>();
    bool unwound = false;
    // The flag is a parameter because it is copied into the coroutine's frame; a capture would
    // live in the temporary lambda, which is gone once the full expression ends.
    auto pending = [](bool* flag) -> Task<void> {
        struct Unwinding {
            bool* flag;
            ~Unwinding() { *flag = true; }
        } unwinding{flag};
        std::function<bool()> never = [] {
            return false;
        };
        co_await WaitUntil(std::move(never));
    }(&unwound);
    quitting->Step();
    // Destroying the loop has to cancel the wait, since its predicate never becomes true.
    quitting.reset();
    EXPECT_TRUE(unwound);
    EXPECT_TRUE(pending.IsCanceled());
}
