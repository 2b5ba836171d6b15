#pragma once

#include "engine/events/Event.h"

#include <map>
#include <string>

namespace sdk {

// A push message as it arrives.
struct FirebaseMessage {
    // Who sent it (the sender id or topic).
    std::string From;
    std::map<std::string, std::string> Data;
};

// The push messaging service (Firebase Cloud Messaging). Events come on the frame-loop thread.
class IFirebaseMessaging {
public:
    virtual ~IFirebaseMessaging() = default;
    // The device's registration token, whenever the service issues one. A secret: never log it.
    virtual engine::Event<std::string>& TokenReceived() = 0;
    virtual engine::Event<FirebaseMessage>& MessageReceived() = 0;
};

} // namespace sdk
