#pragma once

#include "engine/events/Event.h"

#include <string>

namespace sdk {

// The links the operating system opens the game with.
class IDeepLinks {
public:
    virtual ~IDeepLinks() = default;
    // The address the game was launched with, or "".
    virtual const std::string& AbsoluteUrl() const = 0;
    // A link opened while the game runs (its address), on the frame-loop thread.
    virtual engine::Event<std::string>& DeepLinkActivated() = 0;
};

} // namespace sdk
