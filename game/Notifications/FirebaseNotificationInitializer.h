#pragma once

namespace game {

// Sets up the push messaging handlers once; later calls do nothing. This build has no push messaging
// service, so there is nothing to hand the handlers to yet.
class FirebaseNotificationInitializer {
public:
    void Initialize();
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

} // namespace game
