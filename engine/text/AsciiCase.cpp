/*
 * Compares and lowers text byte by byte through the one-character ToLowerAscii, so the locale
 * plays no part; whole-text equality is a prefix test between texts of equal length.
 */
#include "engine/text/AsciiCase.h"

namespace engine {

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = ToLowerAscii(c);
    }
    return lower;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // Checked first so that text[i] below stays in range; an empty prefix matches any text.
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ToLowerAscii(text[i]) != ToLowerAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithIgnoreCase(a, b);
}

} // namespace engine
