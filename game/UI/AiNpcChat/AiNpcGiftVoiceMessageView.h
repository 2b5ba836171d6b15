#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/AiNpcChat/GiftingController.h"

namespace game {

class InventoryProvider;

// The voice-mode gift animation: on each gift the item's icon fades in over 0.5 s, holds 2 s of game
// time and fades out over 0.5 s; hidden otherwise.
class AiNpcGiftVoiceMessageView : public engine::scene::Component {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr double HoldSeconds = 2.0;

    // Authored.
    void SetParentLayout(engine::ui::RectTransform* layout) { _parentLayout = layout; }
    void SetCanvasGroup(engine::ui::CanvasGroup* group) { _canvasGroup = group; }
    void SetGiftingController(GiftingController* controller);
    void SetIcon(engine::ui::Image* icon) { _icon = icon; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void OnGift(GiftingController* sender, const GiftingArguments& args);
    engine::Task<void> Play();
    void RebuildParentLayout();

    engine::scene::Handle<engine::ui::RectTransform> _parentLayout;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    engine::scene::Handle<GiftingController> _giftingController;
    engine::scene::Handle<engine::ui::Image> _icon;
    InventoryProvider* _inventoryProvider = nullptr;
    GiftingController::GiftEvent::ScopedConnection _gift;
};

} // namespace game
