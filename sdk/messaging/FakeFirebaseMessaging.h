#pragma once

#include "sdk/messaging/IFirebaseMessaging.h"

namespace sdk {

// The push messaging service where it is missing (the desktop build: nothing arrives) and for tests,
// which deliver a token or a message by hand.
class FakeFirebaseMessaging final : public IFirebaseMessaging {
public:
    void DeliverToken(const std::string& token) { _tokenReceived.Raise(this, token); }
    void DeliverMessage(const FirebaseMessage& message) { _messageReceived.Raise(this, message); }

    engine::Event<std::string>& TokenReceived() override { return _tokenReceived; }
    engine::Event<FirebaseMessage>& MessageReceived() override { return _messageReceived; }

private:
    engine::Event<std::string> _tokenReceived;
    engine::Event<FirebaseMessage> _messageReceived;
};

} // namespace sdk
