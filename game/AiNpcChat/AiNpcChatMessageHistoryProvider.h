#pragma once

#include "game/AiNpcChat/AiNpcChatMessageHistory.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace game {

// Every conversation thread since the game started, in memory only: one main thread per companion, and
// one per companion and activity for activities whose template asks for a separate thread. Threads are
// made on first request and kept for the scene's lifetime.
class AiNpcChatMessageHistoryProvider {
public:
    using HistoryPtr = std::shared_ptr<AiNpcChatMessageHistory>;

    explicit AiNpcChatMessageHistoryProvider(ActivitiesProvider& activitiesProvider);

    // The thread a message to this companion during this activity belongs to: the activity's own thread
    // when its template starts a separate one, else the companion's main thread. An empty activity id (or
    // one without template) gives the main thread.
    HistoryPtr GetRelevantChatMessageHistory(const std::string& npcId, const std::string& activityId);
    // An empty companion id logs an error and gives an unregistered empty thread.
    HistoryPtr GetMainChatMessageHistory(const std::string& npcId);
    // An empty companion or activity id logs an error and gives an unregistered empty thread.
    HistoryPtr GetActivityChatMessageHistory(const std::string& npcId, const std::string& activityId);

private:
    ActivitiesProvider& _activitiesProvider;
    std::map<std::string, HistoryPtr> _mainHistories;
    std::map<std::pair<std::string, std::string>, HistoryPtr> _activityHistories;
};

} // namespace game
