/*
 * Runs queued text lines against the game and prints what they change, through two frame loop
 * hooks. OnInput takes at most one command a frame from _lines and gives it to TryRunExtra or Run;
 * OnEndOfFrame then has Report compare the visible lines with _shown, the record of what was last
 * printed. _screenChanged ties the two together: while it is set no command runs, and Report
 * clears it once it takes up the new screen. Fail and Finish decide when the game ends and with
 * which exit code.
 */
#include "app/console/ConsoleFrontEnd.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/TerminalText.h"
#include "engine/text/TypeName.h"
#include "engine/text/WhiteSpace.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace app {

namespace {

using engine::scene::GameObject;

// typeid looks through the reference to the object's own class, and the cut after the last "::"
// drops its namespaces: game::ChatScreen becomes ChatScreen, the form that `wait-for screen`
// compares with.
std::string KindName(const game::GameScreen& screen) {
    std::string name = engine::DemangleTypeName(typeid(screen));
    const std::size_t separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

std::string SecondsText(double seconds) {
    return engine::Format("{0}", seconds);
}

} // namespace

ConsoleFrontEnd::ConsoleFrontEnd(engine::FrameLoop& loop, engine::scene::Scene& scene, std::ostream& out,
                                 ConsoleFrontEndOptions options)
    : _loop(loop), _driver(scene), _out(out), _options(std::move(options)) {
    // Both hooks hold `this`, so the destructor has to remove them while the loop still exists;
    // the loop must outlive this object.
    _inputHook = _loop.AddHook(engine::FramePhase::Input, [this] { OnInput(); });
    _endOfFrameHook = _loop.AddHook(engine::FramePhase::EndOfFrame, [this] { OnEndOfFrame(); });
}

ConsoleFrontEnd::~ConsoleFrontEnd() {
    _loop.RemoveHook(_inputHook);
    _loop.RemoveHook(_endOfFrameHook);
}

// May be called again, as after a scene reload: the handle and the connection then move to the new
// controller. A screen that is already active raised its event before the subscription, so the
// flag is set by hand to get it printed.
void ConsoleFrontEnd::Watch(game::GameScreenController& controller) {
    _controller = &controller;
    _screenUpdated = controller.GameScreenUpdatedEvent().Subscribe(this, &ConsoleFrontEnd::OnScreenUpdated);
    if (controller.ActiveGameScreen()) {
        _screenChanged = true;
    }
}

void ConsoleFrontEnd::AddLine(std::string line) {
    if (!_inputEnded) {
        _lines.push_back(std::move(line));
    }
}

void ConsoleFrontEnd::EndInput() {
    _inputEnded = true;
}

void ConsoleFrontEnd::OnScreenUpdated(game::GameScreen*, const game::GameScreenUpdatedArgs&) {
    _screenChanged = true;
}

void ConsoleFrontEnd::OnEndOfFrame() {
    const double now = _loop.Time().UnscaledTime();
    // A changed screen or a command is reported in its own frame; other changes wait for the
    // interval. After a report at 2.00 s the next one is due at 2.10 s.
    if (!_screenChanged && !_commandRan && now < _nextReport) {
        return;
    }
    const bool printed = Report();
    if (_actionRan && !printed) {
        PrintLine("nothing changed");
    }
    // The flags describe a single frame: OnInput sets them and they are cleared here once
    // reported, or a later report would answer for an old command.
    _actionRan = false;
    _commandRan = false;
    _nextReport = now + ReportInterval;
    _out.flush();
}

void ConsoleFrontEnd::OnInput() {
    if (_finished) {
        return;
    }
    if (_screenChanged) {
        return; // the new screen is printed first, at the end of this frame
    }
    const double now = _loop.Time().UnscaledTime();
    // A negative _waitUntil means no wait. Once the time is reached control falls through, so the
    // next command runs in this same frame; `wait 0` thus holds the queue until the next frame's
    // Input phase.
    if (_waitUntil >= 0) {
        if (now < _waitUntil) {
            return;
        }
        _waitUntil = -1;
    }
    if (_waitFor) {
        // Tested before the deadline, so a text that shows just as the time runs out still counts
        // as found.
        if (IsWaitSatisfied(*_waitFor)) {
            _waitFor.reset();
            return; // the next command in the next frame
        }
        if (now >= _waitFor->Until) {
            // Copied because the message needs the target after the reset, which leaves no wait
            // behind for the following command.
            const WaitFor wait = *_waitFor;
            _waitFor.reset();
            Fail(wait.Kind == ConsoleCommand::Kind::WaitForScreen
                     ? engine::Format("wait-for: the screen `{0}` did not show within {1} s", wait.Target,
                                      SecondsText(wait.Seconds))
                     : engine::Format("wait-for: no text with \"{0}\" showed within {1} s", wait.Target,
                                      SecondsText(wait.Seconds)));
            return;
        }
        return;
    }
    while (!_lines.empty()) {
        std::string line = std::move(_lines.front());
        _lines.pop_front();
        // Extra commands see the raw line first, so one of them with a built-in name takes
        // precedence over Parse.
        if (TryRunExtra(line)) {
            return; // one command a frame
        }
        std::optional<ConsoleCommand> command;
        try {
            command = ConsoleCommand::Parse(line);
        } catch (const ConsoleCommandError& error) {
            // The usual echo comes after parsing, which this line did not survive; it is echoed
            // here so that the error stands under its command.
            if (_options.ScriptMode) {
                PrintLine("> " + engine::EscapeForTerminal(engine::Trim(line)));
            }
            Fail(error.what());
            return;
        }
        if (!command) {
            // Such a line costs no frame; the loop goes straight on to the next one.
            continue; // blank or a comment
        }
        if (_options.ScriptMode) {
            PrintLine("> " + engine::EscapeForTerminal(engine::Trim(line)));
            _out.flush();
        }
        // Both flags are set before Run, because Run clears _actionRan again when the command
        // fails.
        _commandRan = true;
        _actionRan = command->IsAction();
        Run(*command);
        return; // one command a frame
    }
    // Reached only with an empty queue and no wait pending, so a script that ends in `wait 2`
    // still gets its two seconds.
    if (_inputEnded) {
        Finish(_exitCode);
    }
}

void ConsoleFrontEnd::Run(const ConsoleCommand& command) {
    using Kind = ConsoleCommand::Kind;
    try {
        switch (command.CommandKind) {
        case Kind::Press:
            _driver.Click(command.Target);
            break;
        case Kind::Type:
            _driver.Type(command.Target, command.Text);
            break;
        case Kind::Clear:
            _driver.Clear(command.Target);
            break;
        case Kind::Replace:
            // Type adds to the text a field already has, so the field is emptied first. If Clear
            // throws, nothing is typed.
            _driver.Clear(command.Target);
            _driver.Type(command.Target, command.Text);
            break;
        case Kind::Submit:
            _driver.Submit(command.Target);
            break;
        case Kind::Wait:
            _waitUntil = _loop.Time().UnscaledTime() + command.Seconds;
            break;
        case Kind::WaitForText:
        case Kind::WaitForScreen:
            // The first test comes in the next Input phase. _commandRan forces a report before
            // that, so _shown is up to date by then.
            _waitFor = WaitFor{command.CommandKind, command.Target, command.Seconds,
                               _loop.Time().UnscaledTime() + command.Seconds};
            break;
        case Kind::Show:
            PrintScreen();
            break;
        case Kind::Quit:
            Finish(_exitCode);
            break;
        }
    } catch (const engine::testing::UiDriverError& error) {
        // An error is the whole answer to a failed command; without this "nothing changed" could
        // follow it.
        _actionRan = false;
        Fail(error.what());
    } catch (const std::exception& error) {
        _actionRan = false;
        Fail(engine::DescribeException(error));
    }
}

// A screen must match exactly, by kind or root view, but a text need only be contained, case
// included: `Hel` finds Hello. The text search uses _shown rather than the live scene, so it sees
// an element only once that has been printed, and with the text it had then.
bool ConsoleFrontEnd::IsWaitSatisfied(const WaitFor& wait) const {
    if (wait.Kind == ConsoleCommand::Kind::WaitForScreen) {
        return ActiveKind() == wait.Target ||
               (_options.RootViewName && _options.RootViewName() == wait.Target);
    }
    return std::any_of(_shown.begin(), _shown.end(), [&](const auto& entry) {
        return entry.second.Text.find(wait.Target) != std::string::npos ||
               entry.first.second.find(wait.Target) != std::string::npos;
    });
}

bool ConsoleFrontEnd::TryRunExtra(const std::string& line) {
    const std::string trimmed = engine::Trim(line);
    const std::string_view text = trimmed;
    // With no space in the line find_first_of gives npos and substr takes all of it, so a command
    // without arguments is found too. `name` and `text` are views into `trimmed`, which must stay
    // alive through the call.
    const std::string_view name = text.substr(0, text.find_first_of(" \t"));
    for (const ExtraConsoleCommand& command : _options.ExtraCommands) {
        if (name != command.Name) {
            continue;
        }
        if (_options.ScriptMode) {
            PrintLine("> " + engine::EscapeForTerminal(text));
            _out.flush();
        }
        _commandRan = true;
        try {
            command.Run(engine::Trim(text.substr(name.size())), _out);
        } catch (const ConsoleCommandError& error) {
            // The more specific handler comes first: a ConsoleCommandError means the arguments
            // were wrong, so the usage is added. Either way the line counts as handled and is not
            // parsed again.
            Fail(engine::Format("{0}; usage: {1}", error.what(), command.Usage));
        } catch (const std::exception& error) {
            Fail(engine::DescribeException(error));
        }
        return true;
    }
    return false;
}

void ConsoleFrontEnd::Fail(const std::string& message) {
    PrintLine("error: " + engine::EscapeForTerminal(message));
    _out.flush();
    if (_options.ScriptMode) {
        Finish(1);
    }
}

// Drops whatever is still queued. The hooks stay in place, so the frame in progress still gets its
// closing report, while OnInput does nothing from now on.
void ConsoleFrontEnd::Finish(int exitCode) {
    _finished = true;
    _exitCode = exitCode;
    _lines.clear();
    _waitFor.reset();
}

void ConsoleFrontEnd::PrintLine(const std::string& line) {
    _out << line << '\n';
}

std::string ConsoleFrontEnd::ActiveKind() const {
    game::GameScreenController* controller = _controller.Get();
    // The handle can come back empty, and a controller can have no active screen; both read as
    // "none".
    game::GameScreen* active = controller ? controller->ActiveGameScreen() : nullptr;
    return active ? KindName(*active) : "none";
}

std::string ConsoleFrontEnd::ScreenHeader() const {
    std::string header = "[screen " + engine::EscapeForTerminal(ActiveKind());
    if (_options.RootViewName) {
        if (std::string view = _options.RootViewName(); !view.empty()) {
            header += ", view " + engine::EscapeForTerminal(view);
        }
    }
    return header + "]";
}

bool ConsoleFrontEnd::Report() {
    const std::vector<engine::testing::UiScreenLine> lines = ScreenLines();
    std::vector<GameObject*> writingRoots;
    if (_options.WritingObjects) {
        writingRoots = _options.WritingObjects();
    }
    const auto writingRootOf = [&](GameObject* object) -> GameObject* {
        // An element belongs to a writing object when it or any ancestor is in the list; the
        // nearest one is returned.
        for (GameObject* current = object; current && !writingRoots.empty(); current = current->GetParent()) {
            if (std::find(writingRoots.begin(), writingRoots.end(), current) != writingRoots.end()) {
                return current;
            }
        }
        return nullptr;
    };

    bool printed = false;
    // Forgetting what was shown makes every line of the new screen count as new, and keeps the old
    // screen's elements from being listed as hidden.
    if (_screenChanged) {
        _screenChanged = false;
        _shown.clear();
        _shownOrder.clear();
        _writing.clear();
        PrintLine(ScreenHeader());
        printed = true;
    }
    std::vector<ElementKey> order;
    std::set<ElementKey> seen;
    std::set<ElementKey> writing;
    for (const engine::testing::UiScreenLine& line : lines) {
        // The path is part of the key, so an object that moves to another path is printed as a new
        // line and its old line as hidden.
        ElementKey key{line.Element.Object, line.Element.Path};
        if (GameObject* root = writingRootOf(line.Element.Object)) {
            writing.insert({root, engine::testing::UiDriver::PathOf(*root)});
            // An element printed earlier keeps its old entry while it is rewritten. If "Hi" grows
            // to "Hi there", the steps between are not printed; once writing ends the line differs
            // from the stored one and is printed once.
            if (_shown.count(key)) {
                seen.insert(key); // still shown as it was last printed
                order.push_back(std::move(key));
            }
            continue;
        }
        auto it = _shown.find(key);
        if (it == _shown.end() || it->second.Line != line.Line) {
            PrintLine(line.Line);
            _shown[key] = Shown{line.Line, line.Element.Text};
            printed = true;
        }
        seen.insert(key);
        order.push_back(std::move(key));
    }
    // Goes by the previous display order, since _shown is sorted by object address and would list
    // the hidden lines in an arbitrary order.
    for (const ElementKey& key : _shownOrder) {
        if (!seen.count(key)) {
            PrintLine("hidden " + _shown[key].Line);
            _shown.erase(key);
            printed = true;
        }
    }
    _shownOrder = std::move(order);
    for (const ElementKey& root : writing) {
        // Announced when writing begins, not in every report. A finished object leaves the set, so
        // its next writing is announced again.
        if (!_writing.count(root)) {
            PrintLine("typing " + engine::EscapeForTerminal(root.second));
            printed = true;
        }
    }
    _writing = std::move(writing);
    return printed;
}

std::vector<engine::testing::UiScreenLine> ConsoleFrontEnd::ScreenLines() const {
    std::vector<engine::testing::UiScreenLine> lines = _driver.DescribeLines();
    const engine::platform::Platform* platform = engine::platform::Platform::TryCurrent();
    if (platform && platform->Keyboard().HeightPixels() > 0) {
        engine::testing::UiScreenLine keyboard;
        // The fixed path keeps the key the same at every height, so a new height is printed as a
        // changed line, not as one hidden and one added.
        keyboard.Element.Path = "keyboard";
        keyboard.Line = engine::Format("keyboard open {0} px", platform->Keyboard().HeightPixels());
        lines.push_back(std::move(keyboard));
    }
    if (_options.ExtraLines) {
        for (engine::testing::UiScreenLine& line : _options.ExtraLines()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

void ConsoleFrontEnd::PrintScreen() {
    // This print counts as the report of a new screen, and the refilled _shown lets the next
    // Report print only later differences. Elements still being written are stored as they stand,
    // which Report then leaves alone until they are done.
    _screenChanged = false;
    _shown.clear();
    _shownOrder.clear();
    PrintLine(ScreenHeader());
    for (const engine::testing::UiScreenLine& line : ScreenLines()) {
        ElementKey key{line.Element.Object, line.Element.Path};
        PrintLine(line.Line);
        _shown[key] = Shown{line.Line, line.Element.Text};
        _shownOrder.push_back(std::move(key));
    }
    _out.flush();
}

} // namespace app
