/*
 * Steps a FrameLoop by hand and checks what tweens write through their setters, the order in which
 * their callbacks run and what their handles report. A tween is made by the manager, configured by
 * chained calls on the returned handle, and then advanced by loop.Step until it completes, is
 * killed or loses its manager. The fixture's FloatTo tweens share one value, so tests that run
 * several in turn set it again first. Step sizes and durations are picked so that the expected
 * values can be worked out by hand.
 */
#include "engine/tween/TweenManager.h"

#include "engine/async/CancellationToken.h"
#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    FrameLoop loop;
    // Built from the loop, so it has to be declared after it; members are destroyed in reverse
    // order, which takes the manager down while the loop still exists.
    TweenManager tweens{loop};
    float value = 0;
    int writes = 0;
    int getterCalls = 0;

    // The target is a tag for finding tweens again, as in Kill by target; what is read and written
    // is the fixture's value, whatever the target.
    Tween FloatTo(float end, float duration, const void* target = nullptr) {
        return tweens.To(
            [this] {
                // Counting the reads lets a test check when the start value is taken.
                ++getterCalls;
                return value;
            },
            [this](float v) {
                value = v;
                // Counting the writes tells a tween that has stopped from one that keeps writing
                // the same value.
                ++writes;
            },
            end, duration, target);
    }
};

} // namespace

