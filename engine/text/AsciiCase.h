#pragma once

#include <string>
#include <string_view>

namespace engine {

// ASCII case folding: only A-Z and a-z change; every other byte, UTF-8 included, compares as it is.
constexpr char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLowerAscii(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

} // namespace engine
