#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game {

class IOrvellsFirebaseAuth;

// The loading cover: its own object covers the start, and the room elements it lists stay hidden, until
// the sign-in facade's start-up sign-in attempt has ended (StartupAuthAttemptedEvent). Each event shows
// the room elements and hides the cover; a second one changes nothing visible.
class LoadingScreen : public engine::scene::Component {
public:
    // Editor values: the room elements hidden while the game starts. Null entries are skipped.
    void SetRoomElementsHiddenOnLoad(const std::vector<engine::scene::GameObject*>& elements);

    void Inject(engine::di::Injector& injector) override;
    // Subscribes to StartupAuthAttemptedEvent, then hides the room elements.
    void OnInjected() override;

private:
    void OnStartupAuthAttempted();
    void SetRoomElementsActive(bool active);

    IOrvellsFirebaseAuth* _firebaseAuth = nullptr;
    std::vector<engine::scene::Handle<engine::scene::GameObject>> _roomElementsHiddenOnLoad;
    engine::Event<engine::EmptyArgs>::ScopedConnection _startupAuthAttempted;
};

} // namespace game