TEST_F(TweenTest, UnevenFramesEndExactlyOnTheEndValueAndCarryTheRestIntoTheNextLoop) {
    std::vector<std::string> events;
    FloatTo(10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnStepComplete([&] { events.push_back("step " + std::to_string(value)); })
        .OnComplete([&] { events.push_back("complete"); });

    // Linear from 0 to 10 in 1 s, so each 0.3 s adds 3.
    for (float expected : {3.0f, 6.0f, 9.0f}) {
        loop.Step(0.3f);
        EXPECT_NEAR(value, expected, 1e-4f);
    }
    loop.Step(0.3f); // 1.2 s: the first loop ends at 1 s, 0.2 s runs into the second
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    ASSERT_EQ(events.size(), 1u);
    loop.Step(0.5f);
    loop.Step(0.6f); // 2.3 s: past the end
    // The second loop has had 0.2 + 0.5 + 0.6 = 1.3 s by now; the surplus is dropped and the value
    // is exactly the end, not close to it.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events.back(), "complete");
    // Two steps and one completion: the last loop reports its step too, before OnComplete runs.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, EveryEaseCompletesOnExactlyTheEndValue) {
    // Counts through the enum by number, which relies on its values running on from 0 and
    // InOutBounce being the last.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // In float arithmetic start + (end - start) need not give the end back, so fractions like
        // these show whether the end value itself is written.
        value = 0.1f;
        FloatTo(0.7f, 1).SetEase(static_cast<Ease>(e));
        for (float dt : {0.07f, 0.5f, 0.13f, 0.3f}) { // sums to 1 s
            loop.Step(dt);
        }
        EXPECT_EQ(value, 0.7f) << "ease " << e;
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(1, 1);
    loop.Step(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float at125;
        float at250;
        float end;
    };
    // The columns are the value after 1.25 s and 2.5 s of 1 s loops from 0 to 1, and the final
    // value. At 1.25 s Restart is at 0.25 again, Yoyo is on its way back at 1 - 0.25 = 0.75, and
    // Incremental has added the finished loop, 1 + 0.25.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f, 0.5f, 1.0f},
        {LoopType::Yoyo, 3, 0.75f, 0.5f, 1.0f},
        {LoopType::Yoyo, 4, 0.75f, 0.5f, 0.0f}, // an even count ends back at the start
        {LoopType::Incremental, 3, 1.25f, 2.5f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The tween takes its start from here, and the case before left its own end value behind.
        value = 0;
        FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        loop.StepFrames(5, 0.25f);
        EXPECT_NEAR(value, c.at125, 1e-5f);
        loop.StepFrames(5, 0.25f);
        EXPECT_NEAR(value, c.at250, 1e-5f);
        // Brings the total to 5 s, past the end of the longest case with its four loops.
        loop.StepFrames(10, 0.25f);
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(tweens.Count(), 0u);
    }
}

TEST_F(TweenTest, YoyoMirrorsTheEasedTime) {
    FloatTo(1, 1).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    loop.StepFrames(5, 0.25f); // 0.25 s into the backward loop: the forward value at 0.75 s
    // OutQuad at 0.75 is 1 - 0.25 * 0.25 = 0.9375. Easing the backward loop's own time and then
    // turning the value round would give 1 - 0.4375 = 0.5625 instead.
    EXPECT_FLOAT_EQ(value, 0.9375f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    int steps = 0;
    auto tween =
        FloatTo(1, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] { completed = true; });
    loop.StepFrames(100, 0.1f);
    // 100 frames of 0.1 s are 10 s, which hold twenty loops of 0.5 s.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(tween.CompletedLoops(), 20);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, DelayComesFirstAndTheStartValueIsReadWhenItEnds) {
    auto tween = FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    loop.Step(0.3f);
    // 0.3 s is still inside the 0.5 s delay, during which neither the getter nor the setter is
    // called.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(getterCalls, 0);
    value = 5; // changed during the delay: the tween starts from here
    loop.Step(0.3f);
    // 0.6 s less the delay leaves 0.1 s of the tween: 5 + (10 - 5) * 0.1 = 5.5.
    EXPECT_NEAR(value, 5.5f, 1e-4f);
    // Elapsed counts from the end of the delay.
    EXPECT_NEAR(tween.Elapsed(), 0.1, 1e-6);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsWithTheNextFrameLikeADelay) {
    Tween tween;
    Task<void> delay;
    loop.AddHook(FramePhase::Input, [&] {
        // Makes both in the middle of the second frame. The frame count keeps the hook from making
        // them again once the tween has ended and its handle is inactive.
        if (!tween.IsActive() && loop.FrameCount() == 2) {
            tween = FloatTo(1, 0.5f);
            delay = Delay(0.5);
        }
    });
    loop.StepFrames(2, 0.1f);
    // The frame that made the tween does not advance it, although its update comes after the input
    // phase.
    EXPECT_EQ(writes, 0);
    int frames = 0;
    // The frame limit ends the test with a failure instead of a hang if the delay never completes.
    while (!delay.IsCompleted() && frames < 20) {
        loop.Step(0.1f);
        ++frames;
    }
    // 0.5 s at 0.1 s a frame is five frames, not counting the one that made them; the tween has
    // ended by the same frame as the delay.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillStopsWritesAndRunsOnlyOnKill) {
    std::vector<std::string> events;
    auto tween = FloatTo(1, 1).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
        events.push_back("kill");
    });
    loop.Step(0.25f);
    const float before = value;
    const int writesBefore = writes;
    tween.Kill();
    loop.StepFrames(10, 0.25f);
    EXPECT_EQ(value, before);
    EXPECT_EQ(writes, writesBefore);
    // An ordinary kill leaves the value where it was and skips OnComplete.
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(); // a dead handle does nothing
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, KillWithCompleteWritesTheEndFirst) {
    std::vector<std::string> events;
    auto tween = FloatTo(4, 1)
                     .SetDelay(1)
                     .OnComplete([&] { events.push_back("complete " + std::to_string(value)); })
                     .OnKill([&] { events.push_back("kill"); });
    // Completing skips the delay as well as the whole duration.
    tween.Kill(true); // before it even started
    EXPECT_EQ(value, 4.0f);
    // The text holds the value as OnComplete saw it, so the end value was written before the
    // callback ran, and OnKill came last.
    EXPECT_EQ(events, (std::vector<std::string>{"complete 4.000000", "kill"}));
}

