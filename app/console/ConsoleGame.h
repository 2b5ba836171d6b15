#pragma once

#include "app/console/GameScene.h"

#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct ConsoleGameArguments {
    // --script FILE: run the commands of the file, without a terminal.
    std::optional<std::filesystem::path> ScriptPath;
    // --link URL: the link the game is opened with, as the system would launch it.
    std::optional<std::string> Link;
    // --help
    bool Help = false;
    // --version: the name, version and build flags (production or debug build).
    bool Version = false;
};

// Throws std::invalid_argument naming what is wrong.
ConsoleGameArguments ParseConsoleGameArguments(int argc, const char* const* argv);
const char* ConsoleGameUsage();
// "lumakin 0.1, production build (IsProdVersion on, IsDebugVersion off)", or the debug build's line.
std::string ConsoleGameVersion();

// The game's executable: settings from content/settings.json (under the working directory) and the
// environment; the platform objects (HTTP, preferences, websockets, assets, tweens, device, input, UI
// events), handed to the scene through PlatformServices; the scene, run in real time at the frame loop's
// target frame rate under the console front end, reading commands from standard input or from the script.
// SIGINT and SIGTERM end the game after the current frame. Returns the process's exit code: the front
// end's, 2 for bad arguments, 1 when the game cannot start, 128 + the signal after a stop signal.
int RunConsoleGame(int argc, const char* const* argv, const GameScene& scene);

} // namespace app
