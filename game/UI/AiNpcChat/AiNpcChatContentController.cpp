/*
 * Messaging, selection, activity and gift events arrive at handlers here that either add a bubble
 * or rebuild the whole list from history. _allMessages holds the transcript and _animatingMessages
 * the part of it still typing; ShowReply waits until the second is empty before it adds a reply.
 * So whichever way a bubble stops typing, by finishing, being released or being destroyed, it must
 * leave that list and give up its blocker, or later replies would wait forever. Inject has to run
 * before OnInjected, which subscribes to the services and makes the dots bubble.
 */
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/AiNpcChat/AiNpcChatMessageHistoryProvider.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/UI/AiNpcChat/AiNpcChatGiftMessageView.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UI/AiNpcChat/AiNpcResponseFeedbackView.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using ViewHandle = engine::scene::Handle<AiNpcChatMessageView>;

// Also drops handles whose bubble is already gone, so each call tidies the list even when the view
// is not in it.
void Erase(std::vector<ViewHandle>& views, const AiNpcChatMessageView* view) {
    std::erase_if(views,
                  [view](const ViewHandle& handle) { return !handle.IsAlive() || handle.Get() == view; });
}

bool StartsSeparateThread(const std::shared_ptr<const ActivityTemplate>& activity) {
    return activity && activity->StartSeparateConversationThread;
}

} // namespace

void AiNpcChatContentController::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _aiNpcChatMessagingService = injector.Resolve<AiNpcChatMessagingService>();
    _historyProvider = injector.Resolve<AiNpcChatMessageHistoryProvider>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _activitiesServices = injector.Resolve<ActivitiesServices>();
    _activitiesProvider = injector.Resolve<ActivitiesProvider>();
    // The one optional service: without it, gift bubbles are set up with no icon.
    _inventoryProvider = injector.TryResolve<InventoryProvider>();
}

// The gift event is subscribed in OnInjected only, so a controller set after that is stored but
// not heard.
void AiNpcChatContentController::SetGiftingController(GiftingController* controller) {
    _giftingController = controller;
}

void AiNpcChatContentController::OnInjected() {
    _messageSent = _aiNpcChatMessagingService->AiNpcMessageSentEvent().Subscribe(
        this, &AiNpcChatContentController::OnMessageSent);
    _messageReceived = _aiNpcChatMessagingService->AiNpcMessageReceivedEvent().Subscribe(
        this, &AiNpcChatContentController::OnMessageReceived);
    _selectionConfirmed = _npcSelectionServices->NpcSelectionConfirmedEvent().Subscribe(
        this, &AiNpcChatContentController::OnNpcSelectionConfirmed);
    _activityStarted = _activitiesServices->ActivityStartedEvent().Subscribe(
        this, &AiNpcChatContentController::OnActivityChanged);
    _activityStopped = _activitiesServices->ActivityStoppedEvent().Subscribe(
        this, &AiNpcChatContentController::OnActivityChanged);
    if (GiftingController* gifting = _giftingController.Get()) {
        _giftSent =
            gifting->AiNpcSendGiftEventUnverified().Subscribe(this, &AiNpcChatContentController::OnGiftSent);
    }

    // The dots bubble is made once and never tracked, so a rebuild leaves it alone. It takes
    // number 1 from the shared counter before it is renamed, and the first transcript bubble is
    // then "Message2".
    if (AiNpcChatMessageView* dots = CreateMessage()) {
        dots->SetupMessageBox(this, "", false);
        dots->MarkAsDotAnimationBubble();
        dots->GetGameObject().SetName("Typing");
        dots->HideDotsAnimation();
        _npcMessageTypingBubble = dots;
    }
}

void AiNpcChatContentController::OnEnable() {
    // The amount is remembered so that OnDisable adds back exactly what was taken, even if the
    // padding is changed in between. With 0.35, an anchor at 1.0 drops to 0.65 and later returns
    // to 1.0.
    _reduction = _fadePadding;
    if (auto* fade = _chatFadeTransform.Get()) {
        fade->SetAnchorMax(fade->GetAnchorMax() - glm::vec2(0.0f, _reduction));
    }
    RefreshIfNeeded();
    _aiNpcChatMessagingService->TryColdOpen(std::nullopt);
}

void AiNpcChatContentController::OnDisable() {
    if (auto* fade = _chatFadeTransform.Get()) {
        fade->SetAnchorMax(fade->GetAnchorMax() + glm::vec2(0.0f, _reduction));
    }
}

void AiNpcChatContentController::Start() {
    engine::ui::Canvas::ForceUpdateCanvases(GetScene());
    if (auto* scroll = _textScroll.Get()) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*scroll);
    }
}

