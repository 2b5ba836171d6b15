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
//   press <button>            clicks the control named by a name or path
//   type <field> <text>       types into an input field
//   submit <field>            presses the keyboard's submit key in an input field
//   wait <seconds>            lets the game run that long before the next command
//   show                      prints the displayed screen
//   quit                      ends the game
// A name with spaces, and a text with spaces at its ends, are written in double quotes (\" and \\ inside
// quotes stand for " and \). Blank lines and lines starting with # are not commands.
struct ConsoleCommand {
    enum class Kind { Press, Type, Submit, Wait, Show, Quit };

    Kind CommandKind = Kind::Show;
    std::string Target; // press, type, submit
    std::string Text;   // type
    double Seconds = 0; // wait

    // Nothing for a blank line or a comment; throws ConsoleCommandError for anything else that is not a
    // command.
    static std::optional<ConsoleCommand> Parse(std::string_view line);
    static const char* Usage();
};

} // namespace app
