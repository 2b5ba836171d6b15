/*
 * Fills the social screen with one row per friend and offers the invite link for copying or
 * sharing. Each enable starts a fill that clears the old rows, waits for the service and then adds
 * the new ones, while the link and debug labels are set without waiting for it. _fill holds the
 * cancellation source of the current fill; a disable or a new start cancels it, so an outdated
 * fill adds no rows.
 */
#include "game/UI/Social/SocialView.h"

#include "engine/async/Combinators.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/Social/DeepLinkProvider.h"
#include "game/Social/SocialServices.h"
#include "game/UI/Social/FriendSlot.h"
#include "sdk/share/INativeShare.h"

#include <stdexcept>
#include <vector>

namespace game {

namespace {

std::string InviteLink() {
    // Without a provider the link is an empty string, which the label, the clipboard and the share
    // request then receive.
    const DeepLinkProvider* provider = DeepLinkProvider::Instance();
    return provider ? provider->GenerateDeepLink() : std::string();
}

void ShowLabel(const engine::scene::Handle<engine::ui::Label>& label, bool shown, const std::string& text) {
    if (auto* target = label.Get()) {
        target->GetGameObject().SetActive(shown);
        target->SetText(text);
    }
}

} // namespace

void SocialView::SetParts(const Parts& parts) {
    _friendSlotTemplate = parts.FriendSlotTemplate;
    _layout = parts.Layout;
    _loadingText = parts.LoadingText;
    _linkText = parts.LinkText;
    _senderIdText = parts.SenderIdText;
    _linkClickedText = parts.LinkClickedText;
}

void SocialView::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _socialServices = injector.Resolve<SocialServices>();
    _share = injector.Resolve<sdk::INativeShare>();
}

void SocialView::OnEnable() {
    Intialize();
}

void SocialView::OnDisable() {
    EndFill();
}

void SocialView::EndFill() {
    if (_fill) {
        // Moved out of the member before Cancel, so code that runs during the cancellation finds
        // _fill empty and a nested EndFill does nothing.
        std::unique_ptr<engine::CancellationTokenSource> fill = std::move(_fill);
        fill->Cancel();
    }
}

void SocialView::Intialize() {
    if (auto* loading = _loadingText.Get()) {
        loading->SetActive(true);
    }
    // The earlier fill has to end before its source is replaced; otherwise two fills could both
    // add rows to the layout.
    EndFill();
    _fill = std::make_unique<engine::CancellationTokenSource>();
    FillFriendSlots(_fill->Token()).Forget();
    if (auto* link = _linkText.Get()) {
        link->SetText(InviteLink());
    }
    const DeepLinkProvider* provider = DeepLinkProvider::Instance();
    // The text is set in either case; only the visibility depends on the debug flag.
    ShowLabel(_senderIdText, _flags.IsDebugVersion,
              "sender id: " + (provider ? provider->GetInviteID() : ""));
    ShowLabel(_linkClickedText, _flags.IsDebugVersion,
              "link clicked: " + (provider ? provider->DeepLinkUrl() : std::string()));
}

engine::Task<void> SocialView::FillFriendSlots(engine::CancellationToken token) {
    if (auto* layout = _layout.Get()) {
        // The children are collected before any is destroyed, so the loop over the indexes does
        // not depend on when a destroyed child leaves the layout.
        std::vector<engine::scene::GameObject*> slots;
        for (std::size_t i = 0; i < layout->GetChildCount(); ++i) {
            slots.push_back(&layout->GetChild(i));
        }
        for (engine::scene::GameObject* slot : slots) {
            GetScene().Destroy(*slot);
        }
    }
    // Throws when a new fill or a disable ends this one: nothing below runs then.
    co_await engine::WithCancellation(_socialServices->TryGetSocials(), token);
    // When the service has no data after the wait, no rows are added, but the loading text still
    // goes away.
    if (const auto& data = _socialServices->SocialData()) {
        for (const auto& [userId, friendData] : data->Friends) {
            engine::scene::GameObject& object =
                _container->InstantiateTemplate(_friendSlotTemplate, _layout.Get());
            auto* slot = object.GetComponent<FriendSlot>();
            // A template without the component stops the fill at the first friend, with the
            // template's name in the message.
            if (!slot) {
                throw std::logic_error(
                    engine::Format("The friend slot template `{0}` has no FriendSlot", _friendSlotTemplate));
            }
            slot->Intialize(friendData.UserName, friendData.Accepted);
        }
    }
    // Reached only by a fill that was not cancelled, so an outdated one cannot hide the loading
    // text of its successor.
    if (auto* loading = _loadingText.Get()) {
        loading->SetActive(false);
    }
}

void SocialView::CopyLink() {
    if (auto* platform = engine::platform::Platform::TryCurrent()) {
        platform->SetClipboardText(InviteLink());
    }
}

void SocialView::ShareLink() {
    // The link is generated at the press. The callback captures nothing from the view, so it can
    // still run after the view is gone.
    _share->Share(sdk::ShareRequest{ShareSubject, ShareText, InviteLink()},
                  [](sdk::ShareResult result, const std::string& selectedApp) {
                      engine::Log::Info("Share result: {0}, selected app: {1}", sdk::ToName(result),
                                        selectedApp);
                  });
}

} // namespace game