void AiNpcChatContentController::RequestFeedbackRefresh(AiNpcResponseFeedbackView& view) {
    const engine::scene::Handle<AiNpcResponseFeedbackView> handle(view);
    if (std::find(_feedbackRefreshes.begin(), _feedbackRefreshes.end(), handle) == _feedbackRefreshes.end()) {
        _feedbackRefreshes.push_back(handle);
    }
}

void AiNpcChatContentController::LateUpdate() {
    if (_feedbackRefreshes.empty()) {
        return;
    }
    // Requests made during the loop, including the one below for hidden rows, land in the emptied
    // list and wait for the next frame. Without the swap they would grow the vector being walked.
    _runningFeedbackRefreshes.swap(_feedbackRefreshes);
    for (const auto& view : _runningFeedbackRefreshes) {
        AiNpcResponseFeedbackView* alive = view.Get();
        if (!alive) {
            continue;
        }
        if (alive->IsActiveAndEnabled()) {
            alive->RefreshAfterEdit();
        } else {
            RequestFeedbackRefresh(*alive); // a hidden row refreshes once it shows again
        }
    }
    _runningFeedbackRefreshes.clear();
}

void AiNpcChatContentController::OnDestroy() {
    _messageSent.Disconnect();
    _messageReceived.Disconnect();
    _selectionConfirmed.Disconnect();
    _activityStarted.Disconnect();
    _activityStopped.Disconnect();
    _giftSent.Disconnect();
    Release(_allMessages);
    // Clearing is enough here: Track puts each typing bubble in _allMessages as well, so the line
    // above has already released it.
    _animatingMessages.clear();
}

// Returns nullptr without a parent, before injection, or when the template carries no message
// view, so callers have to check.
AiNpcChatMessageView* AiNpcChatContentController::CreateMessage() {
    engine::ui::RectTransform* parent = _messageParent.Get();
    if (!parent || !_container) {
        return nullptr;
    }
    engine::scene::GameObject& object =
        _container->InstantiateTemplate(_messageTemplate, &parent->GetGameObject());
    // Each bubble has a name of its own, so a path names one bubble.
    object.SetName("Message" + std::to_string(++_createdMessageCount));
    return object.GetComponent<AiNpcChatMessageView>();
}

// Must be called before the bubble is set up, or a finish raised during setup would be missed. The
// view must not be null.
void AiNpcChatContentController::Track(AiNpcChatMessageView* view, bool animating) {
    view->MessageFinishedWritingEvent().Subscribe(this, &AiNpcChatContentController::OnMessageFinished);
    if (animating) {
        _animatingMessages.emplace_back(view);
    }
    _allMessages.emplace_back(view);
}

void AiNpcChatContentController::OnMessageSent(AiNpcChatMessagingService* /*sender*/,
                                               const AiNpcMessageSentArgs& args) {
    // A new message makes any earlier retry pointless, so the flags are cleared even for voice
    // messages, which get no bubble here.
    for (const ViewHandle& handle : _allMessages) {
        if (AiNpcChatMessageView* view = handle.Get()) {
            view->SetRetryable(false);
        }
    }
    if (args.IsVoiceMessage) {
        return;
    }
    // Set before the bubble exists, because an empty text can finish during its setup and
    // OnMessageFinished then reads this flag to decide on the dots.
    _pendingResponse = true;
    engine::render::ParticleSystem* left = _leftParticles.Get();
    engine::render::ParticleSystem* right = _rightParticles.Get();
    if (left && right) {
        left->Play();
        right->Play();
    }
    AiNpcChatMessageView* view = CreateMessage();
    if (!view) {
        return;
    }
    // Tracked and blocking before it is set up, so a bubble that finishes at once (an empty text) is let go.
    Track(view, true);
    _aiNpcChatMessagingService->AddMessageBlocker(view);
    view->SetupMessageBoxAsync(this, args.Message, true);
    RebuildLayout();
}

void AiNpcChatContentController::OnMessageFinished(AiNpcChatMessageView* view,
                                                   const engine::EmptyArgs& /*args*/) {
    Erase(_animatingMessages, view);
    // Only the player's bubbles are given a blocker, so a finished reply just leaves the typing
    // list.
    if (view->MessageSenderType() != MessageSenderType::User) {
        return;
    }
    _aiNpcChatMessagingService->RemoveMessageBlocker(view);
    view->MessageFinishedWritingEvent().Unsubscribe(this, &AiNpcChatContentController::OnMessageFinished);
    // The dots for a sent message come up only after its own text has typed out.
    if (_pendingResponse) {
        ShowTypingBubble();
    }
}

