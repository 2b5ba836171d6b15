#pragma once

#include <string>
#include <string_view>

namespace game {

// Rich-text formatting of chat texts.
class ChatTextFormatter {
public:
    // The pattern the formatter replaces: the shortest run between two asterisks on one line.
    static constexpr std::string_view ItalicPattern = "\\*(.*?)\\*";

    // Every shortest run between two asterisks, not crossing a line feed, becomes "<i>run</i>"; an
    // asterisk without a partner on its line stays.
    static std::string FormatString(std::string_view text);
};

} // namespace game
