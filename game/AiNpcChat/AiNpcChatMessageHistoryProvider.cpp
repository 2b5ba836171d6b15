/*
 * Finds or lazily makes threads in two maps, one keyed by companion and one by companion and
 * activity. GetRelevantChatMessageHistory picks the map, and the two other getters fill it.
 * Callers share the stored object, so the same non-empty ids give the same thread and one holder's
 * changes are seen by the others.
 */
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"

#include "engine/log/Log.h"

namespace game {

AiNpcChatMessageHistoryProvider::AiNpcChatMessageHistoryProvider(ActivitiesProvider& activitiesProvider)
    : _activitiesProvider(activitiesProvider) {}

AiNpcChatMessageHistoryProvider::HistoryPtr
AiNpcChatMessageHistoryProvider::GetRelevantChatMessageHistory(const std::string& npcId,
                                                               const std::string& activityId) {
    const std::shared_ptr<const ActivityTemplate> activity =
        _activitiesProvider.GetActivityTemplate(activityId);
    // The pointer is tested before the flag is read, since a lookup may give no template.
    if (activityId.empty() || !activity || !activity->StartSeparateConversationThread) {
        return GetMainChatMessageHistory(npcId);
    }
    return GetActivityChatMessageHistory(npcId, activityId);
}

AiNpcChatMessageHistoryProvider::HistoryPtr
AiNpcChatMessageHistoryProvider::GetMainChatMessageHistory(const std::string& npcId) {
    if (npcId.empty()) {
        engine::Log::Error("NpcId not provided, returning empty history");
        return AiNpcChatMessageHistory::Empty();
    }
    // operator[] inserts a null pointer for a new key; assigning through the reference fills the
    // map's own slot, so the next call finds this thread.
    HistoryPtr& history = _mainHistories[npcId];
    if (!history) {
        history = std::make_shared<AiNpcChatMessageHistory>();
    }
    return history;
}

AiNpcChatMessageHistoryProvider::HistoryPtr
AiNpcChatMessageHistoryProvider::GetActivityChatMessageHistory(const std::string& npcId,
                                                               const std::string& activityId) {
    if (npcId.empty()) {
        engine::Log::Error("NpcId not provided, returning empty history");
        return AiNpcChatMessageHistory::Empty();
    }
    if (activityId.empty()) {
        engine::Log::Error("Null or empty ActivityId provided, returning empty history");
        return AiNpcChatMessageHistory::Empty();
    }
    // With the pair as key, two companions in the same activity keep separate threads.
    HistoryPtr& history = _activityHistories[{npcId, activityId}];
    if (!history) {
        history = std::make_shared<AiNpcChatMessageHistory>();
    }
    return history;
}

} // namespace game
