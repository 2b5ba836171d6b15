#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Text conversion used by Format: strings as they are, numbers in invariant notation, booleans as
// "True"/"False". Types may opt in with a free function `std::string ToText(const T&)` found by ADL.
std::string ToText(std::string_view value);
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
std::string ToText(bool value);
std::string ToText(char value);
std::string ToText(long long value);
std::string ToText(unsigned long long value);
std::string ToText(double value);
template <std::signed_integral T> requires(!std::same_as<T, char> && !std::same_as<T, long long>)
std::string ToText(T value) { return ToText(static_cast<long long>(value)); }
template <std::unsigned_integral T> requires(!std::same_as<T, bool> && !std::same_as<T, unsigned long long>)
std::string ToText(T value) { return ToText(static_cast<unsigned long long>(value)); }
std::string ToText(float value); // shortest text that reads back as the same float
template <class T> requires std::is_enum_v<T>
std::string ToText(T value) { return ToText(static_cast<long long>(value)); }

namespace detail {
std::string FormatIndexed(std::string_view pattern, const std::string* args, std::size_t count);
}

// Composite formatting with "{0}", "{1}", ... placeholders; "{{" and "}}" are literal braces.
// A placeholder whose index has no argument is kept verbatim.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatIndexed(pattern, nullptr, 0);
    } else {
        const std::string texts[] = {ToText(args)...};
        return detail::FormatIndexed(pattern, texts, sizeof...(Args));
    }
}

} // namespace engine
