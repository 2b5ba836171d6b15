#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game {

class GiftingController;
class UserPrefilledDialogController;

// The chat's options area, shared by the quick replies and the gift panel.
class ChatOptionsContentView : public engine::scene::Component {
public:
    // Authored.
    void SetGiftContent(engine::scene::GameObject* giftContent) { _giftContent = giftContent; }
    void SetPrefillController(UserPrefilledDialogController* controller);

    // Shows or hides the gift panel; showing it hides the quick replies at once.
    void ToggleGifts(bool isActive);
    // The gift panel closes (its button shown) when the quick replies open.
    void SetGiftingController(GiftingController* controller);
    void TogglePrefill(bool isActive);

private:
    engine::scene::Handle<engine::scene::GameObject> _giftContent;
    engine::scene::Handle<UserPrefilledDialogController> _prefillController;
    engine::scene::Handle<GiftingController> _giftingController;
};

} // namespace game
