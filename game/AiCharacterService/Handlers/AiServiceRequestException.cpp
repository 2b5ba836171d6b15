/*
 * Composes the exception's text and keeps the failure's details for handlers.
 */
#include "game/AiCharacterService/Handlers/AiServiceRequestException.h"

#include <utility>

namespace game {

// The base is initialised before the members, so errorText is copied into what() before it is
// moved from.
AiServiceRequestException::AiServiceRequestException(const std::string& method, const std::string& url,
                                                     int statusCode, std::string errorText, std::string body)
    : std::runtime_error(method + " " + url + " failed: " + errorText), _statusCode(statusCode),
      _errorText(std::move(errorText)), _body(std::move(body)) {}

} // namespace game
