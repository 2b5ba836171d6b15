/*
 * Checks the chat's two status bars: the happiness gradient, and the friendship slider with its
 * level-up animation and reward badge. The happiness tests build a bar of their own with plain
 * colours, so the gradient keys can be compared exactly. The friendship tests use the bar from the
 * chat's template and move it by adding experience points or claiming rewards, then step the frame
 * loop and read the widgets. Between them, a table test checks the fill calculation with no scene
 * at all.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Slider.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/UI/AiNpcChat/AiNpcChatHappinessView.h"
#include "game/UI/AiNpcChat/AiNpcChatRelationshipLevelProgressView.h"
#include "tests/game/UI/AiNpcChat/ChatViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

using game::AiNpcChatHappinessView;
using game::AiNpcChatRelationshipLevelProgressView;

namespace {

// Each colour uses one channel only, so a key holding the wrong colour, or a blend of two, can't
// pass for the right one.
const glm::vec3 Low{1, 0, 0};
const glm::vec3 Mid{0, 1, 0};
const glm::vec3 High{0, 0, 1};

// A happiness bar of its own (red, green, blue) in the chat's container.
class HappinessBarTest : public chatviewtest::ChatViewTest {
protected:
    // Injection comes last, once the view has been added and given its gradient and colours.
    HappinessBarTest() {
        engine::scene::GameObject& object = scene.CreateObject("Happiness");
        object.AddComponent<engine::ui::RectTransform>();
        gradient = &object.AddComponent<engine::ui::GradientEffect>();
        view = &object.AddComponent<AiNpcChatHappinessView>();
        view->SetGradient(gradient);
        view->SetColors(Low, Mid, High);
        container.InjectGameObject(object);
    }

    // Plain pointers to components that belong to the scene object; the fixture doesn't delete
    // them.
    engine::ui::GradientEffect* gradient = nullptr;
    AiNpcChatHappinessView* view = nullptr;
};

TEST_F(HappinessBarTest, TheGradientsEdgeSitsAtTheLevelsPlaceBetweenTheTwoColoursOfItsHalf) {
    struct Case {
        int level;
        glm::vec3 second; // the colour up to the level's place
        float secondAt;
        glm::vec3 first; // the colour of the rest
        float firstAt;
        int painted;
    };
    // The level is clamped to 0..100 and its place is measured within its half; the two keys stand
    // 0.1 to either side, clamped to 0..1. Level 25 is half-way through the lower half, giving 0.4
    // and 0.6. Level 49 is at 0.98, giving 0.88 and 1.08, cut to 1. Level 50 already counts as the
    // start of the upper half, so its keys are 0 and 0.1.
    const Case cases[] = {
        {25, Mid, 0.4f, Low, 0.6f, 25},  {75, High, 0.4f, Mid, 0.6f, 75},   {50, High, 0.0f, Mid, 0.1f, 50},
        {49, Mid, 0.88f, Low, 1.0f, 49}, {130, High, 0.9f, Mid, 1.0f, 100}, {-5, Mid, 0.0f, Low, 0.1f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        view->SetHappinessLevel(c.level);
        EXPECT_EQ(view->LastKnownHappinessLevel(), c.painted);
        const auto& colors = gradient->GetGradient().GetColorKeys();
        ASSERT_EQ(colors.size(), 2u);
        EXPECT_EQ(colors[0].Color, c.second);
        EXPECT_NEAR(colors[0].Time, c.secondAt, 1e-5);
        EXPECT_EQ(colors[1].Color, c.first);
        EXPECT_NEAR(colors[1].Time, c.firstAt, 1e-5);
        const auto& alphas = gradient->GetGradient().GetAlphaKeys();
        ASSERT_EQ(alphas.size(), 2u);
        EXPECT_EQ(alphas[0].Alpha, 1);
        EXPECT_EQ(alphas[1].Alpha, 1);
    }
}

TEST_F(HappinessBarTest, TheFirstPaintDrawsEvenALevelOfZero) {
    // "Nothing painted yet" is an empty optional and not 0, so a first report of 0 still differs
    // from the last known level and gets drawn.
    EXPECT_EQ(view->LastKnownHappinessLevel(), std::nullopt);
    view->SetHappinessLevel(0);
    EXPECT_EQ(view->LastKnownHappinessLevel(), 0);
    const auto& colors = gradient->GetGradient().GetColorKeys();
    ASSERT_EQ(colors.size(), 2u) << "painted, not taken for the level last painted";
    EXPECT_EQ(colors[0].Color, Mid);
    EXPECT_EQ(colors[1].Color, Low);
    EXPECT_NEAR(colors[1].Time, 0.1f, 1e-5);
}

TEST_F(HappinessBarTest, AReportAnimatesThroughEveryLevelAndANewerOneRestartsFromTheLevelReached) {
    constexpr float Dt = 0.025f; // one level per frame for a rise of 20 over 0.5 s
    view->SetHappinessLevel(40);
    Loop.Step(Dt);
    std::vector<int> painted;
    view->AnimateToHappinessLevel(60);
    for (int frame = 0; frame < 30; ++frame) {
        // The level is read before the frame is stepped, yet the first reading is 41: the call to
        // animate already makes the first step. That puts 60 at index 19, and the remaining ten
        // readings stay there.
        painted.push_back(*view->LastKnownHappinessLevel());
        Loop.Step(Dt);
    }
    std::vector<int> distinct;
    for (int level : painted) {
        // Only neighbouring repeats are folded, so a held level counts once, while a step
        // backwards or a skipped level would still break the comparison.
        if (distinct.empty() || distinct.back() != level) {
            distinct.push_back(level);
        }
    }
    std::vector<int> expected;
    for (int level = 41; level <= 60; ++level) {
        expected.push_back(level);
    }
    EXPECT_EQ(distinct, expected);
    EXPECT_EQ(painted.back(), 60);
    EXPECT_EQ(std::find(painted.begin(), painted.end(), 60) - painted.begin(), 19) << "reached after 0.5 s";

    view->AnimateToHappinessLevel(80);
    // Ten frames of 0.025 s are 0.25 s of the 0.5 s run.
    Loop.StepFrames(10, Dt); // about half-way
    const int reached = *view->LastKnownHappinessLevel();
    EXPECT_GT(reached, 60);
    EXPECT_LT(reached, 80);
    view->AnimateToHappinessLevel(20);
    Loop.Step(Dt);
    EXPECT_LT(*view->LastKnownHappinessLevel(), reached) << "from the level reached, not from 80";
    // Going from about 71 to 20 in 20 frames is some 2.5 levels a frame, so the call and one frame
    // take off about 5, well inside the margin of 10. A restart from 80 would be at about 74,
    // still above the level reached.
    EXPECT_GT(*view->LastKnownHappinessLevel(), reached - 10);
    Loop.StepSeconds(0.6, Dt);
    EXPECT_EQ(view->LastKnownHappinessLevel(), 20);
}

TEST(RelationshipFillTest, TheFillIsTheShareOfTheLevelsSpanInSinglePrecision) {
    const game::NpcPlayerRelationshipLevelsPointsDefinitions levels;
    struct Case {
        const char* name;
        int xp;
        int level;
        float fill;
    };
    // The fill is the points gained within the level divided by the level's span: for 8 XP, (8 -
    // 5) / (11 - 5) = 0.5. In the last case 2070457051 + 414091520 is greater than INT_MAX, so the
    // span can't be found by subtracting two 32-bit thresholds; the expected value divides by the
    // level's own term.
    const Case cases[] = {
        {"level 0, nothing yet", 0, 0, 0.0f},
        {"level 0, 4 of 5", 4, 0, 0.8f},
        {"8 XP in level 1 (5 to 11)", 8, 1, 0.5f},
        {"at the boundary of level 2", 11, 2, 0.0f},
        {"level 100 begins", 2070457051, 100, 0.0f},
        // term 101 is 414,091,520; Needed(101) would be beyond the 32-bit range
        {"the most XP", INT_MAX, 100, static_cast<float>(INT_MAX - 2070457051LL) / 414091520.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is checked first because a fill means something only for the level the points
        // fall in.
        ASSERT_EQ(levels.GetLevelForPoints(c.xp), c.level);
        EXPECT_FLOAT_EQ(AiNpcChatRelationshipLevelProgressView::Fill(levels, c.xp, c.level), c.fill);
    }
}

// The chat's own bars, from its template.
class ChatStatusBarsTest : public chatviewtest::ChatViewTest {
protected:
    void SetUp() override {
        OpenReturningChat();
        Loop.Step(0.05f);
    }

    float Progress() const {
        return ui.Get("AiNpcChatView/Friendship/Bar/Progress").GetComponent<engine::ui::Slider>()->GetValue();
    }
    engine::animation::Animator& Animator() const {
        return *ui.Get("AiNpcChatView/Friendship").GetComponent<engine::animation::Animator>();
    }
    bool BadgeShown() const { return ui.Get("AiNpcChatView/Friendship/RewardsBadge").IsActiveSelf(); }
};

TEST_F(ChatStatusBarsTest, ALevelUpWhileShownPlaysTheAnimationOnceAndWrapsTheBar) {
    const int xp = Relationship.ExperiencePoints();
    const int level = Relationship.RelationshipLevel();
    EXPECT_FLOAT_EQ(Progress(), AiNpcChatRelationshipLevelProgressView::Fill(LevelsInfo, xp, level))
        << "the fill at once when shown";
    EXPECT_FALSE(Animator().IsTriggerSet(AiNpcChatRelationshipLevelProgressView::LevelUpTrigger));

    const int toNext = LevelsInfo.GetNeededRelationshipPointsForLevel(level + 1) - xp;
    // One point past the threshold puts the bar just above empty in the new level, so it has to
    // run to full, drop and settle at a small value.
    Relationship.AddExperiencePoints(this, toNext + 1);
    EXPECT_TRUE(Animator().IsTriggerSet(AiNpcChatRelationshipLevelProgressView::LevelUpTrigger));
    // Clearing the trigger by hand lets the last check tell a second level-up from this one.
    Animator().ResetTrigger(AiNpcChatRelationshipLevelProgressView::LevelUpTrigger);
    // The waits follow the bar in order: nearly full, fallen below half, then within 1e-4 of the
    // new fill. Each has a limit in loop seconds, so a bar that stands still can't hang the test.
    StepUntil([this] { return Progress() > 0.99f; }, 2.0);
    StepUntil([this] { return Progress() < 0.5f; }, 2.0);
    const float expected =
        AiNpcChatRelationshipLevelProgressView::Fill(LevelsInfo, Relationship.ExperiencePoints(), level + 1);
    EXPECT_TRUE(StepUntil([&] { return std::abs(Progress() - expected) < 1e-4f; }, 3.0))
        << "ran to full, started again and eased to the new level's fill";

    Relationship.AddExperiencePoints(this, 1);
    EXPECT_FALSE(Animator().IsTriggerSet(AiNpcChatRelationshipLevelProgressView::LevelUpTrigger))
        << "no level-up within a level";
}

TEST_F(ChatStatusBarsTest, TheBadgeShowsWhileALevelRewardCanBeClaimed) {
    const int level = Relationship.RelationshipLevel();
    // One reward belongs to each level, so the claimed count is brought up to the current level to
    // leave nothing open.
    while (NpcData.GetNpcDataById(testsupport::NpcA).GetRewardsClaimed() < level) {
        NpcData.AddNpcRewardsClaimed(testsupport::NpcA);
    }
    // The claim is announced after the count has been raised, so a badge refreshed by it works
    // from the new count.
    Claims.LevelRewardClaimed();
    EXPECT_FALSE(BadgeShown()) << "every open reward claimed";

    const int toNext =
        LevelsInfo.GetNeededRelationshipPointsForLevel(level + 1) - Relationship.ExperiencePoints();
    // Exactly the missing points are added, with none to spare: reaching a threshold already
    // counts as the new level, as 11 XP is level 2 in the table above.
    Relationship.AddExperiencePoints(this, toNext);
    EXPECT_TRUE(BadgeShown()) << "the new level's reward waits";
    NpcData.AddNpcRewardsClaimed(testsupport::NpcA);
    Claims.LevelRewardClaimed();
    EXPECT_FALSE(BadgeShown());
}

} // namespace
