#pragma once

#include "app/console/ConsoleCommand.h"
#include "app/console/GameCommands.h"
#include "engine/events/Event.h"
#include "engine/loop/FrameLoop.h"
#include "engine/testing/UiDriver.h"
#include "game/Screens/GameScreenController.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::scene {
class GameObject;
class Scene;
} // namespace engine::scene

namespace app {

struct ConsoleFrontEndOptions {
    // A script: every command is printed before it runs, and the first that fails ends the game with
    // exit code 1. Otherwise failures are printed and the next command is read.
    bool ScriptMode = false;
    // The name of the root view on display, printed with every screen; none when not given or "".
    std::function<std::string()> RootViewName;
    // The objects whose text is still being written out (a chat bubble typing); none when not given.
    std::function<std::vector<engine::scene::GameObject*>()> WritingObjects;
    // Commands beyond the front end's own, found by their first word before the others.
    std::vector<ExtraConsoleCommand> ExtraCommands;
    // Lines for what the element lines do not show (a colour bar's level), after them; none when not given.
    std::function<std::vector<engine::testing::UiScreenLine>()> ExtraLines;
};

// The game's console front end over the UI driver. Commands (see ConsoleCommand) are queued with AddLine
// and run on the frame loop, one per frame, in its Input phase, never before a new screen has been
// printed; `wait` lets the game run for that many seconds of unscaled time first, `wait-for` until a text
// or a screen shows (and fails after its limit); the next command runs in the frame after.
//
// What is printed (standard output: lines a person and a script can read; see UiDriver::DescribeLines for
// the element lines, whose texts are escaped so nothing reaches the terminal as a control character):
// - when the watched screen controller changes screens (and after the first frame when it already
//   shows one), and on `show`, the whole screen:
//     [screen <kind>, view <root view>]
//     <one line per visible element>
// - otherwise what changed on the shown screen, at the end of the frame of every command and at most
//   every ReportInterval of unscaled time as frames run: the line of each element that appeared or
//   changed, and "hidden <its last line>" for each that went;
// - an element inside an object that is still being written out (WritingObjects) is left out until it
//   is written; meanwhile "typing <path of the object>" says that it is being written (`show` prints
//   it as it stands);
// - "nothing changed" after a command that acts on the game (press, type, clear, replace, submit) when
//   nothing on the screen changed in its frame;
// - "keyboard open <height> px" while an on-screen keyboard of some height is open (a text field
//   focused), and the lines of ExtraLines, printed and hidden as element lines are;
// - "> <command>" before each command of a script, and "error: <why>" for a command that fails.
// The game is finished after `quit`, after the last command once the input has ended, and in script mode
// after a failing command.
class ConsoleFrontEnd {
public:
    static constexpr double ReportInterval = 0.1;

    ConsoleFrontEnd(engine::FrameLoop& loop, engine::scene::Scene& scene, std::ostream& out,
                    ConsoleFrontEndOptions options = {});
    ~ConsoleFrontEnd();
    ConsoleFrontEnd(const ConsoleFrontEnd&) = delete;
    ConsoleFrontEnd& operator=(const ConsoleFrontEnd&) = delete;

    // Prints the screen after each frame in which `controller` changed screens (and after the first frame
    // when it already shows one).
    void Watch(game::GameScreenController& controller);

    void AddLine(std::string line);
    // No lines follow: the game finishes once the queued commands have run.
    void EndInput();

    bool IsFinished() const { return _finished; }
    int ExitCode() const { return _exitCode; }

    // Prints the whole screen, elements being written included.
    void PrintScreen();
    // The element lines, the keyboard's line and the extra lines.
    std::vector<engine::testing::UiScreenLine> ScreenLines() const;

private:
    // The printed line of an element, and its text (what wait-for looks in).
    struct Shown {
        std::string Line;
        std::string Text;
    };
    using ElementKey = std::pair<const engine::scene::GameObject*, std::string>;

    struct WaitFor {
        ConsoleCommand::Kind Kind;
        std::string Target;
        double Seconds;
        double Until;
    };

    void OnInput();
    void OnEndOfFrame();
    void OnScreenUpdated(game::GameScreen* sender, const game::GameScreenUpdatedArgs& args);
    void Run(const ConsoleCommand& command);
    // Runs `line` when its first word names an extra command; false when it does not.
    bool TryRunExtra(const std::string& line);
    void Fail(const std::string& message);
    void Finish(int exitCode);
    // Prints what changed since the last report (the whole screen after a change of screens); returns
    // whether it printed an element line.
    bool Report();
    std::string ScreenHeader() const;
    std::string ActiveKind() const;
    bool IsWaitSatisfied(const WaitFor& wait) const;
    void PrintLine(const std::string& line);

    engine::FrameLoop& _loop;
    engine::testing::UiDriver _driver;
    std::ostream& _out;
    ConsoleFrontEndOptions _options;
    engine::FrameLoop::HookId _inputHook = 0;
    engine::FrameLoop::HookId _endOfFrameHook = 0;
    std::deque<std::string> _lines;
    bool _inputEnded = false;
    double _waitUntil = -1;
    std::optional<WaitFor> _waitFor;
    bool _finished = false;
    int _exitCode = 0;
    bool _screenChanged = false;
    bool _actionRan = false;
    bool _commandRan = false;
    double _nextReport = 0;
    std::map<ElementKey, Shown> _shown;
    std::vector<ElementKey> _shownOrder; // display order of _shown, for the hidden lines
    std::set<ElementKey> _writing;
    engine::scene::Handle<game::GameScreenController> _controller;
    engine::Event<game::GameScreenUpdatedArgs, game::GameScreen>::ScopedConnection _screenUpdated;
};

} // namespace app
