/*
 * Runs the game's full set of bindings and checks that the tutorial controller is already
 * listening when player data arrives, and that the tutorial services resolve.
 */
#include "game/Tutorial/TutorialController.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/Tutorial/TutorialTooltipLocationProvider.h"
#include "game/Tutorial/TutorialTooltipViewProvider.h"
#include "game/UserData/InitDataProvider.h"
#include "tests/game/support/GameBindingsTest.h"

namespace {

class TutorialBindingsTest : public testsupport::GameBindingsTest {};

TEST_F(TutorialBindingsTest, TheControllerListensToPlayerDataFromTheStartAndTheServicesAreSingle) {
    Run();
    auto* provider = container.Resolve<game::InitDataProvider>();
    auto data = std::make_shared<game::InitData>();
    data->TutorialStatusData = std::make_shared<game::TutorialStatusData>();
    data->TutorialStatusData->TutorialLastCompletedSteps = {{"chat", 1}};
    // Raised by hand, so no request is needed. It must come before the controller is first
    // resolved; otherwise a controller created on demand would pass too.
    provider->InitDataFetchedEvent().Raise(provider, game::InitDataFetchedArgs(data));

    // Created when the container ran, before anything asked for it: it heard the fetch.
    auto* controller = container.Resolve<game::TutorialController>();
    EXPECT_EQ(controller->TutorialLastCompletedSteps(), (std::map<std::string, int>{{"chat", 1}}));
    // A completed step in the fetched data is remembered but does not start a tutorial.
    EXPECT_FALSE(controller->IsInTutorial());
    // Resolving twice must give the same pointer, which a binding that makes a new object per
    // request would fail.
    EXPECT_EQ(container.Resolve<game::TutorialTooltipLocationProvider>(),
              container.Resolve<game::TutorialTooltipLocationProvider>());
    EXPECT_NE(container.Resolve<game::TutorialTooltipViewProvider>(), nullptr);
    EXPECT_NE(container.Resolve<game::TutorialEventsListener>(), nullptr);
}

} // namespace
