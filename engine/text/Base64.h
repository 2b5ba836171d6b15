#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard base64 (RFC 4648 alphabet A-Z a-z 0-9 + /), padded with '=' to a multiple of four characters.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Decodes standard padded base64. Throws std::invalid_argument when the length is not a multiple of four,
// a character is outside the alphabet (white space included), or '=' appears other than as the final one
// or two characters.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

} // namespace engine
