/*
 * Turns values into text and puts them into numbered placeholders. The ToText overloads first
 * convert each argument to a string; FormatIndexed then copies the pattern in one pass, taking
 * replacements from that array. Inserted text is not scanned again, so braces inside an argument
 * come out unchanged.
 */
#include "engine/text/Format.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string ToText(std::string_view value) { return std::string(value); }
std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(char value) { return std::string(1, value); }
std::string ToText(long long value) { return std::to_string(value); }
std::string ToText(unsigned long long value) { return std::to_string(value); }

namespace {
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    // Writes the shortest digits that read back as the same value, without a terminating null,
    // hence the end pointer below.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace

std::string ToText(double value) { return FloatText(value); }
std::string ToText(float value) { return FloatText(value); }

namespace detail {

std::string FormatIndexed(std::string_view pattern, const std::string* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested first, so "{{0}}" gives the literal "{0}" rather than an
        // argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole content must be a number below count; "{-1}" or "{0:x}" fails here and
                // is copied as it stands, starting with its brace.
                if (parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() && index < count) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

} // namespace detail
} // namespace engine
