#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Caring/NpcData.h"
#include "game/RemoteConfigs/Config.h"

#include <map>
#include <string>

namespace game {

// The care record set: companion id -> care record. Owned by the backend; the client never posts it.
struct NpcDataCollection {
    std::map<std::string, NpcData> NpcSpecificData;

    // The companion's record parts. A companion without an entry first gets one made with the
    // configuration; it stays local.
    NpcChecklist& GetCheckList(const std::string& npcId, const Config& config);
    NpcHappinessData& GetHappinessData(const std::string& npcId, const Config& config);
    NpcSicknessData& GetSicknessData(const std::string& npcId, const Config& config);

    // Replace that part of the companion's entry, which must exist (std::out_of_range otherwise).
    void SetCheckListData(const std::string& npcId, const NpcChecklist& checklist);
    void SetHappinessData(const std::string& npcId, const NpcHappinessData& happiness);

    bool operator==(const NpcDataCollection&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcDataCollection>(
            "NpcDataCollection",
            engine::json::Member("NpcSpecificData", &NpcDataCollection::NpcSpecificData));
    }

private:
    NpcData& GetOrCreate(const std::string& npcId, const Config& config);
};

} // namespace game
