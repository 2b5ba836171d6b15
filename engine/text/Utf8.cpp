/*
 * Decodes, counts, cuts, checks and writes UTF-8. The functions that walk a text all step through
 * DecodeUtf8At, so they agree on what is malformed and take each bad byte as one unit. The decoder
 * reports a length of at least one byte, which is what lets those loops end. Writing goes through
 * AppendUtf8, which never emits a surrogate or an out-of-range value.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Continuation bytes have the form 10xxxxxx and carry six bits of the value.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
} // namespace

Utf8CodePoint DecodeUtf8At(std::string_view text, std::size_t offset) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[offset + i]);
    };
    const unsigned char lead = byte(0);
    const Utf8CodePoint invalid{ReplacementCharacter, offset, 1};
    if (lead < 0x80) {
        return {lead, offset, 1};
    }

    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte settles the length, the top bits of the value and the smallest value that
    // needs that length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return invalid; // continuation byte, overlong two-byte lead (C0, C1) or F5..FF
    }
    // Must come before the loop, which reads up to length bytes without checking for the end of
    // the text.
    if (text.size() - offset < length) {
        return invalid;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return invalid;
        }
        // Each continuation byte adds six low bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // The lead-byte ranges alone let some bad sequences through: E0 80 80 is overlong, ED A0 80 is
    // the surrogate U+D800 and F4 90 80 80 is 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return invalid;
    }
    return {value, offset, length};
}

std::size_t CountUtf8CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += DecodeUtf8At(text, offset).Length) {
        ++count;
    }
    return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t codePointCount) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < codePointCount && bytes < text.size(); ++i) {
        bytes += DecodeUtf8At(text, bytes).Length;
    }
    return text.substr(0, bytes);
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8CodePoint codePoint = DecodeUtf8At(text, offset);
        if (codePoint.Value == ReplacementCharacter && codePoint.Length == 1) {
            return false; // a real U+FFFD is three bytes long
        }
        offset += codePoint.Length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Replaced before the length is chosen, so the substitute takes the three-byte branch and
    // comes out as EF BF BD.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = ReplacementCharacter;
    }
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

} // namespace engine
