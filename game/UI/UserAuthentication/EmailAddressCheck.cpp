/*
 * Decides by syntax alone whether a text is a mail address. The trimmed text is split at its last
 * '@'; the left part must be a dot-atom or a quoted string, the right part a dot-atom or a
 * bracketed literal. No dot is required in the domain, so a@b passes.
 */
#include "game/UI/UserAuthentication/EmailAddressCheck.h"

#include "engine/text/WhiteSpace.h"

#include <string>

namespace game {

namespace {

// A character of an atom: letters, digits, the RFC 5322 specials allowed in atoms, and any non-ASCII
// byte (internationalised addresses).
bool IsAtomChar(unsigned char c) {
    if (c >= 0x80) {
        return true;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Atoms separated by single dots.
bool IsDotAtom(std::string_view text) {
    // Ruling out empty text and dots at the edges here leaves the loop only doubled dots to find,
    // as in a..b.
    if (text.empty() || text.front() == '.' || text.back() == '.') {
        return false;
    }
    bool previousDot = false;
    for (const char c : text) {
        if (c == '.') {
            if (previousDot) {
                return false;
            }
            previousDot = true;
            continue;
        }
        if (!IsAtomChar(static_cast<unsigned char>(c))) {
            return false;
        }
        previousDot = false;
    }
    return true;
}

// "..." with printable characters, a backslash escaping the next one.
bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return false;
    }
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // Steps onto the escaped character, which is accepted unchecked, but refuses it when
            // it is the closing quote: in "ab\" the backslash at index 3 would escape index 4, the
            // last one.
            if (++i + 1 >= text.size()) {
                return false;
            }
            continue;
        }
        if (c == '"' || c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// "[...]" without brackets or backslashes inside.
bool IsDomainLiteral(std::string_view text) {
    // The minimum of three characters refuses an empty [].
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '[' || c == ']' || c == '\\' || c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsValidEmailAddress(std::string_view text) {
    const std::string trimmed = engine::Trim(text);
    if (trimmed.empty() || trimmed.back() == '.') {
        return false;
    }
    // The last '@' is the separator because a quoted local part may contain one, as in "a@b"@c. An
    // unquoted a@b@c still fails, since '@' is not an atom character.
    const std::size_t at = trimmed.rfind('@');
    if (at == std::string::npos) {
        return false;
    }
    const std::string_view local = std::string_view(trimmed).substr(0, at);
    const std::string_view domain = std::string_view(trimmed).substr(at + 1);
    return (IsDotAtom(local) || IsQuotedString(local)) && (IsDotAtom(domain) || IsDomainLiteral(domain));
}

} // namespace game
