#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/EndpointDefinition.h"
#include "game/Endpoints/Helpers/EndpointReplyReader.h"
#include "game/Endpoints/Helpers/EndpointReplyRule.h"
#include "game/Endpoints/Helpers/EndpointRequestSender.h"

#include <optional>
#include <string>

namespace game {

// The common part of the endpoint classes: one backend function, its complete address and the reply forms.
// Every exchange failure (transport, status outside 2xx) passes out of the awaited call unchanged.
class BackendEndpoint {
public:
    BackendEndpoint(const BackendEndpoint&) = delete;
    BackendEndpoint& operator=(const BackendEndpoint&) = delete;

    // The base address, "/" and the function's path.
    const std::string& EndpointLink() const { return _endpointLink; }
    const EndpointDefinition& Definition() const { return _definition; }

protected:
    BackendEndpoint(EndpointRequestSender& sender, const EndpointDefinition& definition)
        : _sender(sender), _definition(definition), _endpointLink(sender.EndpointLink(definition.Path)) {}
    ~BackendEndpoint() = default;

    // The reply text ("" when the function's reply is not read). See EndpointRequestSender for
    // `sendOnlyIf`.
    engine::Task<std::string> SendAsync(std::optional<std::string> body = std::nullopt,
                                        std::function<bool()> sendOnlyIf = {}) {
        return _sender.SendAsync(_definition, _endpointLink, std::move(body), std::move(sendOnlyIf));
    }

    // The reply read as a record under the function's rule.
    template <class T>
    engine::Task<EndpointResult<T>> SendForRecordAsync(EndpointReplyRule rule,
                                                       std::optional<std::string> body = std::nullopt) {
        std::string reply = co_await SendAsync(std::move(body));
        co_return EndpointReplyReader::ReadRecord<T>(rule, reply);
    }

    // The reply read as a bare boolean; anything but true or false raises.
    engine::Task<EndpointResult<bool>> SendForBoolAsync(std::optional<std::string> body = std::nullopt) {
        std::string reply = co_await SendAsync(std::move(body));
        co_return EndpointResult<bool>::Success(EndpointReplyReader::ReadBool(reply));
    }

private:
    EndpointRequestSender& _sender;
    const EndpointDefinition& _definition;
    std::string _endpointLink;
};

} // namespace game