TEST_F(TweenTest, KillByTargetKillsOnlyThatTargetsTweens) {
    // a and b serve only as addresses to tag tweens with; their values are never used.
    int a = 0;
    int b = 0;
    float other = 0;
    int kills = 0;
    FloatTo(1, 1, &a).OnKill([&] { ++kills; });
    tweens.To([&] { return 0.0f; }, [](float) {}, 1, 1, &a).OnKill([&] { ++kills; });
    tweens.To([&] { return other; }, [&](float v) { other = v; }, 1, 1, &b);
    loop.Step(0.25f);
    EXPECT_TRUE(tweens.IsTweening(&a));
    // Kill returns how many tweens it killed, here the two tagged with a.
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(tweens.IsTweening(&a));
    // A null target does not mean all tweens: the one tagged with b is still running and is not
    // counted.
    EXPECT_EQ(tweens.Kill(nullptr), 0);
    const int writesBefore = writes;
    loop.StepFrames(4, 0.25f);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillTweensOfTheirOwnTarget) {
    int target = 0;
    int kills = 0;
    auto first = FloatTo(1, 0.5f, &target).SetLoops(-1).OnKill([&] { ++kills; });
    // Set through the handle after the tween is made. The callback kills the very tween that is
    // calling it, while the manager is in the middle of its pass.
    first.OnStepComplete([&] { tweens.Kill(&target); });
    tweens.To([] { return 0.0f; }, [](float) {}, 1, 5, &target).OnKill([&] { ++kills; });
    // The first loop ends at 0.5 s and triggers the kill. The second tween lasts 5 s, so within
    // this 1 s it can only have gone through that kill.
    loop.StepFrames(10, 0.1f);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, PausePlayRewindRestartGoto) {
    auto tween = FloatTo(1, 1).SetEase(Ease::Linear);
    loop.StepFrames(2, 0.25f);
    tween.Pause();
    // A full second, enough to finish the tween if pausing did not hold it at 0.5.
    loop.StepFrames(4, 0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-6f);
    EXPECT_TRUE(tween.IsPaused());
    tween.Play();
    loop.Step(0.25f);
    EXPECT_NEAR(value, 0.75f, 1e-6f);

    // Rewind writes the start value at once, without waiting for a frame, and leaves the tween
    // paused, so the next step changes nothing.
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    loop.Step(0.25f);
    EXPECT_EQ(value, 0.0f);

    // Goto also writes at once, and does not set a paused tween going.
    tween.Goto(0.6f);
    EXPECT_NEAR(value, 0.6f, 1e-6f);
    EXPECT_FALSE(tween.IsPlaying());

    // Restart differs from Rewind in that the tween plays on from the start.
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    loop.Step(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-6f);

    tween.Goto(1.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive()); // reaching the end completed it
}

TEST_F(TweenTest, AnEndlessYoyoKeptAliveIsRewoundToItsStartAndPaused) {
    glm::vec3 scale(1);
    auto pulse = tweens.To([&] { return scale; }, [&](glm::vec3 s) { scale = s; }, glm::vec3(0.7f), 1, &scale)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetAutoKill(false);
    // 1.3 s is 0.3 s into the backward loop, so the scale lies between 0.7 and 1.
    loop.StepFrames(13, 0.1f);
    EXPECT_LT(scale.x, 1.0f);
    pulse.Rewind();
    // Rewinding goes back to the start of the first loop, not to 0.7, where the current backward
    // loop began.
    EXPECT_EQ(scale, glm::vec3(1));
    loop.StepFrames(5, 0.1f);
    EXPECT_EQ(scale, glm::vec3(1));
    pulse.Play();
    loop.Step(0.1f);
    EXPECT_LT(scale.x, 1.0f);
}

