#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "game/Utils/CodeStatics.h"

#include <memory>
#include <string>

namespace engine::di {
class Container;
}
namespace sdk {
class INativeShare;
}

namespace game {

class SocialServices;

// The social screen's root view: the player's invite link (to copy or share) and the friends list, fetched
// again each time the view is enabled. One fill at a time: a new fill, and disabling the view, end the
// fill still waiting for the friends, which then adds nothing.
class SocialView : public engine::scene::Component {
public:
    static constexpr const char* ShareSubject = "Lumakin";
    static constexpr const char* ShareText = "Add me as a friend!";

    struct Parts {
        // The template of one slot (its root holds a FriendSlot).
        std::string FriendSlotTemplate;
        engine::scene::GameObject* Layout = nullptr;
        engine::scene::GameObject* LoadingText = nullptr;
        engine::ui::Label* LinkText = nullptr;
        // Shown in debug builds only.
        engine::ui::Label* SenderIdText = nullptr;
        engine::ui::Label* LinkClickedText = nullptr;
    };

    // Authored.
    void SetParts(const Parts& parts);
    // The build's flags by default.
    void SetBuildFlags(BuildFlags flags) { _flags = flags; }

    // Starts filling the friends list, shows the loading text and the invite link.
    void Intialize();
    // Puts the invite link on the system clipboard.
    void CopyLink();
    // Opens the system share sheet with the invite link.
    void ShareLink();

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<void> FillFriendSlots(engine::CancellationToken token);
    void EndFill();

    std::string _friendSlotTemplate;
    engine::scene::Handle<engine::scene::GameObject> _layout;
    engine::scene::Handle<engine::scene::GameObject> _loadingText;
    engine::scene::Handle<engine::ui::Label> _linkText;
    engine::scene::Handle<engine::ui::Label> _senderIdText;
    engine::scene::Handle<engine::ui::Label> _linkClickedText;
    BuildFlags _flags = CodeStatics::Flags();

    engine::di::Container* _container = nullptr;
    SocialServices* _socialServices = nullptr;
    sdk::INativeShare* _share = nullptr;
    std::unique_ptr<engine::CancellationTokenSource> _fill;
};

} // namespace game
