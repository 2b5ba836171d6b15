/*
 * Classifies single code points as white space and builds trimming and blank tests on that. Both
 * text functions decode UTF-8 first, so a multi-byte space counts as one character.
 */
#include "engine/text/WhiteSpace.h"

#include "engine/text/Utf8.h"

namespace engine {

bool IsWhiteSpace(char32_t codePoint) {
    switch (codePoint) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return codePoint >= 0x2000 && codePoint <= 0x200A;
    }
}

std::string Trim(std::string_view text) {
    // The start values mean that nothing visible was found; blank or empty text leaves them so,
    // fails start < end and gives an empty string.
    std::size_t start = text.size();
    std::size_t end = 0;
    for (const Utf8CodePoint& codePoint : Utf8CodePoints(text)) {
        if (!IsWhiteSpace(codePoint.Value)) {
            if (start == text.size()) {
                start = codePoint.Offset;
            }
            end = codePoint.Offset + codePoint.Length;
        }
    }
    return start < end ? std::string(text.substr(start, end - start)) : std::string();
}

bool IsBlank(std::string_view text) {
    for (const Utf8CodePoint& codePoint : Utf8CodePoints(text)) {
        if (!IsWhiteSpace(codePoint.Value)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
