#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/AiCharacterService/Definitions/AiNpcChatRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatResponse.h"
#include "game/AiNpcChat/AiNpcMessageReceivedArgs.h"
#include "game/AiNpcChat/AiNpcMessageSentArgs.h"

#include <optional>
#include <string>
#include <unordered_set>

namespace game {

class ActivitiesServices;
class AiNpcChatMessageHistoryProvider;
class AiNpcChatMessageRequestBuilder;
class AiNpcChatMessageView;
class CaringProvider;
class IOrvellsFirebaseAuth;
class NpcSelectionServices;
class UserChatDataStoreEndpoint;
class Wispen;

// The one gateway between the game and the companion's AI. Every text the player sends comes here; it
// files the exchange in its conversation thread, asks the AI character service, turns every failure of a
// typed message into a canned reply, logs each exchange to the backend without waiting, and announces the
// sent message and the reply.
//
// A typed message waits (once per frame, without limit) until no message blocker is left: the chat's user
// bubbles block while they type out. The reply to a typed message is awaited for at most 20 s of scaled
// game time; a late reply is dropped.
class AiNpcChatMessagingService {
public:
    static constexpr double ReplyTimeoutSeconds = 20.0;

    template <class TArgs> using ChatEvent = engine::Event<TArgs, AiNpcChatMessagingService>;

    AiNpcChatMessagingService(NpcSelectionServices& npcSelectionServices,
                              ActivitiesServices& activitiesServices, CaringProvider& caringProvider,
                              IOrvellsFirebaseAuth& auth, AiNpcChatMessageRequestBuilder& requestBuilder,
                              AiNpcChatMessageHistoryProvider& historyProvider,
                              UserChatDataStoreEndpoint& userChatDataStoreEndpoint, Wispen& wispen);
    AiNpcChatMessagingService(const AiNpcChatMessagingService&) = delete;
    AiNpcChatMessagingService& operator=(const AiNpcChatMessagingService&) = delete;

    // Hooks the care rise for each reply (CaringProvider::OnChatReplyReceived) to the received event, as
    // its first handler.
    void OnInjected();

    // Sends one text to the selected companion; ends once the reply (real or canned) has been delivered.
    // A blank text does nothing.
    engine::Task<void> SendMessageAsync(std::string message);
    // SendMessageAsync without waiting.
    void SendMessage(std::string message);
    // The voice-mode send: no user entry, no conversation id, no variables, no time limit and no canned
    // reply; a failed call fails the task.
    engine::Task<void> SendVoiceMessageAsync(std::string message);
    // Starts the companion's greeting when allowed and says whether it started: never while the companion
    // is sick; for the main thread (no activity) only while the thread is empty; for an activity always.
    bool TryColdOpen(const std::optional<std::string>& activityId);

    void AddMessageBlocker(const AiNpcChatMessageView* view) { _messageBlockers.insert(view); }
    void RemoveMessageBlocker(const AiNpcChatMessageView* view) { _messageBlockers.erase(view); }
    bool IsMessageBlocked() const { return !_messageBlockers.empty(); }

    ChatEvent<AiNpcMessageSentArgs>& AiNpcMessageSentEvent() { return _aiNpcMessageSentEvent; }
    ChatEvent<AiNpcMessageReceivedArgs>& AiNpcMessageReceivedEvent() { return _aiNpcMessageReceivedEvent; }

private:
    engine::Task<void> ColdOpen(std::string npcId, std::optional<std::string> activityId);
    void DeliverResponse(const std::string& npcId, const std::string& activityId,
                         const AiNpcChatRequest& request, const AiNpcChatResponse& response,
                         bool isVoiceMessage, bool isSick, bool isError);

    NpcSelectionServices& _npcSelectionServices;
    ActivitiesServices& _activitiesServices;
    CaringProvider& _caringProvider;
    IOrvellsFirebaseAuth& _auth;
    AiNpcChatMessageRequestBuilder& _requestBuilder;
    AiNpcChatMessageHistoryProvider& _historyProvider;
    UserChatDataStoreEndpoint& _userChatDataStoreEndpoint;
    Wispen& _wispen;

    std::unordered_set<const AiNpcChatMessageView*> _messageBlockers;
    ChatEvent<AiNpcMessageSentArgs> _aiNpcMessageSentEvent;
    ChatEvent<AiNpcMessageReceivedArgs> _aiNpcMessageReceivedEvent;
    ChatEvent<AiNpcMessageReceivedArgs>::ScopedConnection _caringReplyRise;
};

} // namespace game
