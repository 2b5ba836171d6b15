/*
 * Fills a chat bubble and drives its typing, its retry button and the dots animation. Each setup
 * path starts with Prepare, which stores the controller and lays out the sides; the text is then
 * trimmed, stored and either typed out or shown at once, after a wait if it arrives as a task.
 * Typing and waiting run as coroutines on the destroy token, while the dots have a token source of
 * their own, tied to enabling and disabling. The controller, where there is one, is asked to
 * rebuild the layout as the bubble grows and is told when it is destroyed.
 */
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"

#include "engine/async/Combinators.h"
#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/text/Utf8.h"
#include "engine/text/WhiteSpace.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AiNpcResponseFeedbackView.h"
#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"
#include "game/UI/AiNpcChat/ChatTextFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

namespace game {

namespace {

// Two characters, a backslash and the letter n, not a real line feed.
constexpr std::string_view TrailingLineBreak = "\\n";
constexpr const char* Dot = "\u2022";
constexpr double DotPeriod = 0.6;
constexpr double DotLag = 0.1;
constexpr float RetryPopSeconds = 0.4f;

// Whole-number rounding with halves to the even neighbour.
int RoundHalfToEven(double value) {
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

void AiNpcChatMessageView::SetParts(const Parts& parts) {
    _textOutput = parts.TextOutput;
    _autoSizeFromChildText = parts.AutoSize;
    _localUserBackground = parts.LocalUserBackground;
    _nonLocalUserBackground = parts.NonLocalUserBackground;
    _aiNpcResponseFeedbackView = parts.FeedbackView;
    _textContainerRect = parts.TextContainerRect;
    _emptySpaceRect = parts.EmptySpaceRect;
    _retryButtonView = parts.RetryButton;
}

void AiNpcChatMessageView::SetTextColors(glm::vec4 localUserTextColor, glm::vec4 nonLocalUserTextColor) {
    _localUserTextColor = localUserTextColor;
    _nonLocalUserTextColor = nonLocalUserTextColor;
}

void AiNpcChatMessageView::Inject(engine::di::Injector& injector) {
    // May stay null; SetRetryable then looks for a current manager and, failing that, works
    // without animation.
    _tweens = injector.TryResolve<engine::TweenManager>();
}

void AiNpcChatMessageView::OnInjected() {
    if (auto* retry = _retryButtonView.Get()) {
        _retryClicked = retry->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { TryResendLatestMessage(); });
    }
}

std::string AiNpcChatMessageView::TrimMessage(std::string_view text) {
    // The first trim brings a marker followed by spaces to the very end, where ends_with can find
    // it; the second removes the spaces that stood before it. Only one marker is cut, so of two in
    // a row the first stays.
    std::string trimmed = engine::Trim(text);
    if (trimmed.ends_with(TrailingLineBreak)) {
        trimmed.resize(trimmed.size() - TrailingLineBreak.size());
    }
    return engine::Trim(trimmed);
}

void AiNpcChatMessageView::Prepare(AiNpcChatContentController* controller, bool isLocalUserMessage) {
    _aiNpcChatContentController = controller;
    const float fill = _messageScreenFillPercentage;
    // Sets the horizontal anchors and zeroes the horizontal offsets, so the rectangle covers just
    // that share of its parent's width; the y values are read back and kept. With a fill of 0.55
    // the user's text spans 0.45 to 1 and the other side's 0 to 0.55.
    auto place = [](engine::ui::RectTransform* rect, float minX, float maxX) {
        if (!rect) {
            return;
        }
        rect->SetAnchorMin(glm::vec2(minX, rect->GetAnchorMin().y));
        rect->SetAnchorMax(glm::vec2(maxX, rect->GetAnchorMax().y));
        rect->SetOffsetMin(glm::vec2(0.0f, rect->GetOffsetMin().y));
        rect->SetOffsetMax(glm::vec2(0.0f, rect->GetOffsetMax().y));
    };
    engine::ui::RectTransform* emptySpace = _emptySpaceRect.Get();
    engine::ui::RectTransform* textContainer = _textContainerRect.Get();
    if (isLocalUserMessage) {
        place(emptySpace, 0.0f, fill);
        place(textContainer, 1.0f - fill, 1.0f);
        if (emptySpace) {
            emptySpace->GetGameObject().SetAsFirstSibling();
        }
    } else {
        place(emptySpace, 1.0f - fill, 1.0f);
        place(textContainer, 0.0f, fill);
        if (emptySpace) {
            emptySpace->GetGameObject().SetAsLastSibling();
        }
    }
    if (auto* field = _textOutput.Get()) {
        if (auto* label = field->GetTextComponent()) {
            label->SetAlignment(isLocalUserMessage ? engine::ui::Label::Alignment::TopRight
                                                   : engine::ui::Label::Alignment::TopLeft);
            label->SetColor(isLocalUserMessage ? _localUserTextColor : _nonLocalUserTextColor);
        }
    }
    if (auto* background = _localUserBackground.Get()) {
        background->SetActive(isLocalUserMessage);
    }
    if (auto* background = _nonLocalUserBackground.Get()) {
        background->SetActive(!isLocalUserMessage);
    }
    SetRetryable(false);
}

void AiNpcChatMessageView::Store(std::string message, bool isLocalUserMessage) {
    _message = std::move(message);
    _messageSenderType = isLocalUserMessage ? game::MessageSenderType::User : game::MessageSenderType::AiNpc;
}

void AiNpcChatMessageView::SetupMessageBox(AiNpcChatContentController* controller, std::string_view text,
                                           bool isLocalUserMessage) {
    Prepare(controller, isLocalUserMessage);
    Store(TrimMessage(text), isLocalUserMessage);
    StartTyping();
}

void AiNpcChatMessageView::SetupMessageBoxAsync(AiNpcChatContentController* controller,
                                                engine::Task<std::string> text, bool isLocalUserMessage) {
    Prepare(controller, isLocalUserMessage);
    // The dots are only shown, not stored: Message() does not change until AwaitText has the real
    // text.
    ShowText("...");
    AwaitText(std::move(text), isLocalUserMessage, GetDestroyCancellationToken()).Forget();
}

void AiNpcChatMessageView::SetupMessageBoxImmediate(const AiNpcChatMessageEntry& entry,
                                                    bool isLocalUserMessage) {
    // Without a controller the bubble neither rebuilds the transcript's layout nor reports its
    // destruction. This path does not raise the finished event either.
    Prepare(nullptr, isLocalUserMessage);
    Store(TrimMessage(entry.Message()), isLocalUserMessage);
    ShowText(ChatTextFormatter::FormatString(_message));
    if (auto* autoSize = _autoSizeFromChildText.Get()) {
        autoSize->Refresh();
    }
}

engine::Task<void> AiNpcChatMessageView::AwaitText(engine::Task<std::string> text, bool isLocalUserMessage,
                                                   engine::CancellationToken token) {
    std::string received;
    try {
        received = co_await engine::WithCancellation(std::move(text), token);
    } catch (const engine::OperationCanceledException&) {
        // Cancelled with the bubble's destruction, so no member is touched from here on.
        co_return;
    } catch (const std::exception& error) {
        engine::Log::Warning("Could not show the chat message: {0}", error.what());
        GetGameObject().SetActive(false);
        // Fetched before Destroy, so the rebuild below reads nothing from the bubble any more.
        AiNpcChatContentController* controller = Controller();
        GetScene().Destroy(GetGameObject());
        if (controller) {
            controller->RebuildLayout();
        }
        co_return;
    }
    Store(TrimMessage(received), isLocalUserMessage);
    StartTyping();
}

void AiNpcChatMessageView::StartTyping() {
    if (_message.empty()) {
        // Nothing to type: the bubble is finished at once, so nothing waits for it.
        ShowText(std::string());
        _messageFinishedWritingEvent.Raise(this, engine::EmptyArgs{});
        return;
    }
    TypeOut(_message, GetDestroyCancellationToken()).Forget();
}

// Works on its own copy, so a later Store cannot change the string being walked. At the default 20
// characters per second a step waits 0.05 s, and a stop character 0.3 s: "Hi." takes about 0.4 s,
// including the wait after the full stop, before the finished event is raised.
engine::Task<void> AiNpcChatMessageView::TypeOut(std::string text, engine::CancellationToken token) {
    const double defaultDelay = 1.0 / static_cast<double>(_messageSmootheningEffectSpeed);
    std::string written;
    written.reserve(text.size());
    for (const engine::Utf8CodePoint codePoint : engine::Utf8CodePoints(text)) {
        // Appends all bytes of a code point together, so the field is never given half a
        // character; "é" adds two bytes in one step.
        written.append(text, codePoint.Offset, codePoint.Length);
        ShowText(ChatTextFormatter::FormatString(written));
        if (auto* autoSize = _autoSizeFromChildText.Get()) {
            autoSize->Refresh();
        }
        RebuildTranscriptLayout();
        const char32_t value = codePoint.Value;
        const bool stop = value == U'.' || value == U'!' || value == U'?';
        try {
            co_await engine::Delay(stop ? _stopCharacterDelay : defaultDelay, token);
        } catch (const engine::OperationCanceledException&) {
            // A cancelled bubble ends without raising the finished event.
            co_return;
        }
    }
    _messageFinishedWritingEvent.Raise(this, engine::EmptyArgs{});
}

void AiNpcChatMessageView::ShowText(const std::string& text) {
    if (auto* field = _textOutput.Get()) {
        field->SetTextWithoutNotify(text);
    }
}

void AiNpcChatMessageView::RebuildTranscriptLayout() {
    if (auto* controller = Controller()) {
        controller->RebuildLayout();
    }
}

void AiNpcChatMessageView::SetRetryable(bool isRetryable) {
    engine::ui::Button* retry = _retryButtonView.Get();
    if (!retry) {
        return;
    }
    engine::scene::GameObject& object = retry->GetGameObject();
    if (!isRetryable) {
        object.SetActive(false);
        return;
    }
    object.SetActive(true);
    engine::TweenManager* tweens = _tweens ? _tweens : engine::TweenManager::TryCurrent();
    if (!tweens) {
        // Full size at once, also when an earlier pop was cut short at a smaller scale.
        object.GetTransform().SetLocalScale(glm::vec3(1.0f));
        return;
    }
    // An older pop still running would go on writing the scale that is reset here. OutBack
    // overshoots 1 slightly before settling.
    tweens->Kill(&object.GetTransform());
    object.GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::ui::TweenScale(object.GetTransform(), 1.0f, RetryPopSeconds, *tweens)
        .SetEase(engine::Ease::OutBack);
}

void AiNpcChatMessageView::TryResendLatestMessage() {
    // Hidden before the resend, so the button cannot be clicked again until SetRetryable shows it
    // once more.
    SetRetryable(false);
    if (auto* controller = Controller()) {
        controller->TryResendLatestMessage();
    }
}

std::string AiNpcChatMessageView::DotsText(double time) {
    std::string text;
    for (int dot = 0; dot < 3; ++dot) {
        double u = time - DotLag * dot;
        // Wraps u into one period, also for negative values, which fmod would leave negative: at
        // time 0 the second dot has u = -0.1, which becomes 0.5.
        u -= DotPeriod * std::floor(u / DotPeriod);
        // A triangle wave, 0 at the ends of the period and 1 at 0.3, mapped to an opacity from 0.2
        // to 1. At time 0.3 the three dots have u = 0.3, 0.2 and 0.1, so alpha is 255, 187 and
        // 119, written FF, BB and 77.
        const double v = std::clamp((0.3 - std::abs(u - 0.3)) / 0.3, 0.0, 1.0);
        const double opacity = 0.2 + 0.8 * v;
        const int alpha = std::clamp(RoundHalfToEven(opacity * 255.0), 0, 255);
        // Two digits and the closing zero; the clamp to 255 keeps the number from needing a third
        // digit.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(alpha));
        text += "<alpha=#";
        text += hex;
        text += ">";
        text += Dot;
    }
    return text;
}

void AiNpcChatMessageView::ShowDotsAnimation() {
    // Only switches the object; the loop itself is started in OnEnable and stopped in OnDisable.
    GetGameObject().SetActive(true);
}

void AiNpcChatMessageView::HideDotsAnimation() {
    GetGameObject().SetActive(false);
}

void AiNpcChatMessageView::OnEnable() {
    // The mark must be set before the bubble is enabled, or no dots start.
    if (!_isDotAnimationBubble) {
        return;
    }
    // Ends any earlier loop first, so two never write to the same field.
    StopDots();
    _dotsCancellation = std::make_unique<engine::CancellationTokenSource>();
    RunDots(_dotsCancellation->Token()).Forget();
}

void AiNpcChatMessageView::OnDisable() {
    if (!_isDotAnimationBubble) {
        return;
    }
    StopDots();
    // Clears the last frame of dots, which would otherwise stay in the field.
    ShowText(std::string());
}

void AiNpcChatMessageView::StopDots() {
    if (_dotsCancellation) {
        _dotsCancellation->Cancel();
        _dotsCancellation.reset();
    }
}

engine::Task<void> AiNpcChatMessageView::RunDots(engine::CancellationToken token) {
    engine::FrameLoop& loop = engine::FrameLoop::Current();
    while (!token.IsCancellationRequested()) {
        // Uses the loop's clock rather than a count from the start, so the text depends on the
        // time alone and the pulse does not restart with the bubble.
        ShowText(DotsText(loop.Time().Time()));
        try {
            co_await engine::NextFrame(token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
}

void AiNpcChatMessageView::OnDestroy() {
    StopDots();
    _retryClicked.Disconnect();
    // Null for history bubbles, which were set up without a controller.
    if (auto* controller = Controller()) {
        controller->OnMessageViewDestroyed(this);
    }
}

} // namespace game