void AiNpcChatContentController::OnMessageReceived(AiNpcChatMessagingService* /*sender*/,
                                                   const AiNpcMessageReceivedArgs& args) {
    if (args.IsVoiceMessage) {
        return;
    }
    // A reply for another companion never shows here, whatever its conversation id (a canned reply on a
    // new thread has none, like this companion's new thread).
    const std::string npcId = _npcSelectionServices->GetSelectedNpcId();
    if (args.NpcId != npcId) {
        return;
    }
    // The thread is chosen by the activity running when the reply arrives, not when the message
    // was sent. A reply to a conversation that has since left the screen fails the check below and
    // gets no bubble.
    const auto thread =
        _historyProvider->GetRelevantChatMessageHistory(npcId, _activitiesServices->CurrentActivityId());
    if (thread->ConversationId != args.Response.ConversationId) {
        return;
    }
    // Runs before ShowReply adds anything, so back() is the newest bubble ahead of this reply, the
    // one the retry button belongs on.
    if (!thread->GetMessageSequence().empty() && thread->GetLastMessage()->IsRetryable() &&
        !_allMessages.empty()) {
        if (AiNpcChatMessageView* last = _allMessages.back().Get()) {
            last->SetRetryable(true);
        }
    }
    ShowReply(args, GetDestroyCancellationToken()).Forget();
}

