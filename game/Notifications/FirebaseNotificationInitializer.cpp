/*
 * Connects the push messaging events to their handlers on the first Initialize call. The flag
 * guards against repeated subscription, and the connections are members because the handlers
 * capture this.
 */
#include "game/Notifications/FirebaseNotificationInitializer.h"

#include "engine/log/Log.h"

namespace game {

void FirebaseNotificationInitializer::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    _tokenReceived = _messaging.TokenReceived().Subscribe(
        [this](const void*, const std::string& token) { OnTokenReceived(token); });
    _messageReceived = _messaging.MessageReceived().Subscribe(
        [this](const void*, const sdk::FirebaseMessage& message) { OnMessageReceived(message); });
}

// Deliberately empty: the token is received and dropped.
void FirebaseNotificationInitializer::OnTokenReceived(const std::string& /*token*/) {}

void FirebaseNotificationInitializer::OnMessageReceived(const sdk::FirebaseMessage& message) {
    engine::Log::Info("Message Received From: `{0}`", message.From);
}

} // namespace game
