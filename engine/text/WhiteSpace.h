#pragma once

#include <string>
#include <string_view>

namespace engine {

// The Unicode White_Space characters: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000. Zero-width characters such as U+200B and U+FEFF are not.
bool IsWhiteSpace(char32_t codePoint);

// UTF-8 text without its leading and trailing white space. Invalid bytes are not white space.
std::string Trim(std::string_view text);

// True when the text is empty or holds only white space.
bool IsBlank(std::string_view text);

} // namespace engine
