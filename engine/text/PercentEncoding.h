#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encoding for one URL path segment or one query value: the unreserved characters
// A-Z a-z 0-9 - . _ ~ stay as they are, every other byte becomes %XX with upper-case hex digits.
std::string PercentEncode(std::string_view text);

// Turns every %XX (either case) back into its byte. A '%' not followed by two hex digits stays as it is,
// and '+' stays '+'.
std::string PercentDecode(std::string_view text);

} // namespace engine
