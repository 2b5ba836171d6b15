#include "game/UI/Helpers/PercentageViewSmoothEffect.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "scene/UiFrameTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using game::PercentageViewSmoothEffect;

namespace {

// The smoothed progress bar of the scene templates, at 1 unit per second, in frames of 0.05 s.
class PercentageViewSmoothEffectTest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.05f;

    PercentageViewSmoothEffectTest() {
        scene::RegisterUiFrameTemplates(scene.Templates());
        engine::scene::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        engine::scene::GameObject& bar = scene.Instantiate(scene::SmoothedProgressBarTemplateName, &canvas);
        effect = bar.GetComponent<PercentageViewSmoothEffect>();
        slider = bar.GetComponent<engine::ui::Slider>();
        slider->ValueChanged().Subscribe([this](engine::ui::Slider*, const float& value) {
            writes.emplace_back(static_cast<int>(loop.FrameCount() - startFrame), value);
        });
        loop.Step(Dt);
    }

    // Calls `action` now (frame 0 of the writes), then steps `frames` frames.
    template <class F> void Run(F action, int frames) {
        startFrame = loop.FrameCount();
        action();
        loop.StepFrames(frames, Dt);
    }

    std::vector<float> ValuesFrom(int frame) const {
        std::vector<float> values;
        for (const auto& [at, value] : writes) {
            if (at >= frame) {
                values.push_back(value);
            }
        }
        return values;
    }

    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};
    PercentageViewSmoothEffect* effect = nullptr;
    engine::ui::Slider* slider = nullptr;
    std::int64_t startFrame = 0;
    std::vector<std::pair<int, float>> writes; // (frames after the call, value)
};

} // namespace

void ExpectWrites(const std::vector<std::pair<int, float>>& actual,
                  const std::vector<std::pair<int, float>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].first, expected[i].first);
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-5f);
    }
}

// Each ease counts the frame it starts in: 0.8 -> 1 takes 0.2 s of eased time (frames 0 to 3); the bar
// then holds full for 0.2 s after the ease has ended (frames 4 to 8), empties and eases to 0.3 over
// 0.3 s (frames 8 to 13).
TEST_F(PercentageViewSmoothEffectTest, AWrappingBarFillsHoldsEmptiesThenEasesToTheLowerValue) {
    effect->SetWrapValue(true);
    effect->SetPercentageNonSmooth(0.8f);
    writes.clear();
    Run([&] { effect->SetPercentage(0.3f, false); }, 30);
    ExpectWrites(writes, {{0, 0.85f},
                          {1, 0.9f},
                          {2, 0.95f},
                          {3, 1.0f},
                          {8, 0.0f},
                          {8, 0.05f},
                          {9, 0.1f},
                          {10, 0.15f},
                          {11, 0.2f},
                          {12, 0.25f},
                          {13, 0.3f}});
    EXPECT_NEAR(effect->GetCurrentValue(), 0.3f, 1e-5f);
}

TEST_F(PercentageViewSmoothEffectTest, WithoutWrappingTheBarEasesDown) {
    effect->SetPercentageNonSmooth(0.8f);
    writes.clear();
    Run([&] { effect->SetPercentage(0.3f, false); }, 30);
    ASSERT_EQ(writes.size(), 10u);
    EXPECT_NEAR(writes.front().second, 0.75f, 1e-5f);
    EXPECT_EQ(writes.back().first, 9);
    EXPECT_NEAR(writes.back().second, 0.3f, 1e-5f);
}

TEST_F(PercentageViewSmoothEffectTest, AForcedWrapLevelsUpEvenTowardAHigherValue) {
    effect->SetWrapValue(true);
    effect->SetPercentageNonSmooth(0.2f);
    writes.clear();
    Run([&] { effect->SetPercentage(0.5f, true); }, 60);
    const std::vector<float> values = ValuesFrom(0);
    EXPECT_NE(std::find(values.begin(), values.end(), 1.0f), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), 0.0f), values.end());
    EXPECT_NEAR(effect->GetCurrentValue(), 0.5f, 1e-5f);
}

// An older wrap must not go on (hold, empty, ease to its value) once a newer request came: the bar ends
// on the newer value, continuing from where it was.
TEST_F(PercentageViewSmoothEffectTest, ANewerRequestSupersedesAnOlderWrapsContinuation) {
    struct Case {
        const char* name;
        int framesBeforeNewer; // into the older wrap: 1 is during its fill, 5 during its hold
        bool smoothAsync;
        float newer;
    };
    const Case cases[] = {
        {"SetPercentage during the fill", 1, false, 0.97f},
        {"SetPercentageSmoothAsync during the hold", 5, true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effect->SetWrapValue(true);
        effect->SetPercentageNonSmooth(0.8f);
        Run([&] { effect->SetPercentage(0.3f, false); }, c.framesBeforeNewer);
        const float from = effect->GetCurrentValue();
        writes.clear();
        Run(
            [&] {
                if (c.smoothAsync) {
                    effect->SetPercentageSmoothAsync(c.newer).Forget();
                } else {
                    effect->SetWrapValue(false);
                    effect->SetPercentage(c.newer, false);
                }
            },
            40);
        ASSERT_FALSE(writes.empty());
        EXPECT_NEAR(writes.front().second, from + (c.newer > from ? Dt : -Dt), 1e-5f)
            << "the newer ease starts from where the bar was";
        EXPECT_NEAR(effect->GetCurrentValue(), c.newer, 1e-5f);
        const std::vector<float> values = ValuesFrom(0);
        EXPECT_EQ(std::find(values.begin(), values.end(), 0.0f), values.end())
            << "the older wrap emptied the bar";
    }
}
