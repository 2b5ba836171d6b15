#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"
#include "game/UI/AiNpcChat/SpeechToTextChatView.h"

#include <string>

namespace game {

class AiNpcChatMessagingService;
class TutorialController;

// The chat's text input. A submit, or a line feed typed at the end, sends the text (without the line
// feed) unless it is blank or a typed send is still waiting for its reply; the field empties as the send
// starts. While a tutorial runs, each send also closes the keyboard.
class AiNpcChatMessageSenderView : public engine::scene::Component {
public:
    // Authored.
    void SetInputField(engine::ui::InputField* inputField) { _inputField = inputField; }
    void SetAutoSize(AutoSizeFromChildText* autoSize) { _autoSize = autoSize; }
    void SetPlaceholderTextField(engine::ui::Label* placeholder) { _placeholderTextField = placeholder; }
    void SetSpeechToTextChatView(SpeechToTextChatView* view) { _speechToTextChatView = view; }

    // The field's submit action.
    void TrySendMessage(const std::string& text);
    bool IsSendingMessage() const { return _sendingMessage; }

    // The voice note's recording: the typed text and the placeholder step aside while it runs.
    void OnMicrophoneRecordingStarted();
    void OnMicrophoneRecordingEnded();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void OnTextChanged(const std::string& text);
    engine::Task<void> Send(std::string text);

    engine::scene::Handle<engine::ui::InputField> _inputField;
    engine::scene::Handle<AutoSizeFromChildText> _autoSize;
    engine::scene::Handle<engine::ui::Label> _placeholderTextField;
    engine::scene::Handle<SpeechToTextChatView> _speechToTextChatView;

    AiNpcChatMessagingService* _aiNpcChatMessagingService = nullptr;
    TutorialController* _tutorialController = nullptr;
    std::string _placeholderText;
    std::string _oldText;
    bool _sendingMessage = false;

    engine::Event<std::string, engine::ui::InputField>::ScopedConnection _valueChanged;
    engine::Event<std::string, engine::ui::InputField>::ScopedConnection _submitted;
    SpeechToTextChatView::StatusEvent::ScopedConnection _microphoneStatus;
};

} // namespace game