TEST_F(TweenTest, AKeptTweenStaysCompleteAndCanBeRestarted) {
    int completions = 0;
    auto tween = FloatTo(1, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    // Reaches the end of the 0.5 s. Without auto-kill the handle stays active, and a wait begun
    // now is complete from the start.
    loop.StepFrames(5, 0.1f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.WaitForCompletion().IsCompleted());
    // Play on a tween that is already at its end does not run it again; that takes Restart.
    tween.Play();
    loop.Step(0.1f);
    EXPECT_EQ(value, 1.0f);
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    // Taken after the restart, so it waits for the second run and not for the one that has
    // finished.
    auto done = tween.WaitForCompletion();
    loop.StepFrames(5, 0.1f);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    // One completion for each run; the Play in between added none.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RelativeAndFrom) {
    value = 2;
    // Relative makes the end an offset from the start value: 2 + 3 = 5.
    FloatTo(3, 1).SetRelative();
    loop.Step(1);
    EXPECT_EQ(value, 5.0f);

    value = 1;
    // From turns the tween round: it starts at the given 0 and ends at the value it found, 1.
    auto popIn = FloatTo(0, 0.4f).From().SetEase(Ease::OutBack);
    EXPECT_EQ(value, 0.0f); // written at once
    // Half the duration, where OutBack is at about 1.088.
    loop.Step(0.2f);
    EXPECT_GT(value, 1.0f); // overshoots on the way
    loop.Step(0.2f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(popIn.IsActive());

    value = 1;
    // With true the given number is an offset from the current value: the tween starts at 1 + 2 =
    // 3 and ends at 1.
    FloatTo(2, 1).From(true);
    EXPECT_EQ(value, 3.0f);
    loop.Step(1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroUnscaledOnesGoOn) {
    float unscaled = 0;
    FloatTo(1, 1).SetEase(Ease::Linear);
    tweens.To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    loop.Time().SetTimeScale(0);
    loop.StepFrames(2, 0.25f);
    // At time scale 0 the scaled tween does not even write its start value.
    EXPECT_EQ(writes, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-6f);
    loop.Time().SetTimeScale(2);
    loop.Step(0.25f);
    // 0.25 s at time scale 2 is 0.5 s for the scaled tween and still 0.25 s for the other.
    EXPECT_NEAR(value, 0.5f, 1e-6f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-6f);
    // Pausing the application is stronger than time scale 0: it holds unscaled tweens as well.
    loop.SetApplicationPaused(true);
    loop.Step(0.25f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-6f);
}

TEST_F(TweenTest, WaitForCompletionResumesAfterTheCallbacks) {
    std::vector<std::string> events;
    auto tween = FloatTo(1, 0.5f).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
        events.push_back("kill");
    });
    auto waiter = StartTask([&]() -> Task<void> {
        co_await tween.WaitForCompletion();
        events.push_back("resumed at " + std::to_string(loop.FrameCount()) + " with " +
                         std::to_string(value));
    });
    loop.StepFrames(4, 0.1f);
    EXPECT_TRUE(events.empty());
    // The fifth frame reaches 0.5 s. The waiting task resumes within that same frame, after
    // OnComplete and OnKill.
    loop.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill", "resumed at 5 with 1.000000"}));
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
}

TEST_F(TweenTest, WaitForCompletionEndsWhenTheTweenIsKilled) {
    auto tween = FloatTo(1, 1);
    auto done = tween.WaitForCompletion();
    loop.Step(0.1f);
    tween.Kill();
    // A kill ends the wait as a success, so code after the wait cannot tell from the task whether
    // the tween completed or was killed.
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_TRUE(tween.WaitForCompletion().IsCompletedSuccessfully()); // dead handle
    EXPECT_TRUE(Tween().WaitForCompletion().IsCompletedSuccessfully());
}

TEST_F(TweenTest, CancellingTheWaitKillsTheTween) {
    bool killed = false;
    CancellationTokenSource source;
    auto tween = FloatTo(1, 1).OnKill([&] { killed = true; });
    auto done = tween.WaitForCompletion(source.Token());
    loop.Step(0.5f);
    // Takes effect inside the call: the task is cancelled and the tween killed before another
    // frame runs.
    source.Cancel();
    EXPECT_TRUE(done.IsCanceled());
    EXPECT_TRUE(killed);
    const int writesBefore = writes;
    loop.Step(0.5f);
    EXPECT_EQ(writes, writesBefore);

    // A wait that is not cancelled ends normally and leaves the token alone.
    CancellationTokenSource unused;
    // The handle is a temporary and is gone after this line; the manager keeps the tween running
    // without it.
    auto other = FloatTo(2, 0.5f).WaitForCompletion(unused.Token());
    loop.Step(0.5f);
    EXPECT_TRUE(other.IsCompletedSuccessfully());
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
    auto euler = [](float yDegrees) {
        return glm::angleAxis(glm::radians(yDegrees), glm::vec3(0, 1, 0));
    };
    // From 350 to 10 degrees is 20 degrees through 0, or 340 the other way through 180.
    glm::quat rotation = euler(350);
    float farthestFromZero = 0;
    tweens
        .RotateTo([&] { return rotation; },
                  [&](glm::quat q) {
                      rotation = q;
                      farthestFromZero = std::max(farthestFromZero, glm::degrees(glm::angle(q)));
                  },
                  glm::vec3(0, 10, 0), 1)
        .SetEase(Ease::Linear);
    loop.StepFrames(5, 0.1f);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 0.0f, 0.01f); // half way: through 0
    loop.StepFrames(5, 0.1f);
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(rotation, euler(10))), 1.0f, 1e-6f);
    EXPECT_LT(farthestFromZero, 10.01f); // never went round through 180
}

