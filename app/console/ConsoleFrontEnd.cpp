#include "app/console/ConsoleFrontEnd.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/TypeName.h"
#include "engine/text/WhiteSpace.h"

#include <exception>
#include <typeinfo>

namespace app {

namespace {
std::string KindName(const game::GameScreen& screen) {
    std::string name = engine::DemangleTypeName(typeid(screen));
    const std::size_t separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}
} // namespace

ConsoleFrontEnd::ConsoleFrontEnd(engine::FrameLoop& loop, engine::scene::Scene& scene, std::ostream& out,
                                 ConsoleFrontEndOptions options)
    : _loop(loop), _driver(scene), _out(out), _options(std::move(options)) {
    _inputHook = _loop.AddHook(engine::FramePhase::Input, [this] { OnInput(); });
    _endOfFrameHook = _loop.AddHook(engine::FramePhase::EndOfFrame, [this] { OnEndOfFrame(); });
}

ConsoleFrontEnd::~ConsoleFrontEnd() {
    _loop.RemoveHook(_inputHook);
    _loop.RemoveHook(_endOfFrameHook);
}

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
    if (_screenChanged) {
        _screenChanged = false;
        PrintScreen();
    }
}

void ConsoleFrontEnd::OnInput() {
    if (_finished) {
        return;
    }
    if (_waitUntil >= 0) {
        if (_loop.Time().UnscaledTime() < _waitUntil) {
            return;
        }
        _waitUntil = -1;
    }
    while (!_lines.empty()) {
        std::string line = std::move(_lines.front());
        _lines.pop_front();
        if (TryRunExtra(line)) {
            return; // one command a frame
        }
        std::optional<ConsoleCommand> command;
        try {
            command = ConsoleCommand::Parse(line);
        } catch (const ConsoleCommandError& error) {
            if (_options.ScriptMode) {
                _out << "> " << engine::Trim(line) << "\n";
            }
            Fail(error.what());
            return;
        }
        if (!command) {
            continue; // blank or a comment
        }
        if (_options.ScriptMode) {
            _out << "> " << engine::Trim(line) << std::endl;
        }
        Run(*command);
        return; // one command a frame
    }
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
        case Kind::Submit:
            _driver.Submit(command.Target);
            break;
        case Kind::Wait:
            _waitUntil = _loop.Time().UnscaledTime() + command.Seconds;
            break;
        case Kind::Show:
            PrintScreen();
            break;
        case Kind::Quit:
            Finish(_exitCode);
            break;
        }
    } catch (const engine::testing::UiDriverError& error) {
        Fail(error.what());
    } catch (const std::exception& error) {
        Fail(engine::DescribeException(error));
    }
}

bool ConsoleFrontEnd::TryRunExtra(const std::string& line) {
    const std::string trimmed = engine::Trim(line);
    const std::string_view text = trimmed;
    const std::string_view name = text.substr(0, text.find_first_of(" \t"));
    for (const ExtraConsoleCommand& command : _options.ExtraCommands) {
        if (name != command.Name) {
            continue;
        }
        if (_options.ScriptMode) {
            _out << "> " << text << std::endl;
        }
        try {
            command.Run(engine::Trim(text.substr(name.size())), _out);
        } catch (const ConsoleCommandError& error) {
            Fail(engine::Format("{0}; usage: {1}", error.what(), command.Usage));
        } catch (const std::exception& error) {
            Fail(engine::DescribeException(error));
        }
        return true;
    }
    return false;
}

void ConsoleFrontEnd::Fail(const std::string& message) {
    _out << "error: " << message << std::endl;
    if (_options.ScriptMode) {
        Finish(1);
    }
}

void ConsoleFrontEnd::Finish(int exitCode) {
    _finished = true;
    _exitCode = exitCode;
    _lines.clear();
}

void ConsoleFrontEnd::PrintScreen() {
    std::string header = "[screen ";
    game::GameScreenController* controller = _controller.Get();
    game::GameScreen* active = controller ? controller->ActiveGameScreen() : nullptr;
    header += active ? KindName(*active) : "none";
    if (_options.RootViewName) {
        if (std::string view = _options.RootViewName(); !view.empty()) {
            header += ", view " + view;
        }
    }
    header += "]";
    _out << header << "\n" << _driver.DescribeScreen() << std::flush;
}

} // namespace app
