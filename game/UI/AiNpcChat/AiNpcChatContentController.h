#pragma once

#include "engine/events/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/AiNpcChat/GiftingController.h"
#include "game/UI/MainMenu/ActivitiesServices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class ActivitiesProvider;
class AiNpcChatMessageHistoryProvider;
class AiNpcChatMessageView;
class AiNpcResponseFeedbackView;
class InventoryProvider;

// The chat transcript: the speech bubbles of the conversation on screen. It rebuilds itself from the
// conversation history when the chat shows or the companion or a separate activity thread changes, asks
// the companion to speak first, adds the player's bubbles (each a message blocker while it types out), the
// dots while the companion thinks, the replies typed out with their feedback row, and the retry button
// on a failed exchange. Each typed message sent plays the two particle effects. At its start it brings the
// canvases' layout up to date, then lays out the scroll content.
//
// A reply is shown only when it is for the selected companion and its conversation is the one of the
// thread on screen. A bubble destroyed before it has finished typing releases its blocker.
class AiNpcChatContentController : public engine::scene::Component {
public:
    // Authored.
    void SetMessageParent(engine::ui::RectTransform* messageParent) { _messageParent = messageParent; }
    void SetChatFadeTransform(engine::ui::RectTransform* chatFade) { _chatFadeTransform = chatFade; }
    void SetTextScroll(engine::ui::RectTransform* textScroll) { _textScroll = textScroll; }
    void SetMessageTemplate(std::string templateName) { _messageTemplate = std::move(templateName); }
    void SetFadePadding(float fadePadding) { _fadePadding = fadePadding; }
    // Gift bubbles: each gift the controller starts adds one with the item's icon (optional).
    void SetGiftMessageTemplate(std::string templateName) { _giftMessageTemplate = std::move(templateName); }
    void SetGiftingController(GiftingController* controller);
    // Played, both, as each typed message is sent (when both are set).
    void SetParticles(engine::render::ParticleSystem* left, engine::render::ParticleSystem* right) {
        _leftParticles = left;
        _rightParticles = right;
    }

    // Sends the newest user entry of the thread on screen again.
    void TryResendLatestMessage();
    // Lays out the bubbles now.
    void RebuildLayout();
    // Has a reply's feedback row refresh its bubble late in this frame (once, however often asked).
    void RequestFeedbackRefresh(AiNpcResponseFeedbackView& view);

    // The bubbles in screen order (the dots bubble, "Typing", is not among them). Bubbles are named
    // "Message1", "Message2"... in the order they are made.
    const std::vector<engine::scene::Handle<AiNpcChatMessageView>>& GetAllMessages() const {
        return _allMessages;
    }
    AiNpcChatMessageView* GetTypingBubble() const { return _npcMessageTypingBubble.Get(); }
    bool IsPendingResponse() const { return _pendingResponse; }
    std::size_t AnimatingMessageCount() const { return _animatingMessages.size(); }
    // The bubbles still typing out.
    const std::vector<engine::scene::Handle<AiNpcChatMessageView>>& GetAnimatingMessages() const {
        return _animatingMessages;
    }

    // Called by a bubble when it is destroyed.
    void OnMessageViewDestroyed(AiNpcChatMessageView* view);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnMessageSent(AiNpcChatMessagingService* sender, const AiNpcMessageSentArgs& args);
    void OnMessageReceived(AiNpcChatMessagingService* sender, const AiNpcMessageReceivedArgs& args);
    void OnNpcSelectionConfirmed(NpcSelectionServices* sender, const engine::EmptyArgs& args);
    void OnActivityChanged(ActivitiesServices* sender,
                           const std::shared_ptr<const ActivityTemplate>& activity);
    void OnMessageFinished(AiNpcChatMessageView* view, const engine::EmptyArgs& args);
    void OnGiftSent(GiftingController* sender, const GiftingArguments& args);

    engine::Task<void> ShowReply(AiNpcMessageReceivedArgs args, engine::CancellationToken token);
    engine::Task<void> RebuildLayoutLater(engine::CancellationToken token);
    void RefreshIfNeeded();
    void Rebuild(const std::string& npcId, const std::string& activityId);
    AiNpcChatMessageView* CreateMessage();
    void Track(AiNpcChatMessageView* view, bool animating);
    // Stops listening to those bubbles and lets go of their blockers, then forgets them.
    void Release(std::vector<engine::scene::Handle<AiNpcChatMessageView>>& views);
    void ShowTypingBubble();
    void HideTypingBubble();

    engine::scene::Handle<engine::ui::RectTransform> _messageParent;
    engine::scene::Handle<engine::ui::RectTransform> _chatFadeTransform;
    engine::scene::Handle<engine::ui::RectTransform> _textScroll;
    engine::scene::Handle<engine::render::ParticleSystem> _leftParticles;
    engine::scene::Handle<engine::render::ParticleSystem> _rightParticles;
    std::string _messageTemplate;
    std::string _giftMessageTemplate;
    engine::scene::Handle<GiftingController> _giftingController;
    float _fadePadding = 0.35f;

    engine::di::Container* _container = nullptr;
    AiNpcChatMessagingService* _aiNpcChatMessagingService = nullptr;
    AiNpcChatMessageHistoryProvider* _historyProvider = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    ActivitiesServices* _activitiesServices = nullptr;
    ActivitiesProvider* _activitiesProvider = nullptr;
    InventoryProvider* _inventoryProvider = nullptr;

    std::vector<engine::scene::Handle<AiNpcChatMessageView>> _allMessages;
    std::vector<engine::scene::Handle<AiNpcChatMessageView>> _animatingMessages;
    engine::scene::Handle<AiNpcChatMessageView> _npcMessageTypingBubble;
    std::vector<engine::scene::Handle<AiNpcResponseFeedbackView>> _feedbackRefreshes;
    std::vector<engine::scene::Handle<AiNpcResponseFeedbackView>> _runningFeedbackRefreshes;
    bool _pendingResponse = false;
    std::optional<std::string> _lastKnownNpcId;
    std::optional<std::string> _lastKnownActivityId;
    float _reduction = 0.0f;
    int _createdMessageCount = 0;

    AiNpcChatMessagingService::ChatEvent<AiNpcMessageSentArgs>::ScopedConnection _messageSent;
    AiNpcChatMessagingService::ChatEvent<AiNpcMessageReceivedArgs>::ScopedConnection _messageReceived;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _selectionConfirmed;
    ActivitiesServices::ActivityEvent::ScopedConnection _activityStarted;
    ActivitiesServices::ActivityEvent::ScopedConnection _activityStopped;
    GiftingController::GiftEvent::ScopedConnection _giftSent;
};

} // namespace game
