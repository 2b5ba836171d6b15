#pragma once

#include "engine/scene/Scene.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"
#include "tests/game/support/FakeUnlockableLoader.h"
#include "tests/game/support/PlayerDataFetch.h"

#include <memory>
#include <string>

namespace testsupport {

inline constexpr const char* NpcA = "npc-a";
inline constexpr const char* NpcB = "npc-b";

inline std::shared_ptr<const game::NpcScriptableObject> MakeDefinition(std::string npcId, std::string agentId,
                                                                       bool newUserAvailable = false) {
    auto definition = std::make_shared<game::NpcScriptableObject>();
    definition->NpcId = std::move(npcId);
    definition->AgentId = std::move(agentId);
    definition->NpcModel = "Model_" + definition->NpcId;
    definition->NpcName = "Name of " + definition->NpcId;
    definition->NewUserAvailable = newUserAvailable;
    return definition;
}

// A scene object holding the companion definitions "npc-a" (agent "agent-a", open to new players) and
// "npc-b" (agent "agent-b").
struct DefinitionsScene {
    explicit DefinitionsScene(engine::FrameLoop& loop) : Scene(loop) {
        Definitions = &Scene.CreateObject("Definitions").AddComponent<game::NpcScriptableObjectProvider>();
        Definitions->SetNpcScriptableObjects(
            {MakeDefinition(NpcA, "agent-a", true), MakeDefinition(NpcB, "agent-b")});
    }

    engine::scene::Scene Scene;
    game::NpcScriptableObjectProvider* Definitions = nullptr;
};

// The player-data provider with the selection services over it, subscribed in the container's order. The
// catalogue holds the companion items "item-a" (for npc-a) and "item-b" (for npc-b) and has loaded.
class CompanionServicesTest : public PlayerDataFetchTest {
protected:
    CompanionServicesTest() {
        UnlockedIds.OnInjected();
        Selection.OnInjected();
        Catalogue.RegisterNpc("item-a", NpcA);
        Catalogue.RegisterNpc("item-b", NpcB);
        Catalogue.FinishLoading();
    }

    // One post-authentication step with this remote configuration and player data.
    void FetchWith(const std::string& config, const std::string& initData) {
        Http.EnqueueFor(Endpoints.GetRemoteConfigs.EndpointLink(),
                        engine::net::FakeHttpReply::Status(200, config));
        Http.EnqueueFor(Endpoints.GetUserInitData.EndpointLink(),
                        engine::net::FakeHttpReply::Status(200, initData));
        engine::Task<void> task = Provider.Initialize();
        StepUntilDone(Loop, task);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    DefinitionsScene Content{Loop};
    FakeUnlockableLoader Catalogue;
    game::UnlockedIdsProvider UnlockedIds{Catalogue, Provider};
    game::NpcSelectionServices Selection{*Content.Definitions, Provider, Catalogue, UnlockedIds};
};

} // namespace testsupport