TEST_F(TweenTest, EndlessRelativeSpinKeepsItsSpeedAndPrecision) {
    glm::quat rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    // A turn of 360 degrees ends on the orientation it began with, so blending between start and
    // end orientations would show no movement; the angle itself has to advance.
    auto spinner = tweens
                       .RotateBy([&] { return rotation; }, [&](glm::quat q) { rotation = q; },
                                 glm::vec3(0, 0, 360), 1, &rotation)
                       .SetLoops(-1, LoopType::Incremental)
                       .SetEase(Ease::Linear);
    auto zDegrees = [&] {
        // For a rotation about z alone, z and w are the sine and cosine of half the angle. Adding
        // 720 keeps the argument of fmod positive, so the result falls between 0 and 360.
        float angle = glm::degrees(2 * std::atan2(rotation.z, rotation.w));
        return std::fmod(angle + 720.0f, 360.0f);
    };
    loop.Step(0.25f);
    // 30 at the start plus a quarter turn of 90.
    EXPECT_NEAR(zDegrees(), 120.0f, 1e-3f);
    loop.StepFrames(9, 0.25f); // 2.5 s
    // 2.5 turns are 900 degrees, and 30 + 900 = 930, which is 210 after two full turns.
    EXPECT_NEAR(zDegrees(), 210.0f, 1e-3f);
    // 3600 s are whole turns, so the angle must come out the same. At 1.25 s a frame is longer
    // than a loop, so one step has to get through more than a loop.
    loop.StepFrames(2880, 1.25f); // one more hour
    EXPECT_NEAR(zDegrees(), 210.0f, 1e-2f);
    // 2.5 s + 3600 s = 3602.5 s, of which 3602 loops are finished.
    EXPECT_EQ(spinner.CompletedLoops(), 3602);
    // A length that drifted from 1 over thousands of steps would no longer be a pure rotation.
    EXPECT_NEAR(glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, ColourTweensInterpolateEveryChannel) {
    glm::vec4 colour(1, 0, 0, 1);
    tweens.To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0, 0, 1, 0), 1)
        .SetEase(Ease::Linear);
    loop.Step(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-6f);
    loop.Step(0.5f);
    EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
}

