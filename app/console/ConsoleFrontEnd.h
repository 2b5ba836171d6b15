#pragma once

#include "app/console/ConsoleCommand.h"
#include "app/console/GameCommands.h"
#include "engine/events/Event.h"
#include "engine/loop/FrameLoop.h"
#include "engine/testing/UiDriver.h"
#include "game/Screens/GameScreenController.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine::scene {
class Scene;
}

namespace app {

struct ConsoleFrontEndOptions {
    // A script: every command is printed before it runs, and the first that fails ends the game with
    // exit code 1. Otherwise failures are printed and the next command is read.
    bool ScriptMode = false;
    // The name of the root view on display, printed with every screen; none when not given or "".
    std::function<std::string()> RootViewName;
    // Commands beyond the front end's own, found by their first word before the others.
    std::vector<ExtraConsoleCommand> ExtraCommands;
};

// The game's console front end over the UI driver. Commands (see ConsoleCommand) are queued with AddLine
// and run on the frame loop, one per frame, in its Input phase; `wait` lets the game run for that many
// seconds of unscaled time first. After every frame in which the watched screen controller changed
// screens, and on `show`, it prints the displayed screen:
//   [screen <kind>, view <root view>]
//   <one line per visible element, as UiDriver::DescribeScreen>
// The game is finished after `quit`, after the last command once the input has ended, and in script mode
// after a failing command.
class ConsoleFrontEnd {
public:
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

    void PrintScreen();

private:
    void OnInput();
    void OnEndOfFrame();
    void OnScreenUpdated(game::GameScreen* sender, const game::GameScreenUpdatedArgs& args);
    void Run(const ConsoleCommand& command);
    // Runs `line` when its first word names an extra command; false when it does not.
    bool TryRunExtra(const std::string& line);
    void Fail(const std::string& message);
    void Finish(int exitCode);

    engine::FrameLoop& _loop;
    engine::testing::UiDriver _driver;
    std::ostream& _out;
    ConsoleFrontEndOptions _options;
    engine::FrameLoop::HookId _inputHook = 0;
    engine::FrameLoop::HookId _endOfFrameHook = 0;
    std::deque<std::string> _lines;
    bool _inputEnded = false;
    double _waitUntil = -1;
    bool _finished = false;
    int _exitCode = 0;
    bool _screenChanged = false;
    engine::scene::Handle<game::GameScreenController> _controller;
    engine::Event<game::GameScreenUpdatedArgs, game::GameScreen>::ScopedConnection _screenUpdated;
};

} // namespace app
