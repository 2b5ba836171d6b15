#include "game/Notifications/FirebaseNotificationInitializer.h"

namespace game {

void FirebaseNotificationInitializer::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
}

} // namespace game
