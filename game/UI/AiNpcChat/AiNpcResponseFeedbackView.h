#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/AiNpcChat/AiNpcMessageReceivedArgs.h"
#include "game/UI/AiNpcChat/FeedbackDisplayType.h"

#include <optional>
#include <string>

namespace game {

class AiNpcChatContentController;
class AutoSizeFromChildText;
class IMixpanelImplementation;
class IOrvellsFirebaseAuth;
class InputFieldCaretController;

// The row under a companion reply that rates it (thumbs up or down) or corrects its text (pencil, then
// confirm). Each rating and correction goes to analytics as "ChatFeedback" with the exchange. The row is
// hidden until Setup; rebuilt bubbles never get one. A correction changes only the bubble and the event.
class AiNpcResponseFeedbackView : public engine::scene::Component {
public:
    static constexpr const char* FeedbackEventName = "ChatFeedback";

    struct Parts {
        engine::scene::GameObject* View = nullptr;
        engine::ui::Button* ThumbsUpButton = nullptr;
        engine::ui::Button* ThumbsDownButton = nullptr;
        engine::ui::Button* PencilButton = nullptr;
        engine::ui::Button* ConfirmEditButton = nullptr;
        engine::scene::GameObject* EditedText = nullptr;
        engine::ui::InputField* InputField = nullptr;
        AutoSizeFromChildText* AutoSize = nullptr;
        InputFieldCaretController* CaretController = nullptr;
    };

    // Authored.
    void SetParts(const Parts& parts);
    void SetEditPadding(int editPadding) { _editPadding = editPadding; }
    void SetNormalPadding(int normalPadding) { _normalPadding = normalPadding; }

    // Shows the row in state Default for this reply.
    void Setup(AiNpcChatContentController* controller, const AiNpcMessageReceivedArgs& args);

    void RatePositive();
    void RateNegative();
    void EditMessage();
    void MessageEditFinished();
    // The field's change action while editing: the bubble is sized and the transcript laid out again late
    // in the frame (by the content controller).
    void TextEdited(const std::string& text);
    void RefreshAfterEdit();

    FeedbackDisplayType GetDisplayType() const { return _displayType; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void ShowState(FeedbackDisplayType type);
    void SendFeedback(FeedbackDisplayType type);

    engine::scene::Handle<engine::scene::GameObject> _view;
    engine::scene::Handle<engine::ui::Button> _thumbsUpButton;
    engine::scene::Handle<engine::ui::Button> _thumbsDownButton;
    engine::scene::Handle<engine::ui::Button> _pencilButton;
    engine::scene::Handle<engine::ui::Button> _confirmEditButton;
    engine::scene::Handle<engine::scene::GameObject> _editedText;
    engine::scene::Handle<engine::ui::InputField> _inputField;
    engine::scene::Handle<AutoSizeFromChildText> _autoSizeFromChildText;
    engine::scene::Handle<InputFieldCaretController> _inputFieldCaretController;
    int _editPadding = 60;
    int _normalPadding = 40;

    IOrvellsFirebaseAuth* _auth = nullptr;
    IMixpanelImplementation* _mixpanel = nullptr;
    engine::scene::Handle<AiNpcChatContentController> _aiNpcChatContentController;
    std::optional<AiNpcMessageReceivedArgs> _aiNpcMessageReceivedArgs;
    FeedbackDisplayType _displayType = FeedbackDisplayType::Default;

    using ClickEvent = engine::Event<engine::EmptyArgs, engine::ui::Button>;
    ClickEvent::ScopedConnection _thumbsUpClicked;
    ClickEvent::ScopedConnection _thumbsDownClicked;
    ClickEvent::ScopedConnection _pencilClicked;
    ClickEvent::ScopedConnection _confirmClicked;
    engine::Event<std::string, engine::ui::InputField>::ScopedConnection _textChanged;
};

} // namespace game
