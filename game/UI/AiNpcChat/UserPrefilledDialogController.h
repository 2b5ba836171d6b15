#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class AiNpcChatMessagingService;
class ChatOptionsContentView;
class UserPrefilledDialogButton;

// The quick replies: a panel of fixed sentences, each sent with one tap. Opening fills the buttons with
// their texts; closing clears them one per frame, then hides the panel. A closing runs under a
// cancellation source of its own, which the next open, close or hide cancels and drops, so two never
// overlap. A reply sent queues behind the player's typing bubbles like any message.
class UserPrefilledDialogController : public engine::scene::Component {
public:
    // Authored.
    void SetChatOptionContentView(ChatOptionsContentView* view);
    void SetContent(engine::scene::GameObject* content) { _content = content; }
    void SetButtons(std::vector<UserPrefilledDialogButton*> buttons);
    // One text per button, in the same order; at least as many as the buttons.
    void SetDialogChoices(std::vector<std::string> choices) { _userDialogChoices = std::move(choices); }
    void SetToggleButton(engine::ui::Button* button) { _button = button; }
    void SetRebuildRect(engine::ui::RectTransform* rect) { _rebuildRect = rect; }
    void SetToggleImages(engine::ui::Image* buttonImage, engine::ui::SpriteHandle selected,
                         engine::ui::SpriteHandle deselected);

    // The toggle button's action.
    void OnButtonToggled();
    void TogglePrefilledDialog(bool isOn);
    // Hides the panel at once, without the closing sequence; the argument is not used.
    void HidePrefill(bool showButtons);
    // A quick reply's action: sends it and closes the panel.
    void OnDialogSelected(const std::string& text);

    bool IsShowingOptions() const { return _isShowingOptions; }
    engine::Event<bool, UserPrefilledDialogController>& ToggleUserPrefilledDialog() {
        return _toggleUserPrefilledDialog;
    }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void Open();
    void StartClosing();
    void StopClosing();
    engine::Task<void> Close(engine::CancellationToken token);
    void RefreshPanel();
    void SetToggleSprite(const engine::ui::SpriteHandle& sprite);

    engine::scene::Handle<ChatOptionsContentView> _chatOptionContentView;
    engine::scene::Handle<engine::scene::GameObject> _content;
    std::vector<engine::scene::Handle<UserPrefilledDialogButton>> _userPrefilledDialogButtons;
    std::vector<std::string> _userDialogChoices;
    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<engine::ui::RectTransform> _rebuildRect;
    engine::scene::Handle<engine::ui::Image> _buttonImage;
    engine::ui::SpriteHandle _selectedImage;
    engine::ui::SpriteHandle _deselectedImage;

    AiNpcChatMessagingService* _aiNpcChatMessagingService = nullptr;
    bool _isShowingOptions = false;
    std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    engine::Event<bool, UserPrefilledDialogController> _toggleUserPrefilledDialog;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _toggleClicked;
};

} // namespace game
