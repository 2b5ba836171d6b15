/*
 * Builds random GUIDs from sixteen bytes of OpenSSL's random source and checks text for the same
 * form.
 */
#include "engine/text/Guid.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace engine {

namespace {
constexpr std::size_t GuidLength = 36;
bool IsHyphenPosition(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
} // namespace

std::string NewGuid() {
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes returns 1 only on success; going on after any other result would format bytes
    // that are not random.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("The random source could not produce a GUID");
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(GuidLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes land at text positions 8, 13, 18 and 23, the ones
        // IsHyphenPosition tests.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

bool IsValidGuid(std::string_view text) {
    if (text.size() != GuidLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i) ? text[i] != '-' : !IsLowerHex(text[i])) {
            return false;
        }
    }
    // Byte 6 starts at text position 14 and byte 8 at 19, so these two digits carry the version
    // and variant bits that NewGuid sets.
    const char variant = text[19];
    return text[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

} // namespace engine
