/*
 * Carries a message from the player to the AI service and the answer back into its thread. Typed,
 * voice and cold-open sends each build a request and await the service in their own way, then meet
 * in DeliverResponse, which updates the thread, starts the backend log and raises the received
 * event. Companion and activity ids are captured at the start of each send and passed through, so
 * a reply lands in the thread it was meant for even if the selection changes meanwhile. OnInjected
 * must run before other subscribers for the care rise to come first.
 */
#include "game/AiNpcChat/AiNpcChatMessagingService.h"

#include "engine/async/Combinators.h"
#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/text/Guid.h"
#include "engine/text/WhiteSpace.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"
#include "game/AiNpcChat/AiNpcChatMessageRequestBuilder.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Caring/CaringProvider.h"
#include "game/Endpoints/UserChatDataStoreEndpoint.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/MainMenu/ActivitiesServices.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

// A reply without a record (an empty body or the text null) counts as a failed call.
class MissingReplyException : public std::runtime_error {
public:
    MissingReplyException() : std::runtime_error("The AI character service sent no reply") {}
};

} // namespace

AiNpcChatMessagingService::AiNpcChatMessagingService(
    NpcSelectionServices& npcSelectionServices, ActivitiesServices& activitiesServices,
    CaringProvider& caringProvider, IOrvellsFirebaseAuth& auth,
    AiNpcChatMessageRequestBuilder& requestBuilder, AiNpcChatMessageHistoryProvider& historyProvider,
    UserChatDataStoreEndpoint& userChatDataStoreEndpoint, Wispen& wispen)
    : _npcSelectionServices(npcSelectionServices), _activitiesServices(activitiesServices),
      _caringProvider(caringProvider), _auth(auth), _requestBuilder(requestBuilder),
      _historyProvider(historyProvider), _userChatDataStoreEndpoint(userChatDataStoreEndpoint),
      _wispen(wispen) {}

void AiNpcChatMessagingService::OnInjected() {
    _caringReplyRise = _aiNpcMessageReceivedEvent.Subscribe(
        [this](AiNpcChatMessagingService*, const AiNpcMessageReceivedArgs& args) {
            // This tests the id that was sent, not the one in the reply. The first message of a
            // new thread, one after ClearHistory (id ""), a voice message and a cold open
            // therefore all report false; a typed message in a thread with an id reports true.
            const auto& conversationId = args.Request.ConversationId;
            _caringProvider.OnChatReplyReceived(conversationId.has_value() && !conversationId->empty());
        });
}

engine::Task<void> AiNpcChatMessagingService::SendMessageAsync(std::string message) {
    if (engine::IsBlank(message)) {
        co_return;
    }
    // Read before the wait, so the message stays with the companion and activity that were current
    // when it was sent.
    const std::string npcId = _npcSelectionServices.GetSelectedNpcId();
    const std::string activityId = _activitiesServices.CurrentActivityId();

    if (IsMessageBlocked()) {
        // The set must be empty to go on: with two bubbles still typing, removing one is not
        // enough.
        co_await engine::WaitWhile([this] { return IsMessageBlocked(); });
    }

    // Looked up after the wait, so a conversation id stored by a reply that arrived meanwhile is
    // used in this request.
    const auto history = _historyProvider.GetRelevantChatMessageHistory(npcId, activityId);
    const AiNpcChatMessageRequestBuilderArgs args(message, activityId, history->ConversationId);
    // Built before the entry is appended and the event raised: if the builder throws, the thread
    // is unchanged and nothing has been announced.
    const AiNpcChatRequest request = _requestBuilder.CreateChatRequest(args);

    // Filed before the sent event, so its handlers already find the text in the thread.
    history->AppendMessage(ChatMessageSource::User, message, false);
    AiNpcMessageSentArgs sentArgs{engine::Task<std::string>::FromResult(message), false};
    _aiNpcMessageSentEvent.Raise(this, sentArgs);

    // Read once and reused at delivery, so a change during the await does not alter what the
    // received event reports. A sick companion answers with a canned reply and the service is not
    // called.
    const bool isSick = _caringProvider.IsNpcSick();
    AiNpcChatResponse response;
    bool isError = false;
    if (isSick) {
        response = AiNpcChatResponse::DefaultSickResponse(history->ConversationId);
    } else {
        engine::Log::Info("[Timeout] Attempt to send a message to wispen");
        try {
            // Started inside the try, so an exception thrown while starting the call also becomes
            // a canned reply.
            engine::Task<std::optional<AiNpcChatResponse>> call =
                _wispen.SendMessage(_npcSelectionServices.GetSelectedNpcAgentId(), request);
            std::optional<AiNpcChatResponse> reply =
                co_await engine::Timeout(std::move(call), ReplyTimeoutSeconds);
            // Thrown within the try, this ends in the catch-all and gives the generic error reply.
            // The voice and cold-open paths let the same exception fail their task.
            if (!reply) {
                throw MissingReplyException();
            }
            response = std::move(*reply);
        } catch (const engine::TimeoutException&) {
            // The thread's current id is handed in because DeliverResponse stores the response's
            // id back into the thread.
            response = AiNpcChatResponse::TimeOutResponse(history->ConversationId);
            isError = true;
        } catch (const engine::OperationCanceledException&) {
            // Cancellation needs its own handler ahead of the catch-all, which would otherwise
            // turn it into an error reply.
            throw; // the scene ends: no reply is delivered
        } catch (...) {
            engine::Log::Error("[Timeout] Error with message request. Returning default.");
            engine::Log::Exception(std::current_exception());
            response = AiNpcChatResponse::GenericErrorResponse(history->ConversationId);
            isError = true;
        }
    }
    // isError makes the entry retryable. It stays false for the sick reply, so that one offers no
    // retry.
    DeliverResponse(npcId, activityId, request, response, false, isSick, isError);
}

