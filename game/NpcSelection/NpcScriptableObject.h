#pragma once

#include "engine/json/JsonCodec.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <string>
#include <vector>

namespace game {

// The authored definition of one companion. Nothing changes it at run time.
struct NpcScriptableObject {
    // The key of everything per companion: saved records, care records, outfits, chat threads.
    std::string NpcId;
    // The companion's agent in the AI character service.
    std::string AgentId;
    // Name of the model template instantiated to show the companion.
    std::string NpcModel;
    std::string NpcName;
    std::string NpcDescription;
    // The outfit worn before the player has saved one.
    std::vector<UnlockableId> DefaultCustomizations;
    // A new player may choose this companion and gets it free.
    bool NewUserAvailable = false;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcScriptableObject>(
            "NpcScriptableObject", Member("NpcId", &NpcScriptableObject::NpcId),
            Member("AgentId", &NpcScriptableObject::AgentId),
            Member("NpcModel", &NpcScriptableObject::NpcModel),
            Member("NpcName", &NpcScriptableObject::NpcName),
            Member("NpcDescription", &NpcScriptableObject::NpcDescription),
            Member("DefaultCustomizations", &NpcScriptableObject::DefaultCustomizations),
            Member("NewUserAvailable", &NpcScriptableObject::NewUserAvailable));
    }
};

} // namespace game
