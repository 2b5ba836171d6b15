#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from anywhere (a reply, a name, what a player typed) made safe to print on a terminal: nothing in
// it reaches the terminal as a control character, so no escape sequence can act. Escaped:
// - the C0 controls and DEL: "\n", "\r", "\t", the rest as "\xNN" (ESC is "\x1b");
// - the C1 controls U+0080..U+009F as "\uNNNN";
// - every byte that does not begin well-formed UTF-8 as "\xNN";
// - the backslash as "\\", so an escape and the text that spells one stay apart.
// Everything else, other UTF-8 text included, stays as it is.
std::string EscapeForTerminal(std::string_view text);

// EscapeForTerminal between double quotes, with a double quote inside written as \".
std::string QuoteForTerminal(std::string_view text);

} // namespace engine