void AiNpcChatMessagingService::SendMessage(std::string message) {
    SendMessageAsync(std::move(message)).Forget();
}

engine::Task<void> AiNpcChatMessagingService::SendVoiceMessageAsync(std::string message) {
    if (engine::IsBlank(message)) {
        co_return;
    }
    const std::string npcId = _npcSelectionServices.GetSelectedNpcId();
    const std::string activityId = _activitiesServices.CurrentActivityId();
    // Only reported in the received event; unlike a typed message, a voice message still goes to
    // the service when the companion is sick.
    const bool isSick = _caringProvider.IsNpcSick();

    AiNpcMessageSentArgs sentArgs{engine::Task<std::string>::FromResult(message), true};
    _aiNpcMessageSentEvent.Raise(this, sentArgs);

    const AiNpcChatRequest request(message, _auth.GetUserId(), std::string(), std::nullopt);
    // The sent event is already out by now, so a failed call leaves listeners with a sent event
    // and no received event.
    std::optional<AiNpcChatResponse> reply =
        co_await _wispen.SendMessage(_npcSelectionServices.GetSelectedNpcAgentId(), request);
    if (!reply) {
        throw MissingReplyException();
    }
    // The player's text is not filed, but the reply is: it joins the thread as a companion entry,
    // and its conversation id replaces the thread's.
    DeliverResponse(npcId, activityId, request, *reply, true, isSick, false);
}

bool AiNpcChatMessagingService::TryColdOpen(const std::optional<std::string>& activityId) {
    if (_caringProvider.IsNpcSick()) {
        return false;
    }
    const std::string npcId = _npcSelectionServices.GetSelectedNpcId();
    const bool forMainThread = !activityId || activityId->empty();
    // The thread is looked up only for the main-thread case; an activity skips this test and can
    // greet again in a thread with entries.
    if (forMainThread &&
        !_historyProvider.GetRelevantChatMessageHistory(npcId, activityId.value_or(std::string()))
             ->GetMessageSequence()
             .empty()) {
        return false;
    }
    // The result true means only that the greeting was started; a later failure or a newer cold
    // open can still keep it from appearing.
    ColdOpen(npcId, activityId).Forget();
    return true;
}

// Parameters are taken by value because the coroutine outlives TryColdOpen, whose local npcId is
// gone once it returns.
engine::Task<void> AiNpcChatMessagingService::ColdOpen(std::string npcId,
                                                       std::optional<std::string> activityId) {
    const std::string threadActivityId = activityId.value_or(std::string());
    const auto history = _historyProvider.GetRelevantChatMessageHistory(npcId, threadActivityId);
    const std::string coldOpenGuid = engine::NewGuid();
    // The token marks this run as the latest. If run A stores "a" and run B then stores "b", A's
    // reply finds "b" in the thread and is dropped, while B's is delivered.
    history->SetColdOpenGuid(coldOpenGuid);

    const AiNpcChatRequest request = _requestBuilder.CreateColdOpenRequest(activityId);
    std::optional<AiNpcChatResponse> reply =
        co_await _wispen.SendMessage(_npcSelectionServices.GetSelectedNpcAgentId(), request);
    if (!reply) {
        throw MissingReplyException();
    }
    // A later cold open of the same thread has started: its greeting wins.
    if (history->ColdOpenGuid != coldOpenGuid) {
        co_return;
    }
    DeliverResponse(npcId, threadActivityId, request, *reply, false, false, false);
}

void AiNpcChatMessagingService::DeliverResponse(const std::string& npcId, const std::string& activityId,
                                                const AiNpcChatRequest& request,
                                                const AiNpcChatResponse& response, bool isVoiceMessage,
                                                bool isSick, bool isError) {
    const auto history = _historyProvider.GetRelevantChatMessageHistory(npcId, activityId);
    // Overwrites whatever the thread had, so a response without an id leaves the thread without
    // one.
    history->SetConversationId(response.ConversationId);
    // A reply without content is still filed, as an entry with empty text.
    history->AppendMessage(ChatMessageSource::Npc, response.Message.Content.value_or(std::string()), isError);

    // The log's result and failure do not touch the chat.
    _userChatDataStoreEndpoint.SendChatData(npcId, request, response).Forget();

    const AiNpcMessageReceivedArgs receivedArgs{npcId, request, response, isVoiceMessage, isSick};
    // Raised last, so handlers find the new id and the reply already in the thread.
    _aiNpcMessageReceivedEvent.Raise(this, receivedArgs);
}

} // namespace game
