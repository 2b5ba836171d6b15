/*
 * Checks when the desktop ad service reports back: from a later step of the frame loop, not from
 * inside the call that asked. One journal plays all three listener roles, so results of
 * initializing, loading and showing land in a single ordered list. The tests step the loop by hand
 * and look at that list between steps.
 */
#include "sdk/ads/DesktopRewardedAdService.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes down every callback as a line.
class Journal final : public sdk::IAdInitializationListener,
                      public sdk::IAdLoadListener,
                      public sdk::IAdShowListener {
public:
    void OnInitializationComplete() override { Lines.push_back("initialized"); }
    // The error kind and message are dropped here and in the other failure callbacks, so a line
    // tells that something failed but not why.
    void OnInitializationFailed(sdk::AdErrorKind, const std::string&) override { Lines.push_back("failed"); }
    void OnAdLoaded(const std::string& unit) override { Lines.push_back("loaded " + unit); }
    void OnAdFailedToLoad(const std::string& unit, sdk::AdErrorKind, const std::string&) override {
        Lines.push_back("load failed " + unit);
    }
    void OnShowStart(const std::string& unit) override { Lines.push_back("start " + unit); }
    void OnShowClick(const std::string& unit) override { Lines.push_back("click " + unit); }
    void OnShowComplete(const std::string& unit, sdk::AdShowCompletionState state) override {
        Lines.push_back("complete " + unit + " " + sdk::ToText(state));
    }
    void OnShowFailure(const std::string& unit, sdk::AdErrorKind, const std::string&) override {
        Lines.push_back("show failed " + unit);
    }
    std::vector<std::string> Lines;
};

TEST(DesktopRewardedAdServiceTest, LoadsAtOnceAndReportsAShownAdWatchedAfterAShortWait) {
    engine::FrameLoop loop;
    Journal journal;
    sdk::DesktopRewardedAdService ads;
    EXPECT_TRUE(ads.IsSupported());
    ads.Initialize("game-1", true, journal);
    ads.Load("Rewarded_Android", journal);
    EXPECT_TRUE(journal.Lines.empty()) << "never from inside the call";
    EXPECT_FALSE(ads.IsInitialized());
    // One step delivers both waiting callbacks in the order of the calls, and the service counts
    // as initialized from that same step.
    loop.Step();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(journal.Lines, (std::vector<std::string>{"initialized", "loaded Rewarded_Android"}));

    journal.Lines.clear();
    ads.Show("Rewarded_Android", journal);
    loop.Step();
    EXPECT_EQ(journal.Lines, std::vector<std::string>{"start Rewarded_Android"});
    // Brackets the end of the ad. This step stops 0.1 seconds short of ShowSeconds, so "start" is
    // still the only line; the next 0.2 seconds go 0.1 past it and bring the completion.
    loop.StepSeconds(sdk::DesktopRewardedAdService::ShowSeconds - 0.1);
    EXPECT_EQ(journal.Lines.size(), 1u);
    loop.StepSeconds(0.2);
    EXPECT_EQ(journal.Lines.back(), "complete Rewarded_Android Completed");
}

TEST(DesktopRewardedAdServiceTest, CallbacksStillDueWhenTheServiceGoesAreDropped) {
    engine::FrameLoop loop;
    Journal journal;
    auto ads = std::make_unique<sdk::DesktopRewardedAdService>();
    ads->Load("Rewarded_Android", journal);
    ads->Show("Rewarded_Android", journal);
    // No step has run yet, so both requests are still pending. The journal and the loop outlive
    // the service, so an empty list after five seconds means that the callbacks were really
    // dropped.
    ads.reset();
    loop.StepSeconds(5);
    EXPECT_TRUE(journal.Lines.empty());
}

} // namespace