// The arguments are taken by value because the coroutine can outlive the event call that supplied
// them.
engine::Task<void> AiNpcChatContentController::ShowReply(AiNpcMessageReceivedArgs args,
                                                         engine::CancellationToken token) {
    // With nothing typing, the wait is skipped and the reply appears within the event call itself.
    if (!_animatingMessages.empty()) {
        try {
            co_await engine::WaitUntil([this] { return _animatingMessages.empty(); }, token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
    // Cleared only after the wait: a player's bubble finishing in the meantime may still bring up
    // the dots, which are then hidden here to make room for the reply.
    _pendingResponse = false;
    HideTypingBubble();
    AiNpcChatMessageView* view = CreateMessage();
    if (!view) {
        co_return;
    }
    // Tracked before setup like a sent bubble, since a reply without content becomes an empty
    // text. It blocks no messages.
    Track(view, true);
    if (AiNpcResponseFeedbackView* feedback = view->FeedbackView()) {
        feedback->Setup(this, args);
    }
    view->SetupMessageBox(this, args.Response.Message.Content.value_or(std::string()), false);
    RebuildLayout();
}

void AiNpcChatContentController::OnNpcSelectionConfirmed(NpcSelectionServices* /*sender*/,
                                                         const engine::EmptyArgs& /*args*/) {
    RefreshIfNeeded();
}

void AiNpcChatContentController::OnActivityChanged(
    ActivitiesServices* /*sender*/, const std::shared_ptr<const ActivityTemplate>& /*activity*/) {
    // Starts and stops share this handler, so the event's activity is ignored and the service is
    // asked what is running now.
    const std::shared_ptr<const ActivityTemplate> current = _activitiesServices->GetCurrentActivityTemplate();
    if (current) {
        const bool separate = StartsSeparateThread(current);
        // A separate thread starts afresh each time. Its history is cleared before the refresh at
        // the end, as a rebuild would otherwise draw the old entries again.
        if (separate) {
            _historyProvider
                ->GetActivityChatMessageHistory(_npcSelectionServices->GetSelectedNpcId(),
                                                current->ActivityId)
                ->ClearHistory();
        }
        const bool started = _aiNpcChatMessagingService->TryColdOpen(current->ActivityId);
        // Dots appear only when the companion is about to open a separate thread; in a shared
        // thread the opening line comes without them.
        if (started && separate) {
            ShowTypingBubble();
        } else {
            HideTypingBubble();
        }
    } else {
        HideTypingBubble();
    }
    RefreshIfNeeded();
}

// The last known ids change only in Rebuild, and being empty at first they force a rebuild on the
// first call. Going from no activity to one that shares the main thread keeps the bubbles; moving
// on to one with its own thread rebuilds, and so does leaving that one, because the last known
// activity is checked too.
void AiNpcChatContentController::RefreshIfNeeded() {
    const std::string npcId = _npcSelectionServices->GetSelectedNpcId();
    const std::string activityId = _activitiesServices->CurrentActivityId();
    const auto current = _activitiesProvider->GetActivityTemplate(activityId);
    const auto lastKnown =
        _activitiesProvider->GetActivityTemplate(_lastKnownActivityId.value_or(std::string()));
    const bool companionChanged = _lastKnownNpcId != npcId;
    const bool threadChanged = _lastKnownActivityId != activityId &&
                               (StartsSeparateThread(current) || StartsSeparateThread(lastKnown));
    if (companionChanged || threadChanged) {
        Rebuild(npcId, activityId);
    }
}

// The bubbles themselves are not destroyed; a caller that wants them gone does that separately.
void AiNpcChatContentController::Release(std::vector<ViewHandle>& views) {
    for (const ViewHandle& handle : views) {
        if (AiNpcChatMessageView* view = handle.Get()) {
            view->MessageFinishedWritingEvent().Unsubscribe(this,
                                                            &AiNpcChatContentController::OnMessageFinished);
            _aiNpcChatMessagingService->RemoveMessageBlocker(view);
        }
    }
    views.clear();
}

void AiNpcChatContentController::Rebuild(const std::string& npcId, const std::string& activityId) {
    _lastKnownNpcId = npcId;
    _lastKnownActivityId = activityId;
    // Bubbles destroyed while typing never finish: nothing may go on waiting for them.
    Release(_animatingMessages);
    // A bubble calls OnMessageViewDestroyed as it goes, which erases from _allMessages. Walking a
    // local copy keeps that from disturbing this loop.
    std::vector<ViewHandle> destroyed = std::move(_allMessages);
    _allMessages.clear();
    for (const ViewHandle& handle : destroyed) {
        if (AiNpcChatMessageView* view = handle.Get()) {
            // Switched off first, so an old bubble takes up no room in the layout even if its
            // destruction comes later.
            view->GetGameObject().SetActive(false);
            GetScene().Destroy(view->GetGameObject());
        }
    }
    const auto thread = _historyProvider->GetRelevantChatMessageHistory(npcId, activityId);
    for (const auto& entry : thread->GetMessageSequence()) {
        if (AiNpcChatMessageView* view = CreateMessage()) {
            // History is shown in full at once, so these bubbles skip Track and hold no blocker.
            // Any source other than Npc is drawn as the player's, the same flag a sent message
            // passes.
            view->SetupMessageBoxImmediate(*entry, entry->Source() != ChatMessageSource::Npc);
            _allMessages.emplace_back(view);
        }
    }
    // The dots bubble is older than the ones just made, so it has to be moved back below them.
    if (AiNpcChatMessageView* dots = _npcMessageTypingBubble.Get()) {
        dots->GetGameObject().SetAsLastSibling();
    }
    RebuildLayoutLater(GetDestroyCancellationToken()).Forget();
}

engine::Task<void> AiNpcChatContentController::RebuildLayoutLater(engine::CancellationToken token) {
    try {
        // The token is cancelled with the component, so the layout call after the wait never runs
        // on a destroyed object.
        co_await engine::DelayFrames(2, token);
    } catch (const engine::OperationCanceledException&) {
        co_return;
    }
    RebuildLayout();
}

void AiNpcChatContentController::OnGiftSent(GiftingController* /*sender*/, const GiftingArguments& args) {
    engine::ui::RectTransform* parent = _messageParent.Get();
    if (!parent || !_container || _giftMessageTemplate.empty()) {
        return;
    }
    engine::scene::GameObject& object =
        _container->InstantiateTemplate(_giftMessageTemplate, &parent->GetGameObject());
    // Gifts and messages draw on one counter: after three objects, a gift becomes "Gift4" and the
    // next bubble "Message5".
    object.SetName("Gift" + std::to_string(++_createdMessageCount));
    if (auto* view = object.GetComponent<AiNpcChatGiftMessageView>()) {
        view->Setup(_inventoryProvider ? _inventoryProvider->GetItemIconById(args.ItemId) : std::nullopt);
    }
    RebuildLayout();
}

void AiNpcChatContentController::RebuildLayout() {
    if (auto* parent = _messageParent.Get()) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    }
}

void AiNpcChatContentController::TryResendLatestMessage() {
    const auto thread = _historyProvider->GetRelevantChatMessageHistory(
        _npcSelectionServices->GetSelectedNpcId(), _activitiesServices->CurrentActivityId());
    const auto& entries = thread->GetMessageSequence();
    // Walks back from the newest entry, passing over replies. For user "hi", a reply, user "bye",
    // a reply, it sends "bye"; a thread with no user entry sends nothing.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if ((*it)->Source() == ChatMessageSource::User) {
            _aiNpcChatMessagingService->SendMessage((*it)->Message());
            return;
        }
    }
}

void AiNpcChatContentController::OnMessageViewDestroyed(AiNpcChatMessageView* view) {
    Erase(_allMessages, view);
    Erase(_animatingMessages, view);
    // The service is still null if a bubble goes before injection.
    if (_aiNpcChatMessagingService) {
        _aiNpcChatMessagingService->RemoveMessageBlocker(view);
    }
}

void AiNpcChatContentController::ShowTypingBubble() {
    if (AiNpcChatMessageView* dots = _npcMessageTypingBubble.Get()) {
        dots->ShowDotsAnimation();
        // Bubbles added since the dots were last placed would otherwise sit below them.
        dots->GetGameObject().SetAsLastSibling();
    }
}

void AiNpcChatContentController::HideTypingBubble() {
    if (AiNpcChatMessageView* dots = _npcMessageTypingBubble.Get()) {
        dots->HideDotsAnimation();
    }
}

} // namespace game
