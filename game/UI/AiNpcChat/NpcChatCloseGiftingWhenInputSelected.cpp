/*
 * Subscribes to the text field's focus event after injection and answers each one with
 * HideGifting(true), which closes an open panel and leaves the gift button visible. The gifting
 * handle is resolved at each event, so a missing controller is skipped.
 */
#include "game/UI/AiNpcChat/NpcChatCloseGiftingWhenInputSelected.h"

#include "game/UI/AiNpcChat/GiftingController.h"

namespace game {

void NpcChatCloseGiftingWhenInputSelected::SetGiftingController(GiftingController* controller) {
    _giftingController = controller;
}

void NpcChatCloseGiftingWhenInputSelected::OnInjected() {
    if (engine::ui::InputField* field = _inputField.Get()) {
        _focusGained =
            field->FocusGained().Subscribe(this, [this](engine::ui::InputField*, const std::string&) {
                if (GiftingController* gifting = _giftingController.Get()) {
                    gifting->HideGifting(true);
                }
            });
    }
}

void NpcChatCloseGiftingWhenInputSelected::OnDestroy() {
    _focusGained.Disconnect();
}

} // namespace game
