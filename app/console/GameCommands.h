#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::di {
class Container;
}
namespace sdk {
class DesktopDeepLinks;
}

namespace app {

// A console command beyond the front end's own: its name, its usage line, and what it does with the text
// after the name (trimmed). Run throws ConsoleCommandError for a bad argument; other errors are reported
// like a failing command's.
struct ExtraConsoleCommand {
    std::string Name;
    std::string Usage;
    std::function<void(const std::string& argument, std::ostream& out)> Run;
};

// The commands that reach into the running game:
//   open <url>          opens a link while the game runs, as the system would (the game's deep links)
//   notifications       lists the scheduled local notifications, the soonest first
//   screen <kind>       shows a screen by its kind name (the kinds made without arguments), as the
//                       game's screen-switch buttons do
//   outfits             shows the screen a returning player's companion choice leads to, the outfit
//                       screen (the companion selection screen has no Continue of its own yet)
// Each finds what it needs when it runs; a part the game does not have makes it fail with a message.
std::vector<ExtraConsoleCommand> GameCommands(engine::di::Container& container,
                                              sdk::DesktopDeepLinks* deepLinks);
// The same over the container of the scene loaded when a command runs (a reload brings a fresh one).
std::vector<ExtraConsoleCommand> GameCommands(std::function<engine::di::Container&()> container,
                                              sdk::DesktopDeepLinks* deepLinks);

// Shows what the desktop stand-ins of the system's own user interface show (notifications when due, the
// share sheet) on `out`.
void ShowDesktopSystemUi(engine::di::Container& container, std::ostream* out);

} // namespace app
