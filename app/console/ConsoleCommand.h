#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// A line that is not a command, with the reason.
class ConsoleCommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One command of the console front end. Lines:
//   press <control>           clicks the control named by a name, a path or its shown caption
//   type <field> <text>       types into an input field, after the text it has
//   clear <field>             empties an input field
//   replace <field> <text>    empties an input field, then types into it
//   submit <field>            presses the keyboard's submit key in an input field
//   wait <seconds>            lets the game run that long before the next command
//   wait-for text <text> [<seconds>]
//                             lets the game run until a shown element's text or path holds <text> (30 s
//                             at most unless given; the command fails after that)
//   wait-for screen <kind or view> [<seconds>]
//                             the same, until the screen of that kind ("AiNpcChatGameScreen") or root
//                             view ("Chat") is shown
//   show                      prints the displayed screen
//   quit                      ends the game
// Controls and fields are named as UiDriver finds them: "Content/ActivitySlot[1]" is the second of that
// name. A name with spaces, and a text with spaces at its ends, are written in double quotes; inside
// quotes, \" stands for " and \\ for \. Blank lines and lines starting with # are not commands.
struct ConsoleCommand {
    enum class Kind { Press, Type, Clear, Replace, Submit, Wait, WaitForText, WaitForScreen, Show, Quit };

    static constexpr double DefaultWaitForSeconds = 30;

    Kind CommandKind = Kind::Show;
    std::string Target; // press, type, clear, replace, submit; wait-for: the text or the screen
    std::string Text;   // type, replace
    double Seconds = 0; // wait, wait-for

    // Nothing for a blank line or a comment; throws ConsoleCommandError for anything else that is not a
    // command.
    static std::optional<ConsoleCommand> Parse(std::string_view line);
    static const char* Usage();
    // Commands that act on the game as a player would (press, type, clear, replace, submit).
    bool IsAction() const;
};

} // namespace app
