/*
 * Checks that the services behind a companion's outfits and animations are bound, and that the
 * outfit service exists early enough to hear the first player-data fetch. The fixture scripts an
 * empty shop catalogue and runs the container; the first test then signs in and performs the fetch
 * itself.
 */
#include "game/DebugTools/DebugAnimationServices.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"
#include "game/NpcVisual/Expressions/NpcGenericAnimationInfoProvider.h"
#include "game/UserData/InitDataProvider.h"
#include "tests/game/support/BackendTokens.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

namespace {

using engine::net::FakeHttpReply;

class CompanionLooksBindingsTest : public testsupport::GameBindingsTest {
protected:
    CompanionLooksBindingsTest() {
        // Scripted before Run because the catalogue is requested as soon as the container starts.
        http.EnqueueFor("https://backend.test/get-shop-catalogue",
                        FakeHttpReply::Status(200, R"({"Items":[]})"));
        Run();
    }
};

TEST_F(CompanionLooksBindingsTest, TheOutfitServicesAreMadeEagerlyAndHandleTheFirstFetch) {
    auth.SignIn("user-1", testsupport::UnsignedIdTokenFor("user-1"));
    http.EnqueueFor("https://backend.test/get-remote-configs-v3", FakeHttpReply::Status(200, "{}"));
    http.EnqueueFor("https://backend.test/get-user-init-data-v10",
                    FakeHttpReply::Status(200, R"({"NpcData":{"Collection":{},"SelectedNpcId":null}})"));
    // The customization service is deliberately not resolved until the fetch is over. Resolving it
    // earlier could create it at that point and hide a missing eager binding.
    engine::Task<void> fetch = container.Resolve<game::InitDataProvider>()->Initialize();
    // The limit of 10 makes a fetch that never completes fail the test instead of hanging it.
    ASSERT_TRUE(loop.StepUntil([&] { return fetch.IsCompleted(); }, 10));
    EXPECT_TRUE(container.Resolve<game::NpcCustomizationServices>()->IsInitialized())
        << "subscribed before the fetch, so made when the container ran";
}

TEST_F(CompanionLooksBindingsTest, TheEmotionsReadTheScenesPresetsAndTheDebugTrigger) {
    // Pointer equality shows that the container passes on the scene's own provider and does not
    // build a second one.
    EXPECT_EQ(container.Resolve<game::NpcAnimationPresetProvider>(),
              sceneReferences.npcAnimationPresetProvider);
    EXPECT_NE(container.Resolve<game::NpcGenericAnimationInfoProvider>(), nullptr);
    EXPECT_NE(container.Resolve<game::DebugAnimationServices>(), nullptr);
}

} // namespace
