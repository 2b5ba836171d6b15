/*
 * Loads the repository's companion content into a full scene with its dependency container and
 * checks that the parts fit together. The constructor starts a local AI server, points the
 * settings at it, builds the scene and begins recording catalogue records. Launch() then runs the
 * startup tasks on the frame loop until they end, which is when the catalogue, the traits and the
 * room's companion become available. Tests therefore call Launch() before they look at content,
 * except where they check the state before it.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/async/Combinators.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/text/Guid.h"
#include "engine/tween/TweenManager.h"
#include "game/Ads/AdsInitializer.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/NpcSelection/NpcSpawnProvider.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"
#include "game/UnlockableSystem/UnlockableDisplayableItemProvider.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "scene/Companions/CompanionSceneObjects.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/fixtures/ai/FakeAiServer.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/GlobalSceneReferences.h"
#include "tests/game/support/SceneInstallers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Built from the source directory given at compile time, so the tests find the content from
// whatever directory they are run in.
const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";

// The shipped companion content in a scene of its own, with every installer, the catalogue over the
// repository's content and the AI character service served on loopback.
class SampleCompanionSceneTest : public ::testing::Test {
protected:
    SampleCompanionSceneTest() : assets(ContentRoot) {
        // Started before BaseUrl() is read for the AiServiceHost setting and before the scene is
        // loaded.
        aiServer.Start();
        // The default answer serves agents without an entry of their own. Only agent-bramble gets
        // a different list, which lets a test tell a per-agent answer from the default.
        aiServer.SetDefaultPersonalityTraits("Friendly,Curious,Playful");
        aiServer.SetPersonalityTraits("agent-bramble", "Cheerful,Friendly");
        // A loopback port where normally nothing listens, so a backend request cannot leave the
        // machine.
        settings.Set("BackendBaseUrl", "http://127.0.0.1:1");
        settings.Set("AiServiceHost", aiServer.BaseUrl());
        registered =
            std::make_shared<std::map<std::string, std::shared_ptr<const game::UnlockableBasicData>>>();

        runner.Load([this](engine::scene::Scene& scene, engine::di::SceneContext& context) {
            // The companion objects come first because the global installer is handed their
            // definition provider further down.
            companions = scene::BuildCompanionObjects(scene, scene::LoadCompanionContent(ContentRoot));
            // The installers receive addresses of fixture members, so those members have to
            // outlive the loaded scene.
            auto& global = testsupport::AddGameInstallers(scene, context,
                                                          {.Settings = &settings,
                                                           .Preferences = &preferences,
                                                           .HttpClient = &http,
                                                           .WebSockets = &webSockets,
                                                           .Assets = &assets,
                                                           .Tweens = &tweens},
                                                          auth, facebook);
            uiReferences.Apply(global);
            global.SetNpcScriptableObjectProvider(companions.NpcScriptableObjectProvider);
            global.SetItemTemplateProvider(
                &global.GetGameObject().AddComponent<game::ItemTemplateScriptableObjectProvider>());
        });
        // Subscribed after Load(), when the container exists, and before Launch(), so the records
        // announced while the catalogue loads are caught. The handler holds its own share of the
        // map and does not depend on the fixture's member.
        container().Resolve<game::IUnlockableLoader>()->UnlockableRegisteredEvent().Subscribe(
            [records = registered](game::IUnlockableLoader*, const game::UnlockableRegisteredArgs& args) {
                (*records)[args.UnlockableBasicData->UnlockableId] = args.UnlockableBasicData;
            });
    }

    // Unloads while all the members still exist. Left to member destruction, companions and
    // registered would go before the runner, as they are declared after it.
    ~SampleCompanionSceneTest() override { runner.Unload(); }

    engine::di::Container& container() { return *runner.GetContainer(); }

    // Every launch task, started together as the kernel does, until all have ended.
    void Launch() {
        std::vector<engine::Task<void>> tasks;
        // The tasks are started in the order the container returns them, without waiting for one
        // to end before starting the next. A task that needs another's result has to wait for it
        // itself.
        for (auto* launch : container().ResolveAll<game::IInitializeOnLaunch>()) {
            tasks.push_back(launch->Initialize());
        }
        engine::Task<void> all = engine::WhenAll(std::move(tasks));
        // Requests to the local server go through the real HTTP client, so stepping frames may not
        // be enough to finish them. When it is not, the loop waits for posted work and tries
        // again. The cap of 200 rounds makes a task that never ends fail the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 200 && !all.IsCompleted(); ++i) {
            if (!loop.StepUntil([&] { return all.IsCompleted(); }, 3)) {
                loop.WaitForPostedWork(10.0);
            }
        }
        // Catches both a failed task and one still running after the last round. A fatal assertion
        // leaves only this helper, so the calling test continues after the failure.
        ASSERT_TRUE(all.IsCompletedSuccessfully());
        // Two more frames give code that reacts to the finished tasks a chance to run before the
        // test looks at the scene.
        loop.StepFrames(2);
    }

    // Declared first because the tween manager, the UI references and the scene are constructed
    // with it. Members are destroyed in reverse order, so it also outlives them.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    fixtures::FakeAiServer aiServer;
    engine::assets::AssetSystem assets;
    engine::Settings settings;
    engine::net::CurlHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    engine::TweenManager tweens{loop};
    testsupport::FakeOrvellsFirebaseAuth auth;
    sdk::FakeFacebookSdk facebook;
    engine::MemoryPreferences preferences;
    // The UI roots, which this test does not look at.
    testsupport::GlobalSceneReferences uiReferences{loop};
    engine::scene::Scene sceneRoot{loop};
    engine::di::SceneRunner runner{sceneRoot};
    // Filled inside the Load() callback, so it is of use only once the constructor has finished.
    scene::CompanionSceneObjects companions;
    // Catalogue records by unlockable id. The companion id is a separate value inside the record.
    std::shared_ptr<std::map<std::string, std::shared_ptr<const game::UnlockableBasicData>>> registered;
};

TEST_F(SampleCompanionSceneTest, TheLaunchTasksAreTheCataloguesTheInventoryTheAdsAndTheAttributesInOrder) {
    const auto launches = container().ResolveAll<game::IInitializeOnLaunch>();
    // Fatal, because the lines below index up to 4.
    ASSERT_EQ(launches.size(), 5u);
    // Both sides are converted to the same interface, so equal pointers mean the launch list holds
    // the very object that the container resolves by its own type, not a second instance.
    EXPECT_EQ(launches[0],
              static_cast<game::IInitializeOnLaunch*>(container().Resolve<game::UnlockableLoader>()));
    EXPECT_EQ(launches[1], static_cast<game::IInitializeOnLaunch*>(
                               container().Resolve<game::UnlockableDisplayableItemProvider>()));
    EXPECT_EQ(launches[2],
              static_cast<game::IInitializeOnLaunch*>(container().Resolve<game::InventoryProvider>()));
    // Checked by type alone, so this entry proves the position but not the identity of the object.
    EXPECT_NE(dynamic_cast<game::AdsInitializer*>(launches[3]), nullptr);
    EXPECT_EQ(launches[4],
              static_cast<game::IInitializeOnLaunch*>(container().Resolve<game::NpcAttributesProvider>()));
}

TEST_F(SampleCompanionSceneTest, TheRoomShowsTheDefaultCompanionOnceTheCatalogueHasLoaded) {
    // No model is there until the launch tasks have run, so code reading it early must expect
    // null.
    EXPECT_EQ(companions.NpcSelectionController->GetCurrentNpcModel(), nullptr);
    Launch();

    game::NpcModel* model = companions.NpcSelectionController->GetCurrentNpcModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetGameObject().GetParent(), companions.NpcContainer);
    EXPECT_TRUE(model->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(model->GetGameObject().GetComponent<game::NpcInfoProvider>()->GetNpcId(),
              game::NpcSelectionController::DefaultNpcId);
    ASSERT_NE(model->EyeRenderer(), nullptr);
    // The texture name shows that the model carries this companion's own eyes, beyond just having
    // an eye material.
    EXPECT_EQ(model->EyeMaterial()->GetMainTexture(), "Tex_Pebble_Eyes");
    EXPECT_EQ(container().Resolve<game::NpcSpawnProvider>()->GetSpawnPoint(), glm::vec3(0.0f, 0.0f, 2.0f));
}

TEST_F(SampleCompanionSceneTest, EveryCompanionGetsItsTraitsAndEachTraitHasABadge) {
    Launch();
    auto* attributes = container().Resolve<game::NpcAttributesProvider>();
    auto* badges = container().Resolve<game::NpcAttributeScriptableObjectProvider>();
    // This companion's agent has no entry in the fake server, so it gets the default answer:
    // "Friendly,Curious,Playful" is split at the commas and keeps its order. The next check
    // expects the list set for agent-bramble.
    EXPECT_THAT(attributes->GetAttributesForNpc(game::NpcSelectionController::DefaultNpcId),
                ElementsAre("Friendly", "Curious", "Playful"));
    EXPECT_THAT(attributes->GetAttributesForNpc("b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e"),
                ElementsAre("Cheerful", "Friendly"));
    // Calm and Dreamy are served to no companion here. They are in the list because the badge
    // content must cover traits that an agent could be given later.
    for (const char* trait : {"Friendly", "Curious", "Playful", "Calm", "Cheerful", "Dreamy"}) {
        const auto badge = badges->GetNpcAttributeInfo(trait);
        ASSERT_NE(badge, nullptr) << trait;
        EXPECT_FALSE(badge->AttributeIcon.empty());
        EXPECT_EQ(badge->AttributeBackgroundGradient.ColorKeys.size(), 2u);
    }
    // Three requests for the three shipped definitions, so reading the traits above caused no
    // further ones.
    EXPECT_EQ(aiServer.Requests(fixtures::AiRoute::GetVariables).size(), 3u);
}

TEST_F(SampleCompanionSceneTest, TheDefinitionsAgreeWithTheCatalogue) {
    Launch();
    const auto definitions = companions.NpcScriptableObjectProvider->GetAllNpcScriptableObjects();
    ASSERT_EQ(definitions.size(), 3u);
    auto* loader = container().Resolve<game::IUnlockableLoader>();

    std::set<std::string> catalogueCompanions;
    for (const auto& id : loader->GetAllUnlockablesInCategory(game::UnlockableCategory::Npc)) {
        // Both at() and the cast to a reference throw on a mismatch, so a companion entry without
        // a record, or with a record of another type, fails the test here.
        catalogueCompanions.insert(
            dynamic_cast<const game::NpcBasicData&>(*registered->at(id.ToString())).NpcId);
    }
    const std::map<std::string, std::string> agents{
        {"Pebble", "agent-pebble"}, {"Bramble", "agent-bramble"}, {"Wisp", "agent-wisp"}};
    int openToNewPlayers = 0;
    for (const auto& definition : definitions) {
        SCOPED_TRACE(definition->NpcName);
        EXPECT_TRUE(engine::IsValidGuid(definition->NpcId));
        EXPECT_TRUE(catalogueCompanions.contains(definition->NpcId)) << "a companion item unlocks it";
        // at() throws for a name missing from the table above, so a renamed or added companion
        // needs an entry there.
        EXPECT_EQ(definition->AgentId, agents.at(definition->NpcName));
        openToNewPlayers += definition->NewUserAvailable ? 1 : 0;
        // Default outfits may come from the four clothing categories only. A definition without
        // any outfit passes.
        for (const auto& outfit : definition->DefaultCustomizations) {
            const auto category = loader->GetUnlockableCategory(outfit);
            EXPECT_TRUE(category == game::UnlockableCategory::Hat ||
                        category == game::UnlockableCategory::Top ||
                        category == game::UnlockableCategory::Bottom ||
                        category == game::UnlockableCategory::FullBody)
                << outfit.ToString();
        }
    }
    // Together with the check below, this means that the default companion is the one open to new
    // players and no other is. Opening a second companion, or moving the default, has to change
    // the content and this test together.
    EXPECT_EQ(openToNewPlayers, 1);
    EXPECT_TRUE(companions.NpcScriptableObjectProvider
                    ->GetNpcScriptableObject(game::NpcSelectionController::DefaultNpcId)
                    ->NewUserAvailable);

    const auto& activities = container().Resolve<game::ActivitiesProvider>()->GetAllActivityTemplates();
    ASSERT_EQ(activities.size(), 2u);
    for (const auto& activity : activities) {
        EXPECT_EQ(activity->ActivityType, game::ActivityType::Chat);
        EXPECT_FALSE(activity->ActivityId.empty());
        EXPECT_FALSE(activity->PreviewImage.empty());
    }
}

} // namespace
