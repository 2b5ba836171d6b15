#include "game/UI/AiNpcChat/ChatOptionsContentView.h"

#include "game/UI/AiNpcChat/UserPrefilledDialogController.h"

namespace game {

void ChatOptionsContentView::SetPrefillController(UserPrefilledDialogController* controller) {
    _prefillController = controller;
}

void ChatOptionsContentView::ToggleGifts(bool isActive) {
    if (auto* giftContent = _giftContent.Get()) {
        giftContent->SetActive(isActive);
    }
    if (!isActive) {
        return;
    }
    if (auto* prefill = _prefillController.Get()) {
        prefill->HidePrefill(false);
    }
}

} // namespace game
