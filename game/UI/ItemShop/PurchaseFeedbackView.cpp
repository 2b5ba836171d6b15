/*
 * Fills two labels and toggles the component's own GameObject: Setup shows it, OkPressed hides it.
 * A label handle that yields nothing is skipped on write and reads back as an empty string.
 */
#include "game/UI/ItemShop/PurchaseFeedbackView.h"

#include "engine/scene/GameObject.h"

namespace game {

void PurchaseFeedbackView::Setup(const std::string& title, const std::string& description) {
    if (engine::ui::Label* label = _titleText.Get()) {
        label->SetText(title);
    }
    if (engine::ui::Label* label = _descriptionText.Get()) {
        label->SetText(description);
    }
    GetGameObject().SetActive(true);
}

void PurchaseFeedbackView::OkPressed() {
    GetGameObject().SetActive(false);
    // Raised after hiding, so a subscriber that calls Setup again leaves the pop-up visible.
    _okPressedEvent.Raise(this);
}

std::string PurchaseFeedbackView::Title() const {
    const engine::ui::Label* label = _titleText.Get();
    return label ? label->GetText() : std::string();
}

std::string PurchaseFeedbackView::Description() const {
    const engine::ui::Label* label = _descriptionText.Get();
    return label ? label->GetText() : std::string();
}

} // namespace game
