/*
 * Drives one Animator in half-second frames and checks how triggers, timed states and parameters
 * change what it reports. The fixture gives the animator a controller parsed from the JSON table
 * below and takes one step before a test body begins. Tests then set a trigger or parameter, step
 * the loop, and read the state name back, since a trigger is held by the setter and used up by the
 * following step. The last test needs no scene: it hands malformed JSON straight to the parser.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace engine;
using namespace engine::animation;
using namespace engine::scene;

namespace {

// The three triggers get their duration in three ways: laughing states 2.5 s itself, headNod
// leaves it out and takes its clip's 1 s, and cure has neither, so it lasts 0 s. A state needs no
// clip: breathing and cure have none.
constexpr const char* companion = R"({
  "name": "Companion", "defaultState": "breathing",
  "clips": [{"name": "laughing", "length": 2.5}, {"name": "headNod", "length": 1.0}],
  "triggers": [{"trigger": "laughing", "state": "laughing", "duration": 2.5},
               {"trigger": "headNod", "state": "headNod"},
               {"trigger": "cure", "state": "cure"}]
})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        animator.SetController(AnimatorController::FromJson(companion));
        loop.Step(); // past Start
    }

    // Frames of 0.5 s until the animator is back in its default state.
    int FramesUntilDefault(int limit = 20) {
        // The count includes the step that reaches breathing. A state that does not end within the
        // limit gives -1, which fails the caller's comparison instead of looping on.
        for (int frames = 1; frames <= limit; ++frames) {
            loop.Step(0.5f);
            if (animator.IsInState("breathing")) {
                return frames;
            }
        }
        return -1;
    }

    // The order matters: scene is built from loop, and animator refers to a component inside
    // scene. Destruction runs in reverse, so the loop outlives the scene.
    FrameLoop loop;
    Scene scene{loop};
    Animator& animator = scene.CreateObject("Model").AddComponent<Animator>();
};

TEST_F(AnimatorTest, ATriggerLeadsToItsStateForItsDuration) {
    struct Case {
        const char* Trigger;
        const char* State;
        int FramesInState; // frames of 0.5 s after the entering frame
    };
    const Case cases[] = {
        {"laughing", "laughing", 5}, // 2.5 s
        {"headNod", "headNod", 2},   // the clip's length, 1 s
        {"cure", "cure", 1},         // no clip: 0 s, back in the next frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Trigger);
        ASSERT_EQ(animator.GetCurrentStateName(), "breathing");
        animator.SetTrigger(c.Trigger);
        EXPECT_TRUE(animator.IsTriggerSet(c.Trigger));
        loop.Step(0.5f);
        EXPECT_EQ(animator.GetCurrentStateName(), c.State);
        EXPECT_FALSE(animator.IsTriggerSet(c.Trigger)); // used up
        // The entering frame's own 0.5 s does not count, so 2.5 s take five more steps and 1 s
        // takes two. Ending in breathing also gives the next case its starting state.
        EXPECT_EQ(FramesUntilDefault(), c.FramesInState);
    }
}

TEST_F(AnimatorTest, ANewTriggerInterruptsAndUnknownTriggersWait) {
    animator.SetTrigger("wave"); // not in the table
    animator.SetTrigger("laughing");
    loop.Step(0.5f);
    EXPECT_EQ(animator.GetCurrentStateName(), "laughing");
    // An unknown trigger stays set and does not block the known one set after it.
    EXPECT_TRUE(animator.IsTriggerSet("wave"));
    loop.Step(0.5f);
    animator.SetTrigger("headNod");
    loop.Step(0.5f);
    EXPECT_EQ(animator.GetCurrentStateName(), "headNod");
    // headNod cut laughing short, and its own 1 s is counted from its entry: two steps, whatever
    // laughing had left.
    EXPECT_EQ(FramesUntilDefault(), 2);

    animator.SetTrigger("laughing");
    animator.ResetTrigger("laughing");
    loop.Step(0.5f);
    EXPECT_EQ(animator.GetCurrentStateName(), "breathing");
}

TEST_F(AnimatorTest, ReportsClipLengthsByName) {
    EXPECT_FLOAT_EQ(animator.GetClipLength("laughing"), 2.5f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("headNod"), 1.0f);
    EXPECT_EQ(animator.GetClipLength("isBreathing"), 0.0f);
    EXPECT_EQ(animator.GetController()->GetClips().size(), 2u);

    Animator& bare = scene.CreateObject("Bare").AddComponent<Animator>();
    EXPECT_EQ(bare.GetClipLength("laughing"), 0.0f);
    EXPECT_EQ(bare.GetCurrentStateName(), "");
}

TEST_F(AnimatorTest, DisablingResetsUnlessItKeepsItsState) {
    animator.SetBool("happyIdle", true);
    animator.SetFloat("speed", 1.5f);
    animator.SetInteger("level", 3);
    animator.SetTrigger("laughing");
    loop.Step(0.5f);

    animator.SetKeepStateOnDisable(true);
    animator.SetEnabled(false);
    // These 5 s are twice the length of laughing, so the state would have ended if time had passed
    // for it.
    loop.StepFrames(10, 0.5f); // a disabled animator does not advance
    animator.SetEnabled(true);
    EXPECT_EQ(animator.GetCurrentStateName(), "laughing");
    EXPECT_TRUE(animator.GetBool("happyIdle"));
    EXPECT_EQ(animator.GetFloat("speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("level"), 3);

    animator.SetKeepStateOnDisable(false);
    // Deactivating the object counts as disabling the animator, and here it clears both the state
    // and the parameters.
    animator.GetGameObject().SetActive(false);
    animator.GetGameObject().SetActive(true);
    EXPECT_EQ(animator.GetCurrentStateName(), "breathing");
    EXPECT_FALSE(animator.GetBool("happyIdle"));
    EXPECT_EQ(animator.GetInteger("level"), 0);

    animator.SetBool("sadIdle", true);
    animator.SetTrigger("laughing");
    loop.Step(0.5f);
    animator.Rebind();
    EXPECT_EQ(animator.GetCurrentStateName(), "breathing");
    EXPECT_FALSE(animator.GetBool("sadIdle"));
}

TEST(AnimatorControllerTest, RefusesMalformedContent) {
    // The cases are cut-off JSON, no default state, a negative clip length, a negative duration
    // and a trigger entry without its name. The last three do name a default state, so its absence
    // cannot be what makes them throw.
    const char* cases[] = {
        "{",
        R"({"clips": []})",
        R"({"defaultState": "idle", "clips": [{"name": "a", "length": -1}]})",
        R"({"defaultState": "idle", "triggers": [{"trigger": "t", "state": "s", "duration": -0.5}]})",
        R"({"defaultState": "idle", "triggers": [{"state": "s"}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AnimatorController::FromJson(text), std::invalid_argument);
    }
}

} // namespace
