#include "game/UI/AiNpcChat/ChatTextFormatter.h"

namespace game {

std::string ChatTextFormatter::FormatString(std::string_view text) {
    std::string formatted;
    formatted.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('*', position);
        if (open == std::string_view::npos) {
            formatted.append(text.substr(position));
            break;
        }
        formatted.append(text.substr(position, open - position));
        const std::size_t close = text.find_first_of("*\n", open + 1);
        if (close == std::string_view::npos || text[close] == '\n') {
            // No partner on this line: the asterisk is ordinary text and the search goes on after it.
            formatted.push_back('*');
            position = open + 1;
            continue;
        }
        formatted.append("<i>");
        formatted.append(text.substr(open + 1, close - open - 1));
        formatted.append("</i>");
        position = close + 1;
    }
    return formatted;
}

} // namespace game
