#pragma once

#include "engine/events/Event.h"
#include "sdk/messaging/IFirebaseMessaging.h"

#include <string>

namespace game {

// Sets up the push messaging handlers once; later calls do nothing. A registration token is neither
// logged nor kept; a message is logged with its sender.
class FirebaseNotificationInitializer {
public:
    explicit FirebaseNotificationInitializer(sdk::IFirebaseMessaging& messaging) : _messaging(messaging) {}

    void Initialize();
    bool IsInitialized() const { return _initialized; }

private:
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const sdk::FirebaseMessage& message);

    sdk::IFirebaseMessaging& _messaging;
    bool _initialized = false;
    engine::Event<std::string>::ScopedConnection _tokenReceived;
    engine::Event<sdk::FirebaseMessage>::ScopedConnection _messageReceived;
};

} // namespace game
