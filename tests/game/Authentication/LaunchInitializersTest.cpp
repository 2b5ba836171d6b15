/*
 * Runs the two launch steps, the Firebase dependency check and the Facebook SDK start, against
 * fakes and a frame loop that the tests step by hand. Time moves only when a test steps the loop,
 * so an assertion made before that sees just what a step does synchronously. A failed dependency
 * check ends in an exception, while Facebook trouble is logged and the step still completes.
 */
#include "engine/log/Log.h"
#include "game/Authentication/FacebookInitializer.h"
#include "game/Authentication/FirebaseAppInitializationFailedException.h"
#include "game/Authentication/FirebaseAppProvider.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/game/Authentication/AuthTestSupport.h"

using namespace game;
using authtest::Finish;
using authtest::WhatOf;

namespace {

class LaunchInitializersTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;
    sdk::FakeFirebaseAuth firebase;
    sdk::FakeFacebookSdk facebookSdk;
};

} // namespace

TEST_F(LaunchInitializersTest, TheDependencyCheckPassesOnceAndIsNotRepeated) {
    FirebaseAppProvider provider{firebase};
    Finish(loop, provider.Initialize()).Result();
    // The loop is not stepped after this call, so it can be complete only if the provider
    // remembers the first success and does not suspend.
    auto again = provider.Initialize();
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "returns at once";
    EXPECT_EQ(firebase.Calls(), (std::vector<std::string>{"CheckAndFixDependencies"}));
    EXPECT_EQ(&provider.GetFirebaseApp(), &firebase);
}

TEST_F(LaunchInitializersTest, AFailedDependencyCheckThrowsWithTheStatusNameAndIsTriedAgainNextTime) {
    FirebaseAppProvider provider{firebase};
    firebase.Status = sdk::DependencyStatus::UnavailableMissing;
    auto failed = Finish(loop, provider.Initialize());
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), FirebaseAppInitializationFailedException);
    EXPECT_EQ(WhatOf(failed.Exception()), "Dependencies failed: UnavailableMissing");

    firebase.Status = sdk::DependencyStatus::Available;
    Finish(loop, provider.Initialize()).Result();
    // One entry from the failed attempt and one from this one: a failure is not remembered, so
    // calling Initialize again is a real retry.
    EXPECT_EQ(firebase.Calls().size(), 2u);
}

TEST_F(LaunchInitializersTest, FacebookInitialisationEndsWhenTheSdkReportsBackAndActivatesTheApp) {
    FacebookInitializer initializer{facebookSdk};
    auto task = initializer.Initialize();
    EXPECT_FALSE(task.IsCompleted());
    Finish(loop, task).Result();
    EXPECT_EQ(facebookSdk.InitCount(), 1);
    EXPECT_EQ(facebookSdk.ActivateAppCount(), 1);
}

TEST_F(LaunchInitializersTest, AFacebookSdkThatThrowsIsLoggedAndTheLaunchGoesOnAtOnce) {
    engine::ScopedLogCapture capture;
    facebookSdk.Mode = sdk::FakeFacebookSdk::InitMode::Throw;
    FacebookInitializer initializer{facebookSdk};
    auto task = initializer.Initialize();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "Facebook SDK failed to start"));
}

TEST_F(LaunchInitializersTest, ASilentFacebookSdkHoldsTheLaunchFifteenSecondsAtMost) {
    engine::ScopedLogCapture capture;
    facebookSdk.Mode = sdk::FakeFacebookSdk::InitMode::Never;
    FacebookInitializer initializer{facebookSdk};
    auto task = initializer.Initialize();
    loop.StepSeconds(14.9);
    EXPECT_FALSE(task.IsCompleted());
    // 14.9 s plus 0.2 s makes 15.1 s, just past the 15 s limit that the warning names. After a
    // timeout the app is not activated.
    loop.StepSeconds(0.2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "did not finish initialising within 15 s"));
    EXPECT_EQ(facebookSdk.ActivateAppCount(), 0);
}
