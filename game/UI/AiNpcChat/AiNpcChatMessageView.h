#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/AiNpcChat/AiNpcChatMessageEntry.h"
#include "game/UI/AiNpcChat/MessageSenderType.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class TweenManager;
}

namespace game {

class AiNpcChatContentController;
class AiNpcResponseFeedbackView;
class AutoSizeFromChildText;

// One speech bubble of the transcript. A bubble with a known text types itself out code point by code
// point (a pause after ".", "!" and "?"), then raises MessageFinishedWritingEvent; a bubble whose trimmed
// text is empty counts as finished at once. A bubble drawn from the history shows its text at once. The
// dots bubble shows three pulsing dots while it is enabled.
class AiNpcChatMessageView : public engine::scene::Component {
public:
    using FinishedEvent = engine::Event<engine::EmptyArgs, AiNpcChatMessageView>;

    struct Parts {
        engine::ui::InputField* TextOutput = nullptr;
        AutoSizeFromChildText* AutoSize = nullptr;
        engine::scene::GameObject* LocalUserBackground = nullptr;
        engine::scene::GameObject* NonLocalUserBackground = nullptr;
        AiNpcResponseFeedbackView* FeedbackView = nullptr;
        engine::ui::RectTransform* TextContainerRect = nullptr;
        engine::ui::RectTransform* EmptySpaceRect = nullptr;
        engine::ui::Button* RetryButton = nullptr;
    };

    // Authored.
    void SetParts(const Parts& parts);
    void SetTextColors(glm::vec4 localUserTextColor, glm::vec4 nonLocalUserTextColor);
    void SetMessageScreenFillPercentage(float percentage) { _messageScreenFillPercentage = percentage; }
    // Characters per second.
    void SetMessageSmootheningEffectSpeed(float speed) { _messageSmootheningEffectSpeed = speed; }
    void SetStopCharacterDelay(float seconds) { _stopCharacterDelay = seconds; }

    // A bubble that types out a known text.
    void SetupMessageBox(AiNpcChatContentController* controller, std::string_view text,
                         bool isLocalUserMessage);
    // A bubble whose text arrives later: "..." until then. A failed text hides and destroys the bubble.
    void SetupMessageBoxAsync(AiNpcChatContentController* controller, engine::Task<std::string> text,
                              bool isLocalUserMessage);
    // A bubble drawn at once from a history entry.
    void SetupMessageBoxImmediate(const AiNpcChatMessageEntry& entry, bool isLocalUserMessage);

    // Shows (popping in) or hides the retry button.
    void SetRetryable(bool isRetryable);
    // The retry button's action: hides the button and resends through the transcript.
    void TryResendLatestMessage();

    void MarkAsDotAnimationBubble() { _isDotAnimationBubble = true; }
    bool IsDotAnimationBubble() const { return _isDotAnimationBubble; }
    void ShowDotsAnimation();
    void HideDotsAnimation();

    game::MessageSenderType MessageSenderType() const { return _messageSenderType; }
    // The text after trimming.
    const std::string& Message() const { return _message; }
    AiNpcChatContentController* Controller() const { return _aiNpcChatContentController.Get(); }
    AiNpcResponseFeedbackView* FeedbackView() const { return _aiNpcResponseFeedbackView.Get(); }
    engine::ui::InputField* TextOutput() const { return _textOutput.Get(); }
    engine::ui::Button* RetryButton() const { return _retryButtonView.Get(); }

    // Raised with the bubble when the typing effect has written the last character.
    FinishedEvent& MessageFinishedWritingEvent() { return _messageFinishedWritingEvent; }

    // Without a trailing backslash and "n", and without white space at both ends.
    static std::string TrimMessage(std::string_view text);
    // The dots at that time of the frame loop: "<alpha=#XX>•" three times, each dot pulsing over 0.6 s,
    // 0.1 s behind the one before.
    static std::string DotsText(double time);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Prepare(AiNpcChatContentController* controller, bool isLocalUserMessage);
    void Store(std::string message, bool isLocalUserMessage);
    void StartTyping();
    void ShowText(const std::string& text);
    engine::Task<void> TypeOut(std::string text, engine::CancellationToken token);
    engine::Task<void> AwaitText(engine::Task<std::string> text, bool isLocalUserMessage,
                                 engine::CancellationToken token);
    engine::Task<void> RunDots(engine::CancellationToken token);
    void StopDots();
    void RebuildTranscriptLayout();

    engine::scene::Handle<engine::ui::InputField> _textOutput;
    engine::scene::Handle<AutoSizeFromChildText> _autoSizeFromChildText;
    engine::scene::Handle<engine::scene::GameObject> _localUserBackground;
    engine::scene::Handle<engine::scene::GameObject> _nonLocalUserBackground;
    engine::scene::Handle<AiNpcResponseFeedbackView> _aiNpcResponseFeedbackView;
    engine::scene::Handle<engine::ui::RectTransform> _textContainerRect;
    engine::scene::Handle<engine::ui::RectTransform> _emptySpaceRect;
    engine::scene::Handle<engine::ui::Button> _retryButtonView;
    glm::vec4 _localUserTextColor{1.0f};
    glm::vec4 _nonLocalUserTextColor{1.0f};
    float _messageScreenFillPercentage = 0.55f;
    float _messageSmootheningEffectSpeed = 20.0f;
    float _stopCharacterDelay = 0.3f;

    game::MessageSenderType _messageSenderType = game::MessageSenderType::User;
    std::string _message;
    engine::scene::Handle<AiNpcChatContentController> _aiNpcChatContentController;
    std::unique_ptr<engine::CancellationTokenSource> _dotsCancellation;
    bool _isDotAnimationBubble = false;
    engine::TweenManager* _tweens = nullptr;

    FinishedEvent _messageFinishedWritingEvent;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _retryClicked;
};

} // namespace game
