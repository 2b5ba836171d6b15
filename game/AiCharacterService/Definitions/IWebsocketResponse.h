#pragma once

#include <string>

namespace game {

// A realtime websocket message tagged by its "type".
class IWebsocketResponse {
public:
    virtual ~IWebsocketResponse() = default;
    virtual std::string GetType() const = 0;

    bool operator==(const IWebsocketResponse&) const = default;
};

} // namespace game
