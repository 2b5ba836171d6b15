/*
 * Takes text from an input field and hands it to the messaging service, one typed send at a time.
 * Submits and trailing line feeds both end in TrySendMessage, which starts the Send coroutine;
 * _sendingMessage blocks further sends until the service has answered. Voice recording borrows the
 * same field: its text and the placeholder are put away at the start and restored at the end.
 */
#include "game/UI/AiNpcChat/AiNpcChatMessageSenderView.h"

#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/text/WhiteSpace.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/Tutorial/TutorialController.h"
#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"

#include <exception>
#include <utility>

namespace game {

void AiNpcChatMessageSenderView::Inject(engine::di::Injector& injector) {
    _aiNpcChatMessagingService = injector.Resolve<AiNpcChatMessagingService>();
    _tutorialController = injector.Resolve<TutorialController>();
}

void AiNpcChatMessageSenderView::OnInjected() {
    if (auto* voiceNote = _speechToTextChatView.Get()) {
        _microphoneStatus = voiceNote->MicrophoneTranscriptionStatusUpdatedEvent().Subscribe(
            [this](SpeechToTextChatView* sender, const engine::EmptyArgs&) {
                // The event says only that the status changed; the sender tells which way.
                if (sender->IsRecording()) {
                    OnMicrophoneRecordingStarted();
                } else {
                    OnMicrophoneRecordingEnded();
                }
            });
    }
    if (auto* placeholder = _placeholderTextField.Get()) {
        // Kept now, because recording blanks the label and needs this text to restore it.
        _placeholderText = placeholder->GetText();
    }
    if (auto* field = _inputField.Get()) {
        _valueChanged = field->ValueChanged().Subscribe(
            [this](engine::ui::InputField*, const std::string& text) { OnTextChanged(text); });
        _submitted = field->Submitted().Subscribe(
            [this](engine::ui::InputField*, const std::string& text) { TrySendMessage(text); });
    }
}

void AiNpcChatMessageSenderView::OnDestroy() {
    _valueChanged.Disconnect();
    _submitted.Disconnect();
    _microphoneStatus.Disconnect();
}

void AiNpcChatMessageSenderView::OnTextChanged(const std::string& text) {
    if (auto* autoSize = _autoSize.Get()) {
        autoSize->Refresh();
    }
    if (text.empty() || text.back() != '\n') {
        return;
    }
    // Exactly one line feed goes: "hi\n" becomes "hi". The field is updated even if TrySendMessage
    // then refuses, so text typed during a pending send stays there without the line feed.
    std::string shortened = text.substr(0, text.size() - 1);
    if (auto* field = _inputField.Get()) {
        field->SetText(shortened);
    }
    TrySendMessage(shortened);
}

void AiNpcChatMessageSenderView::TrySendMessage(const std::string& text) {
    engine::ui::InputField* field = _inputField.Get();
    // The field is checked as well as the argument: Send empties it, so a later submit still
    // carrying the old text sends nothing.
    if (_sendingMessage || !field || field->GetText().empty() || engine::IsBlank(text)) {
        return;
    }
    Send(text).Forget();
}

// The text is taken by value, since a caller's string, such as the local one in OnTextChanged, is
// gone once the coroutine is suspended.
engine::Task<void> AiNpcChatMessageSenderView::Send(std::string text) {
    _sendingMessage = true;
    engine::ui::InputField* field = _inputField.Get();
    if (field) {
        field->SetText(std::string());
        if (_tutorialController->IsInTutorial()) {
            field->DeactivateInputField();
        }
    }
    // The view may be gone by the time the reply has been delivered; only the flag is touched after.
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    // Holds an error until the flag is lowered, so a failed send lets the next message through
    // just as a delivered one does.
    std::exception_ptr failure;
    try {
        co_await _aiNpcChatMessagingService->SendMessageAsync(std::move(text));
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends: nothing to report
    } catch (...) {
        failure = std::current_exception();
    }
    if (destroyed.IsCancellationRequested()) {
        co_return;
    }
    _sendingMessage = false;
    if (failure) {
        engine::Log::Exception(failure);
    }
}

void AiNpcChatMessageSenderView::OnMicrophoneRecordingStarted() {
    if (auto* field = _inputField.Get()) {
        _oldText = field->GetText();
        // With the field empty, TrySendMessage sends nothing.
        field->SetText(std::string());
    }
    if (auto* placeholder = _placeholderTextField.Get()) {
        placeholder->SetText(std::string());
    }
}

void AiNpcChatMessageSenderView::OnMicrophoneRecordingEnded() {
    if (auto* field = _inputField.Get()) {
        field->SetText(_oldText);
    }
    if (auto* placeholder = _placeholderTextField.Get()) {
        placeholder->SetText(_placeholderText);
    }
    _oldText.clear();
}

} // namespace game
