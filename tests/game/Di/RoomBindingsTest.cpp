/*
 * Checks the bindings behind the player's room: scenery, decoration choices, saved decoration
 * locations and the services that edit them. The fixture signs in and runs the container, then the
 * test registers the catalogue and fetches the player's data through scripted replies. Both
 * providers that listen for these events are resolved only afterwards, so their contents prove
 * that they were created at the start.
 */
#include "engine/net/FakeHttpClient.h"
#include "game/UI/Decorations/DecorationEditController.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "game/UserData/InitDataProvider.h"
#include "game/WorldVisuals/Decorations/DecorationChoicesProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationServices.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gmock/gmock.h>

using engine::net::FakeHttpReply;
using ::testing::ElementsAre;

namespace {

class RoomBindingsTest : public testsupport::GameBindingsTest {
protected:
    RoomBindingsTest() {
        // The shop reply and the sign-in both come before Run, so that services created eagerly
        // find them in place.
        http.EnqueueFor("https://backend.test/get-shop-catalogue",
                        FakeHttpReply::Status(200, R"({"Items":[]})"));
        auth.SignIn("user-1", "token-1");
        Run();
    }

    // The catalogue's launch task, which reads the repository's baked catalogue on a worker thread.
    void RegisterCatalogue() {
        auto* catalogue = container.Resolve<game::UnlockableLoader>();
        engine::Task<void> launch = catalogue->Initialize();
        // The parse finishes off this thread, so each pass waits for posted work and then steps
        // the loop to run it. The limit of 200 passes makes a stuck launch fail at the assertion
        // below instead of looping forever.
        for (int i = 0; i < 200 && !launch.IsCompleted(); ++i) {
            loop.WaitForPostedWork(5.0);
            loop.Step();
        }
        // A fatal assertion leaves only this helper; the calling test goes on and its later checks
        // run as well.
        ASSERT_TRUE(launch.IsCompletedSuccessfully());
    }
};

TEST_F(RoomBindingsTest, TheRoomsServicesAreSharedAndTheEagerOnesHearTheCatalogueAndThePlayersData) {
    EXPECT_NE(container.Resolve<game::SceneryLoader>(), nullptr);
    EXPECT_EQ(container.Resolve<game::SceneryLoader>(), container.Resolve<game::SceneryLoader>());
    EXPECT_NE(container.Resolve<game::DecorationEditController>(), nullptr);
    EXPECT_NE(container.Resolve<game::DecorationLocationProvider>(), nullptr);

    RegisterCatalogue();
    http.EnqueueFor("https://backend.test/get-remote-configs-v3", FakeHttpReply::Status(200, "{}"));
    // One saved decoration, in old_slot with the colour color_rose, is all that the location data
    // provider is given to find.
    http.EnqueueFor("https://backend.test/get-user-init-data-v10",
                    FakeHttpReply::Status(200, R"({"DecorationData":{"Decorations":{"old_slot":
                        {"DecorationObjectId":"chair_armchair","DecorationColorId":"color_rose"}}}})"));
    engine::Task<void> fetch = container.Resolve<game::InitDataProvider>()->Initialize();
    testsupport::StepUntilDone(loop, fetch);
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());

    // Both were made when the container ran: resolved only now, they heard what came before.
    auto* choices = container.Resolve<game::DecorationChoicesProvider>();
    // ElementsAre checks both content and order. The armchair saved in old_slot isn't listed:
    // being placed in a slot doesn't make it a choice.
    EXPECT_THAT(choices->GetDecorationCategoryChoices(game::DecorationCategory::Chair),
                ElementsAre("chair_wooden", "chair_stool"))
        << "the chairs owned by default, in catalogue order";
    auto* data = container.Resolve<game::DecorationLocationDataProvider>();
    EXPECT_TRUE(data->IsDecorationDataLoaded());
    EXPECT_EQ(data->GetAllLocationData().at("old_slot").DecorationColorId, "color_rose");

    auto* services = container.Resolve<game::DecorationLocationServices>();
    // The player has no data for no_slot and the colour passed is empty. The object chair_stool is
    // kept and the colour is filled in as color_white, so the result is complete.
    EXPECT_EQ(services->MakeDecorationLocationDataSafe("no_slot", {"chair_stool", ""}),
              (game::DecorationLocationData{"chair_stool", "color_white"}));
}

} // namespace
