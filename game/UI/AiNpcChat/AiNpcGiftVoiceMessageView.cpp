/*
 * Shows a gift's icon for a short time whenever the gifting controller reports a gift. OnInjected
 * subscribes and hides the object; OnGift sets the icon, activates the object and starts Play,
 * which runs as a detached coroutine and hides the object again at its end. The parent layout is
 * rebuilt after both changes of visibility.
 */
#include "game/UI/AiNpcChat/AiNpcGiftVoiceMessageView.h"

#include "engine/async/Delay.h"
#include "engine/di/Container.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTweens.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/UI/Helpers/SpriteNames.h"

namespace game {

void AiNpcGiftVoiceMessageView::SetGiftingController(GiftingController* controller) {
    _giftingController = controller;
}

void AiNpcGiftVoiceMessageView::Inject(engine::di::Injector& injector) {
    _inventoryProvider = injector.Resolve<InventoryProvider>();
}

void AiNpcGiftVoiceMessageView::OnInjected() {
    if (GiftingController* gifting = _giftingController.Get()) {
        _gift = gifting->AiNpcSendGiftEventUnverified().Subscribe(this, &AiNpcGiftVoiceMessageView::OnGift);
    }
    // The subscription doesn't depend on the object being active, so a gift can still wake the
    // view from here.
    GetGameObject().SetActive(false);
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
}

void AiNpcGiftVoiceMessageView::OnDestroy() {
    _gift.Disconnect();
}

void AiNpcGiftVoiceMessageView::OnGift(GiftingController* /*sender*/, const GiftingArguments& args) {
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->SetSprite(SpriteFromName(_inventoryProvider->GetItemIconById(args.ItemId).value_or("")));
    }
    // Activated before the rebuild so that the parent's layout takes the view into account.
    GetGameObject().SetActive(true);
    RebuildParentLayout();
    Play().Forget();
}

engine::Task<void> AiNpcGiftVoiceMessageView::Play() {
    // Each wait below takes this token, which ties the sequence to the component's lifetime.
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        co_return;
    }
    engine::Tween fadeIn = engine::ui::TweenAlpha(*group, 1.0f, FadeSeconds);
    fadeIn.SetEase(engine::Ease::Linear);
    engine::Task<void> shown = fadeIn.WaitForCompletion(destroyed);
    co_await shown;
    engine::Task<void> hold = engine::Delay(HoldSeconds, engine::DelayClock::Scaled, destroyed);
    co_await hold;
    // Looked up again because the group may have gone during the fade-in and the hold; the
    // fade-out is then skipped and the object is still hidden.
    if (engine::ui::CanvasGroup* fading = _canvasGroup.Get()) {
        engine::Tween fadeOut = engine::ui::TweenAlpha(*fading, 0.0f, FadeSeconds);
        fadeOut.SetEase(engine::Ease::Linear);
        engine::Task<void> faded = fadeOut.WaitForCompletion(destroyed);
        co_await faded;
    }
    GetGameObject().SetActive(false);
    RebuildParentLayout();
}

void AiNpcGiftVoiceMessageView::RebuildParentLayout() {
    if (engine::ui::RectTransform* layout = _parentLayout.Get()) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);
    }
}

} // namespace game
