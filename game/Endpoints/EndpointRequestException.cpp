/*
 * Keeps the details of a failed call and builds the exception's message from the error text and
 * the link.
 */
#include "game/Endpoints/EndpointRequestException.h"

#include "engine/text/Format.h"

#include <utility>

namespace game {

// The base is initialised first, so the message is formatted before the strings are moved.
EndpointRequestException::EndpointRequestException(std::string endpointLink, int statusCode,
                                                   std::string errorText, std::string body)
    : std::runtime_error(engine::Format("{0} from `{1}`", errorText, endpointLink)),
      _endpointLink(std::move(endpointLink)), _statusCode(statusCode), _errorText(std::move(errorText)),
      _body(std::move(body)) {}

} // namespace game
