/*
 * Copies text while replacing control characters, backslashes and malformed bytes with visible
 * escapes. Both public functions share AppendEscaped, which handles ASCII in a switch and hands
 * other bytes to the UTF-8 decoder; they differ only in whether double quotes are escaped inside
 * and added around the result.
 */
#include "engine/text/TerminalText.h"

#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0xF];
}

void AppendEscaped(std::string& out, std::string_view text, bool quoted) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80) {
            ++offset;
            switch (byte) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += quoted ? "\\\"" : "\"";
                break;
            default:
                // NUL is treated like the other controls, since the loop runs by length: it
                // becomes "\x00".
                if (byte < 0x20 || byte == 0x7F) {
                    AppendHexByte(out, byte);
                } else {
                    out += static_cast<char>(byte);
                }
            }
            continue;
        }
        const Utf8CodePoint point = DecodeUtf8At(text, offset);
        if (point.Value == ReplacementCharacter && point.Length == 1) {
            AppendHexByte(out, byte); // not well-formed UTF-8 (a real U+FFFD takes three bytes)
        } else if (point.Value >= 0x80 && point.Value <= 0x9F) {
            out += "\\u00";
            out += HexDigits[point.Value >> 4];
            out += HexDigits[point.Value & 0xF];
        } else {
            out.append(text.substr(offset, point.Length));
        }
        // A malformed sequence advances by one byte only, so the next byte gets its own chance to
        // start a character.
        offset += point.Length;
    }
}

} // namespace

std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text, false);
    return out;
}

std::string QuoteForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    AppendEscaped(out, text, true);
    out += '"';
    return out;
}

} // namespace engine