TEST_F(TweenTest, AThrowingSetterKillsOnlyItsTweenAndIsLogged) {
    ScopedLogCapture capture;
    bool killed = false;
    tweens.To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1).OnKill([&] {
        killed = true;
    });
    FloatTo(1, 1);
    // The exception must not leave Step, and the tween made after the throwing one must still be
    // advanced.
    loop.Step(0.5f);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "setter broke"));
    loop.Step(0.5f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstFrame) {
    int completions = 0;
    FloatTo(3, 0).OnComplete([&] { ++completions; });
    // With no duration there is no fraction of time to compute; the tween goes straight to its end
    // and completes once.
    loop.Step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, BadLoopCountsThrow) {
    // -1 is the one negative count with a meaning, endless. Endless loops of zero length are
    // refused too, since any number of them would fit into a single frame.
    EXPECT_THROW(FloatTo(1, 1).SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(FloatTo(1, 0).SetLoops(-1), std::invalid_argument);
}

TEST_F(TweenTest, AFollowUpMadeInOnCompleteStartsNextFrame) {
    float second = 0;
    FloatTo(1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        tweens.To([&] { return second; }, [&](float v) { second = v; }, 1, 0.5f).SetEase(Ease::Linear);
    });
    // The fifth frame completes the first tween, and the one made in its callback is not advanced
    // in that same pass.
    loop.StepFrames(5, 0.1f);
    EXPECT_EQ(second, 0.0f);
    loop.Step(0.1f);
    // One frame of 0.1 s out of 0.5 s.
    EXPECT_NEAR(second, 0.2f, 1e-6f);
}

TEST_F(TweenTest, CapturesReleasedWithADeadTweenMayUseTheManager) {
    // Something a killed tween's setter kept alive, whose destructor kills and starts tweens.
    struct Owner {
        explicit Owner(TweenManager& manager) : tweens(manager) {}
        TweenManager& tweens;
        int key = 0;
        // Runs when the manager lets go of the last setter holding the Owner, so both calls enter
        // the manager while it is releasing a tween.
        ~Owner() {
            tweens.Kill(&key);
            tweens.To([] { return 0.0f; }, [](float) {}, 1, 1);
        }
    };
    auto owner = std::make_shared<Owner>(tweens);
    auto tween = tweens.To([] { return 0.0f; }, [owner](float) {}, 1, 1);
    tweens.To([] { return 0.0f; }, [](float) {}, 1, 1, &owner->key);
    // From here on the copy captured by the first tween's setter is all that keeps the Owner
    // alive.
    owner.reset();
    tween.Kill();
    loop.Step(0.1f); // the dead tween is released at the end of this pass
    // Releasing the setter destroyed the Owner, which killed the tween tagged with its key and
    // started a new one; that new one is what remains.
    EXPECT_EQ(tweens.Count(), 1u);
}

TEST(TweenManagerTest, DestroyingTheManagerDropsTweensSilently) {
    FrameLoop loop;
    bool called = false;
    Tween tween;
    Task<void> done;
    {
        // The inner scope ends the manager's life before the loop's, with a tween and a wait still
        // open.
        TweenManager tweens(loop);
        EXPECT_EQ(&TweenManager::Current(), &tweens);
        tween = tweens.To([] { return 0.0f; }, [&](float) { called = true; }, 1, 1).OnKill([&] {
            called = true;
        });
        done = tween.WaitForCompletion();
    }
    EXPECT_EQ(TweenManager::TryCurrent(), nullptr);
    EXPECT_FALSE(tween.IsActive());
    // The loop goes on without the manager and must not call into it any more.
    loop.StepFrames(3);
    EXPECT_FALSE(called);
    // The wait is neither completed nor cancelled, so a task waiting on it would not resume.
    EXPECT_FALSE(done.IsCompleted());
}
