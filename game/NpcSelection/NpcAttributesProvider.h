#pragma once

#include "engine/async/Task.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Every companion's personality traits, asked of the AI character service at launch.
class NpcAttributesProvider final : public IInitializeOnLaunch {
public:
    static constexpr const char* NpcAttributesKey = "npc_personality_traits";

    NpcAttributesProvider(Wispen& wispen, NpcScriptableObjectProvider& npcScriptableObjectProvider);

    // One fetch per companion definition, all at once; ends when all have ended. A companion whose fetch
    // fails (no connection, an error reply, an unreadable reply) is left without traits and the error is
    // logged: traits are display data only.
    engine::Task<void> Initialize() override;

    // Empty for a companion without traits.
    const std::vector<std::string>& GetAttributesForNpc(const std::string& npcId) const;

private:
    engine::Task<void> FetchAttributes(std::shared_ptr<const NpcScriptableObject> definition);

    Wispen& _wispen;
    NpcScriptableObjectProvider& _npcScriptableObjectProvider;
    std::map<std::string, std::vector<std::string>> _npcAttributes;
};

} // namespace game
