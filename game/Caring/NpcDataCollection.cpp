/*
 * Reads and replaces parts of the per-companion records held in one map. The getters go through
 * GetOrCreate, which inserts a missing record, while the setters use at() and so need an entry
 * that a getter or loaded data has already made.
 */
#include "game/Caring/NpcDataCollection.h"

namespace game {

NpcData& NpcDataCollection::GetOrCreate(const std::string& npcId, const Config& config) {
    auto found = NpcSpecificData.find(npcId);
    if (found == NpcSpecificData.end()) {
        found = NpcSpecificData.emplace(npcId, NpcData(config)).first;
    }
    // std::map keeps its elements in place, so the reference stays valid when other companions are
    // added later; it ends when this entry is removed.
    return found->second;
}

NpcChecklist& NpcDataCollection::GetCheckList(const std::string& npcId, const Config& config) {
    return GetOrCreate(npcId, config).NpcChecklist;
}

NpcHappinessData& NpcDataCollection::GetHappinessData(const std::string& npcId, const Config& config) {
    return GetOrCreate(npcId, config).HappinessData;
}

NpcSicknessData& NpcDataCollection::GetSicknessData(const std::string& npcId, const Config& config) {
    return GetOrCreate(npcId, config).SicknessData;
}

void NpcDataCollection::SetCheckListData(const std::string& npcId, const NpcChecklist& checklist) {
    NpcSpecificData.at(npcId).NpcChecklist = checklist;
}

void NpcDataCollection::SetHappinessData(const std::string& npcId, const NpcHappinessData& happiness) {
    NpcSpecificData.at(npcId).HappinessData = happiness;
}

} // namespace game
