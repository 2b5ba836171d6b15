/*
 * Keeps the gift panel and the quick replies from being open together: opening either one tells
 * the controller of the other to hide. This does not bounce back from HideGifting, because closing
 * the panel calls ToggleGifts(false), which returns before it touches the quick replies.
 */
#include "game/UI/AiNpcChat/ChatOptionsContentView.h"

#include "game/UI/AiNpcChat/GiftingController.h"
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

void ChatOptionsContentView::SetGiftingController(GiftingController* controller) {
    _giftingController = controller;
}

void ChatOptionsContentView::TogglePrefill(bool isActive) {
    if (!isActive) {
        return;
    }
    if (auto* gifting = _giftingController.Get()) {
        gifting->HideGifting(true);
    }
}

} // namespace game
