/*
 * Opens and closes a panel of prepared replies and sends the one pressed through the messaging
 * service. Open hands each button a callback to OnDialogSelected, which sends the text and then
 * toggles the panel. _isShowingOptions records the wanted state: it turns false as soon as a
 * closing starts, while the Close coroutine goes on clearing buttons over the following frames.
 * Open, StartClosing, HidePrefill and OnDestroy therefore call StopClosing to end a coroutine
 * still at work.
 */
#include "game/UI/AiNpcChat/UserPrefilledDialogController.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/ui/Layout.h"
#include "game/AiNpcChat/AiNpcChatMessagingService.h"
#include "game/UI/AiNpcChat/ChatOptionsContentView.h"
#include "game/UI/AiNpcChat/UserPrefilledDialogButton.h"

#include <utility>

namespace game {

void UserPrefilledDialogController::SetChatOptionContentView(ChatOptionsContentView* view) {
    _chatOptionContentView = view;
}

void UserPrefilledDialogController::SetButtons(std::vector<UserPrefilledDialogButton*> buttons) {
    _userPrefilledDialogButtons.clear();
    for (UserPrefilledDialogButton* button : buttons) {
        _userPrefilledDialogButtons.emplace_back(button);
    }
}

void UserPrefilledDialogController::SetToggleImages(engine::ui::Image* buttonImage,
                                                    engine::ui::SpriteHandle selected,
                                                    engine::ui::SpriteHandle deselected) {
    _buttonImage = buttonImage;
    _selectedImage = std::move(selected);
    _deselectedImage = std::move(deselected);
}

void UserPrefilledDialogController::Inject(engine::di::Injector& injector) {
    _aiNpcChatMessagingService = injector.Resolve<AiNpcChatMessagingService>();
}

void UserPrefilledDialogController::OnInjected() {
    if (auto* button = _button.Get()) {
        _toggleClicked = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { OnButtonToggled(); });
    }
}

void UserPrefilledDialogController::OnDestroy() {
    _toggleClicked.Disconnect();
    StopClosing();
}

void UserPrefilledDialogController::StartClosing() {
    _isShowingOptions = false;
    StopClosing();
    // Linked to the destroy token, so the closing ends with the component as well as through
    // StopClosing.
    _cancellationTokenSource = engine::CancellationTokenSource::CreateLinked({GetDestroyCancellationToken()});
    Close(_cancellationTokenSource->Token()).Forget();
}

void UserPrefilledDialogController::StopClosing() {
    if (auto source = std::move(_cancellationTokenSource)) {
        source->Cancel();
    }
}

void UserPrefilledDialogController::OnButtonToggled() {
    if (_isShowingOptions) {
        SetToggleSprite(_deselectedImage);
        StartClosing();
    } else {
        SetToggleSprite(_selectedImage);
        Open();
    }
    // Carries the new state; on a closing, the panel may still be clearing its buttons when
    // listeners hear of it.
    _toggleUserPrefilledDialog.Raise(this, _isShowingOptions);
}

void UserPrefilledDialogController::TogglePrefilledDialog(bool isOn) {
    if (isOn && !_isShowingOptions) {
        Open();
    } else if (!isOn && _isShowingOptions) {
        StartClosing();
    } else {
        // Already in the requested state: nothing is reopened or closed again, and no event is
        // raised.
        return;
    }
    _toggleUserPrefilledDialog.Raise(this, _isShowingOptions);
}

void UserPrefilledDialogController::HidePrefill(bool /*showButtons*/) {
    // A closing left running would go on to RefreshPanel, which ends with the content active and
    // would show the panel again.
    StopClosing();
    _isShowingOptions = false;
    SetToggleSprite(_deselectedImage);
    if (auto* content = _content.Get()) {
        content->SetActive(false);
    }
}

void UserPrefilledDialogController::OnDialogSelected(const std::string& text) {
    _aiNpcChatMessagingService->SendMessageAsync(text).Forget();
    OnButtonToggled();
}

void UserPrefilledDialogController::Open() {
    StopClosing(); // a closing still under way would clear the buttons opened now
    _isShowingOptions = true;
    if (auto* content = _content.Get()) {
        content->SetActive(true);
    }
    for (std::size_t i = 0; i < _userPrefilledDialogButtons.size(); ++i) {
        UserPrefilledDialogButton* button = _userPrefilledDialogButtons[i].Get();
        // A missing button still uses up its index, so the others keep their own texts: with
        // button 1 gone, button 2 still gets choice 2.
        if (!button) {
            continue;
        }
        // Initialize comes first because it overwrites the label with the empty text. It also
        // reactivates the button, which Close sets inactive.
        button->Initialize([this](const std::string& text) { OnDialogSelected(text); });
        // at() throws std::out_of_range when a button has no choice at its index.
        button->SetText(_userDialogChoices.at(i));
        RefreshPanel();
    }
    // The gift panel, which shares the options area, closes.
    if (ChatOptionsContentView* options = _chatOptionContentView.Get()) {
        options->TogglePrefill(true);
    }
}

engine::Task<void> UserPrefilledDialogController::Close(engine::CancellationToken token) {
    for (const auto& handle : _userPrefilledDialogButtons) {
        UserPrefilledDialogButton* button = handle.Get();
        if (!button) {
            continue;
        }
        // Deactivated before Clear, whose rebuild does not cycle the active state, so the button
        // stays hidden until the next Open.
        button->GetGameObject().SetActive(false);
        button->Clear();
        RefreshPanel();
        try {
            // One frame passes per existing button, so three buttons take three frames before the
            // panel hides. A cancelled wait returns at once and leaves the content's visibility to
            // whoever cancelled.
            co_await engine::NextFrame(token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
    // Hidden only after the loop, since each RefreshPanel call switches the content back on.
    if (auto* content = _content.Get()) {
        content->SetActive(false);
    }
    if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

// Leaves the content active whatever its state was, so a caller that wants it hidden has to do
// that afterwards. The content is laid out before _rebuildRect, which is rebuilt even when the
// content is gone.
void UserPrefilledDialogController::RefreshPanel() {
    engine::scene::GameObject* content = _content.Get();
    auto* contentRect = content ? content->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (contentRect) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*contentRect);
        content->SetActive(false);
        content->SetActive(true);
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*contentRect);
    }
    if (auto* rect = _rebuildRect.Get()) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void UserPrefilledDialogController::SetToggleSprite(const engine::ui::SpriteHandle& sprite) {
    if (auto* image = _buttonImage.Get()) {
        image->SetSprite(sprite);
    }
}

} // namespace game
