/*
 * Links a button press to a replaceable action that receives the label's current text. OnInjected
 * subscribes once, and the handler looks the action up at each press, so Initialize and Clear can
 * swap it without touching the subscription. SetParts has to come before OnInjected, since a
 * button set later gets no subscription.
 */
#include "game/UI/AiNpcChat/UserPrefilledDialogButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace game {

namespace {

constexpr const char* EmptyLabel = "\n\n";

} // namespace

void UserPrefilledDialogButton::SetParts(engine::ui::Button* button, engine::ui::Label* text) {
    _button = button;
    _text = text;
}

void UserPrefilledDialogButton::OnInjected() {
    if (auto* button = _button.Get()) {
        _clicked = button->Clicked().Subscribe([this](engine::ui::Button*, const engine::EmptyArgs&) {
            if (_onClickAction) {
                // The action runs from a copy because it may lead to Clear, which empties
                // _onClickAction and would destroy the callable while it executes.
                Action action = _onClickAction;
                action(GetText());
            }
        });
    }
}

void UserPrefilledDialogButton::OnDestroy() {
    _clicked.Disconnect();
}

void UserPrefilledDialogButton::Initialize(Action onClickAction) {
    _onClickAction = std::move(onClickAction);
    if (auto* text = _text.Get()) {
        text->SetText(EmptyLabel);
    }
    RebuildLayout(true);
}

void UserPrefilledDialogButton::SetText(const std::string& text) {
    if (auto* label = _text.Get()) {
        label->SetText(text);
        if (auto* rect = label->GetRectTransform()) {
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

void UserPrefilledDialogButton::Clear() {
    _onClickAction = nullptr;
    if (auto* text = _text.Get()) {
        text->SetText(EmptyLabel);
    }
    RebuildLayout(false);
}

std::string UserPrefilledDialogButton::GetText() const {
    const auto* text = _text.Get();
    return text ? text->GetText() : std::string();
}

void UserPrefilledDialogButton::RebuildLayout(bool cycleActive) {
    engine::scene::GameObject& object = GetGameObject();
    // The cycle ends with the object active, so Initialize also shows a button that was hidden.
    // Clear skips the cycle and leaves a hidden button hidden.
    if (cycleActive) {
        object.SetActive(false);
        object.SetActive(true);
    }
    if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

} // namespace game
