/*
 * Runs the rating and correction controls of a chat reply and reports each choice to analytics.
 * Setup stores the reply's exchange and shows the row; button clicks then lead to the action
 * methods, which send an event and switch the visible controls through ShowState. Typing in the
 * field takes another path, through the content controller if there is one, and ends in
 * RefreshAfterEdit. The stored exchange is the shared precondition: without it nothing is sent and
 * typing is ignored.
 */
#include "game/UI/AiNpcChat/AiNpcResponseFeedbackView.h"

#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/text/Format.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"
#include "game/UI/Helpers/InputFieldCaretController.h"

#include <cstdio>

namespace game {

namespace {

// The general date and long time pattern of the invariant culture: "MM/dd/yyyy HH:mm:ss".
std::string GeneralDateLongTime(const engine::DateTime& time) {
    // The usual result is 19 characters plus the terminator, so 32 leaves room, and snprintf cuts
    // off anything longer. Fields are zero-padded: hour 9, minute 7, second 2 gives "09:07:02".
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", time.Month(), time.Day(), time.Year(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

// An empty handle is skipped, so a row may lack some of its parts.
void SetActive(const engine::scene::Handle<engine::scene::GameObject>& object, bool active) {
    if (auto* target = object.Get()) {
        target->SetActive(active);
    }
}

// Switches the button's whole game object, which hides the button rather than just disabling it.
void SetActive(const engine::scene::Handle<engine::ui::Button>& button, bool active) {
    if (auto* target = button.Get()) {
        target->GetGameObject().SetActive(active);
    }
}

} // namespace

// Must run before OnInjected, which reads these handles once to subscribe; a button or field set
// later would get no click or change handler.
void AiNpcResponseFeedbackView::SetParts(const Parts& parts) {
    _view = parts.View;
    _thumbsUpButton = parts.ThumbsUpButton;
    _thumbsDownButton = parts.ThumbsDownButton;
    _pencilButton = parts.PencilButton;
    _confirmEditButton = parts.ConfirmEditButton;
    _editedText = parts.EditedText;
    _inputField = parts.InputField;
    _autoSizeFromChildText = parts.AutoSize;
    _inputFieldCaretController = parts.CaretController;
}

void AiNpcResponseFeedbackView::Inject(engine::di::Injector& injector) {
    _auth = injector.Resolve<IOrvellsFirebaseAuth>();
    _mixpanel = injector.Resolve<IMixpanelImplementation>();
}

void AiNpcResponseFeedbackView::OnInjected() {
    SetActive(_view, false);
    // Yields an empty connection when the button is missing, so the members can be assigned and
    // later disconnected without a check.
    auto connect = [this](const engine::scene::Handle<engine::ui::Button>& button,
                          void (AiNpcResponseFeedbackView::*action)()) {
        ClickEvent::ScopedConnection connection;
        if (auto* target = button.Get()) {
            connection = target->Clicked().Subscribe(
                [this, action](engine::ui::Button*, const engine::EmptyArgs&) { (this->*action)(); });
        }
        return connection;
    };
    _thumbsUpClicked = connect(_thumbsUpButton, &AiNpcResponseFeedbackView::RatePositive);
    _thumbsDownClicked = connect(_thumbsDownButton, &AiNpcResponseFeedbackView::RateNegative);
    _pencilClicked = connect(_pencilButton, &AiNpcResponseFeedbackView::EditMessage);
    _confirmClicked = connect(_confirmEditButton, &AiNpcResponseFeedbackView::MessageEditFinished);
    if (auto* field = _inputField.Get()) {
        _textChanged = field->ValueChanged().Subscribe(
            [this](engine::ui::InputField*, const std::string& text) { TextEdited(text); });
    }
}

void AiNpcResponseFeedbackView::OnDestroy() {
    _thumbsUpClicked.Disconnect();
    _thumbsDownClicked.Disconnect();
    _pencilClicked.Disconnect();
    _confirmClicked.Disconnect();
    _textChanged.Disconnect();
}

void AiNpcResponseFeedbackView::Setup(AiNpcChatContentController* controller,
                                      const AiNpcMessageReceivedArgs& args) {
    _aiNpcChatContentController = controller;
    // Keeps its own copy, because the exchange is needed again when the player clicks. A second
    // Setup replaces the earlier one.
    _aiNpcMessageReceivedArgs.emplace(args);
    SetActive(_view, true);
    ShowState(FeedbackDisplayType::Default);
}

void AiNpcResponseFeedbackView::RatePositive() {
    SendFeedback(FeedbackDisplayType::Positive);
    ShowState(FeedbackDisplayType::Positive);
}

void AiNpcResponseFeedbackView::RateNegative() {
    SendFeedback(FeedbackDisplayType::Negative);
    ShowState(FeedbackDisplayType::Negative);
}

// Opens the field for typing: it is made writable and interactable before it is activated. No
// event is sent here; that waits for MessageEditFinished.
void AiNpcResponseFeedbackView::EditMessage() {
    if (auto* field = _inputField.Get()) {
        field->SetReadOnly(false);
        field->SetInteractable(true);
        if (auto* caret = _inputFieldCaretController.Get()) {
            caret->EnableCaret();
        }
        field->ActivateInputField();
    }
    if (auto* autoSize = _autoSizeFromChildText.Get()) {
        // With the default paddings the box is 20 taller while editing (60 instead of 40). The
        // call only stores the padding; the height follows at the sizer's next refresh.
        autoSize->UpdateHeightPadding(_editPadding);
    }
    ShowState(FeedbackDisplayType::Editing);
}

// Undoes EditMessage step by step, then reports the correction. The field keeps its text, which
// SendFeedback reads from it.
void AiNpcResponseFeedbackView::MessageEditFinished() {
    if (auto* field = _inputField.Get()) {
        field->DeactivateInputField();
        field->SetReadOnly(true);
        field->SetInteractable(false);
        if (auto* caret = _inputFieldCaretController.Get()) {
            caret->DisableCaret();
        }
    }
    if (auto* autoSize = _autoSizeFromChildText.Get()) {
        autoSize->UpdateHeightPadding(_normalPadding);
    }
    SendFeedback(FeedbackDisplayType::EditedMessage);
    ShowState(FeedbackDisplayType::EditedMessage);
}

void AiNpcResponseFeedbackView::TextEdited(const std::string& /*text*/) {
    if (!_aiNpcMessageReceivedArgs) {
        return;
    }
    if (auto* controller = _aiNpcChatContentController.Get()) {
        // Hands the work to the controller rather than laying out at each change; without a
        // controller the refresh runs right here.
        controller->RequestFeedbackRefresh(*this);
    } else {
        RefreshAfterEdit();
    }
}

// The bubble is sized first, since the transcript's layout depends on its height.
void AiNpcResponseFeedbackView::RefreshAfterEdit() {
    if (auto* autoSize = _autoSizeFromChildText.Get()) {
        autoSize->Refresh();
    }
    if (auto* controller = _aiNpcChatContentController.Get()) {
        controller->RebuildLayout();
    }
}

// Sets each control on every call, so no state relies on the one before it. Default shows both
// thumbs and the pencil, Positive only the thumbs up, Editing only the confirm button, and
// EditedMessage only the edited mark.
void AiNpcResponseFeedbackView::ShowState(FeedbackDisplayType type) {
    _displayType = type;
    SetActive(_thumbsUpButton, type == FeedbackDisplayType::Default || type == FeedbackDisplayType::Positive);
    SetActive(_thumbsDownButton,
              type == FeedbackDisplayType::Default || type == FeedbackDisplayType::Negative);
    SetActive(_pencilButton, type == FeedbackDisplayType::Default);
    SetActive(_confirmEditButton, type == FeedbackDisplayType::Editing);
    SetActive(_editedText, type == FeedbackDisplayType::EditedMessage);
}

// The display type doubles as the event's feedback type, by its name. Does nothing before Setup.
void AiNpcResponseFeedbackView::SendFeedback(FeedbackDisplayType type) {
    if (!_aiNpcMessageReceivedArgs) {
        return;
    }
    const AiNpcMessageReceivedArgs& args = *_aiNpcMessageReceivedArgs;
    // Properties are strings: an absent value is sent as "".
    AnalyticsProperties properties{
        {"UserId", _auth->GetUserId().value_or(std::string())},
        {"ConversationId", args.Response.ConversationId.value_or(std::string())},
        {"FeedbackType", std::string(ToName(type))},
        {"DateTime", GeneralDateLongTime(engine::FrameLoop::Current().Time().UtcNow())},
        {"RequestMessage", args.Request.Message.value_or(std::string())},
        {"ResponseMessage", args.Response.Message.Content.value_or(std::string())},
    };
    // ResponseMessage above stays the reply as received; the corrected text travels separately,
    // and only with this type. A missing field sends an empty text.
    if (type == FeedbackDisplayType::EditedMessage) {
        const auto* field = _inputField.Get();
        properties.emplace_back("EditMessage", field ? field->GetText() : std::string());
    }
    _mixpanel->TrackEvent(FeedbackEventName, properties);
}

} // namespace game
