/*
 * Hosts the game in a terminal, from the command line to the exit code. RunConsoleGame reads the
 * arguments, opens the log, builds a Host with the platform objects and loads the scene into it.
 * It then joins a ConsoleFrontEnd to that scene, feeds it from a script or standard input, and
 * runs the frame loop until the front end has finished or a stop signal arrives. The scene can be
 * loaded again while running, so whatever depends on its container is looked up anew or attached
 * again in the loaded callback.
 */
#include "app/console/ConsoleGame.h"

#include "app/console/ConsoleFrontEnd.h"
#include "app/console/ConsoleVoice.h"
#include "app/console/GameCommands.h"
#include "app/console/LineReader.h"
#include "app/console/LogFile.h"
#include "app/console/RoomCommands.h"
#include "app/console/TerminalSafeStream.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/Microphone.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/BeastWebSocket.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/text/Format.h"
#include "engine/text/TerminalText.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInputModule.h"
#include "game/Screens/GameScreenController.h"
#include "game/UI/AiNpcChat/AiNpcAdjustViewContent.h"
#include "game/UI/AiNpcChat/AiNpcChatHappinessView.h"
#include "game/Utils/CodeStatics.h"
#include "sdk/deeplinks/DesktopDeepLinks.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

// The type a signal handler may portably write to. The handler only records the number; the loop
// condition in RunConsoleGame reads it and the shutdown happens there, outside the handler.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

std::vector<std::string> ReadScript(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read the script `" + path.string() + "`");
    }
    std::vector<std::string> lines;
    // Lines are kept as they are, blank ones and comments included, since the front end skips
    // those. A carriage return left by a file with Windows line ends counts as a space when the
    // command is parsed.
    for (std::string line; std::getline(file, line);) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// The platform objects and the scene, in the order they are made (and the reverse of their ends).
struct Host {
    // The on-screen keyboard of the phone the console stands for, in screen pixels (1080 x 1920).
    static constexpr int KeyboardHeightPixels = 840;

    Host(const std::filesystem::path& contentRoot, std::string launchLink)
        : settings(engine::Settings::LoadFile((contentRoot / "settings.json").string())), assets(contentRoot),
          deepLinks(std::move(launchLink)) {
        // A focused text field opens the keyboard, as on an Android phone.
        platform.Device().Kind = engine::platform::PlatformKind::Android;
        platform.Keyboard().SetOpenHeightPixels(KeyboardHeightPixels);
    }

    // First because the tweens, the input, the voice and the scene are all built on it; being
    // first it is also destroyed last. A member moved above one it takes as an argument would be
    // handed an object that does not exist yet.
    engine::FrameLoop loop{std::make_shared<engine::SystemWallClock>()};
    engine::platform::Platform platform;
    engine::Settings settings;
    engine::SqlitePreferences preferences;
    engine::net::CurlHttpClient http;
    engine::net::BeastWebSocketFactory webSockets;
    engine::assets::AssetSystem assets;
    engine::TweenManager tweens{loop};
    engine::input::InputSystem input{loop};
    engine::audio::Microphone microphone;
    ConsoleVoice voice{loop, microphone};
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem uiEvents{scene};
    engine::ui::UiInputModule uiInput{input, uiEvents};
    sdk::DesktopDeepLinks deepLinks;
    engine::di::SceneRunner runner{scene};

    game::PlatformServices Services() {
        game::PlatformServices services = game::PlatformServicesOf(*this);
        // Points into this Host, so the Host must stay at its address while the services are in
        // use; RunConsoleGame keeps it in a unique_ptr.
        services.DeepLinks = &deepLinks;
        return services;
    }
};

// What the element lines leave out: "bar <path> happiness <level>" for each happiness bar on display (a
// colour gradient), and "lifted <path> <bottom offset>" for a view lifted above the on-screen keyboard.
std::vector<engine::testing::UiScreenLine> ChatChromeLines(engine::scene::Scene& scene) {
    std::vector<engine::testing::UiScreenLine> lines;
    // `what` is a pattern whose {0} becomes the path: "bar {0} happiness 3" for Chat/Bar gives
    // "bar Chat/Bar happiness 3". The element keeps the raw path, which is part of the front end's
    // key, and only the printed line has it escaped.
    const auto add = [&lines](engine::scene::GameObject& object, const std::string& what) {
        engine::testing::UiScreenLine line;
        line.Element.Object = &object;
        line.Element.Path = engine::testing::UiDriver::PathOf(object);
        line.Line = engine::Format(what, engine::EscapeForTerminal(line.Element.Path));
        lines.push_back(std::move(line));
    };
    scene.ForEachObject([&add](engine::scene::GameObject& object) {
        if (!object.IsActiveInHierarchy()) {
            return;
        }
        const auto* bar = object.GetComponent<game::AiNpcChatHappinessView>();
        // A bar whose level is not known yet gets no line; the level is read only after this test.
        if (bar && bar->IsEnabled() && bar->LastKnownHappinessLevel()) {
            add(object, "bar {0} happiness " + std::to_string(*bar->LastKnownHappinessLevel()));
        }
        const auto* adjust = object.GetComponent<game::AiNpcAdjustViewContent>();
        // An object without the component gives a null view. An offset of 0 means not lifted, so
        // when the view comes down its line disappears and the front end prints it as hidden.
        if (const engine::ui::RectTransform* view = adjust ? adjust->GetView() : nullptr;
            view && view->GetOffsetMin().y != 0) {
            // The cast drops the fraction: an offset of 612.8 is printed as 612.
            add(object, "lifted {0} " + std::to_string(static_cast<int>(view->GetOffsetMin().y)));
        }
    });
    return lines;
}

} // namespace

const char* ConsoleGameUsage() {
    return "usage: lumakin [--script FILE] [--link URL] [--log FILE] [--verbose] [--version]\n"
           "Runs the game in the console. Commands come from standard input, or from FILE with --script\n"
           "(one a line; the first that fails ends the game with exit code 1). --link opens the game with a\n"
           "link, as the system would launch it. Log lines go to the log file (--log FILE, else\n"
           "$LUMAKIN_LOG_PATH, else lumakin/lumakin.log under $XDG_STATE_HOME or ~/.local/state); with\n"
           "--verbose to standard error too.\n";
}

std::string ConsoleGameVersion() {
    return game::CodeStatics::IsProdVersion
               ? "lumakin 0.1, production build (IsProdVersion on, IsDebugVersion off)"
               : "lumakin 0.1, debug build (IsProdVersion off, IsDebugVersion on)";
}

ConsoleGameArguments ParseConsoleGameArguments(int argc, const char* const* argv) {
    ConsoleGameArguments arguments;
    // Takes `i` by reference and moves it onto the value, so that the loop does not read the value
    // as an argument. For `--log a.txt --verbose`, i goes from 1 to 2 here and the loop goes on
    // with --verbose at 3.
    const auto fileAfter = [&](int& i, std::optional<std::filesystem::path>& into, std::string_view name) {
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            throw std::invalid_argument(std::string(name) + " needs a file");
        }
        if (into) {
            throw std::invalid_argument(std::string(name) + " is given twice");
        }
        into = argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            // Only noted, and reading goes on: `--help --foo` still fails on the unknown argument.
            arguments.Help = true;
        } else if (argument == "--version") {
            arguments.Version = true;
        } else if (argument == "--script") {
            fileAfter(i, arguments.ScriptPath, argument);
        } else if (argument == "--log") {
            fileAfter(i, arguments.LogPath, argument);
        } else if (argument == "--verbose") {
            arguments.Verbose = true;
        } else if (argument == "--link") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                throw std::invalid_argument("--link needs a link");
            }
            if (arguments.Link) {
                throw std::invalid_argument("--link is given twice");
            }
            arguments.Link = argv[++i];
        } else {
            throw std::invalid_argument("unknown argument `" + std::string(argument) + "`");
        }
    }
    return arguments;
}

namespace {

// Log lines to the log file (and standard error when verbose) while alive.
class ConsoleLog {
public:
    // A log file that cannot be opened does not stop the game: the reason is printed, _sink stays
    // empty and the lines go to standard error instead.
    explicit ConsoleLog(const ConsoleGameArguments& arguments) {
        const std::filesystem::path path = arguments.LogPath ? *arguments.LogPath : DefaultLogPath();
        try {
            _sink = LogFileSink::Open(path);
            engine::Log::AddSink(_sink);
            std::cerr << "lumakin: log lines go to " << path.string()
                      << (arguments.Verbose ? " and here" : " (--verbose shows them here too)") << std::endl;
        } catch (const std::exception& error) {
            std::cerr << "lumakin: " << error.what() << "; log lines go here" << std::endl;
        }
        // Comes after the attempt to open the file, because an empty _sink turns standard error on
        // even without --verbose.
        engine::Log::SetStderrEnabled(arguments.Verbose || !_sink);
    }
    ~ConsoleLog() {
        if (_sink) {
            engine::Log::RemoveSink(_sink);
        }
        // Lines logged after the file is detached still have somewhere to go.
        engine::Log::SetStderrEnabled(true);
    }
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

private:
    std::shared_ptr<LogFileSink> _sink;
};

} // namespace

// Returns 0 after a normal end, 1 when the game cannot start or a script command fails, 2 for
// wrong arguments, and 128 plus the signal's number after a stop signal. `gameScene` is captured
// by reference in several callbacks and has to outlive the call.
int RunConsoleGame(int argc, const char* const* argv, const GameScene& gameScene) {
    ConsoleGameArguments arguments;
    try {
        arguments = ParseConsoleGameArguments(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::cerr << "lumakin: " << error.what() << "\n" << ConsoleGameUsage();
        return 2;
    }
    // Help and version are answered before the log is opened, so asking for them creates no log
    // file. With both given, help wins.
    if (arguments.Help) {
        std::cout << ConsoleGameUsage();
        return 0;
    }
    if (arguments.Version) {
        std::cout << ConsoleGameVersion() << "\n";
        return 0;
    }
    // Declared before the host and so destroyed after it: what the platform objects log while they
    // are torn down still reaches the file.
    const ConsoleLog log(arguments);
    // What the stand-ins of the system's own user interface print, escaped; it outlives the game.
    TerminalSafeStream systemUi(std::cout);

    std::vector<std::string> script;
    std::unique_ptr<Host> host;
    try {
        if (arguments.ScriptPath) {
            script = ReadScript(*arguments.ScriptPath);
        }
        // Relative to the working directory, and checked before the Host, whose constructor would
        // otherwise fail on the settings file with a less helpful message.
        if (!std::filesystem::is_directory("content")) {
            throw std::runtime_error(
                "no content folder here: run the game from the folder that holds content/");
        }
        host = std::make_unique<Host>("content", arguments.Link.value_or(std::string()));
        if (const std::string wavFile = host->settings.GetString(ConsoleVoice::WavFileSetting);
            !wavFile.empty()) {
            host->voice.UseFile(wavFile);
        }
        // The builder owns its copy of the services, so it does not depend on a local of this
        // block if it is called again later.
        host->runner.Load([&gameScene, services = host->Services()](engine::scene::Scene& scene,
                                                                    engine::di::SceneContext& context) {
            gameScene.Build(scene, context, services);
        });
    } catch (const std::exception& error) {
        // Goes to standard output in the "error: " form of the front end, so a reader of that
        // output finds a failed start in the same place as a failed command.
        std::cout << "error: the game cannot start: "
                  << engine::EscapeForTerminal(engine::DescribeException(error)) << std::endl;
        return 1;
    }

    ConsoleFrontEndOptions options;
    options.ScriptMode = arguments.ScriptPath.has_value();
    // The container of the scene loaded now: a logout reloads the scene with a fresh one.
    const auto container = [runner = &host->runner]() -> engine::di::Container& {
        return *runner->GetContainer();
    };
    // Set only when the scene supplies the function. The front end tests its option for emptiness,
    // and a wrapper around an empty function would pass that test and then throw when called.
    if (gameScene.RootViewName) {
        options.RootViewName = [&gameScene, container] {
            return gameScene.RootViewName(container());
        };
    }
    if (gameScene.WritingObjects) {
        options.WritingObjects = [&gameScene, container] {
            return gameScene.WritingObjects(container());
        };
    }
    options.ExtraLines = [scene = &host->scene] {
        return ChatChromeLines(*scene);
    };
    // The order matters: the front end runs the first extra command whose name fits, so the game
    // commands come before the voice command, and that before the room commands.
    options.ExtraCommands = GameCommands(container, &host->deepLinks);
    options.ExtraCommands.push_back(host->voice.Command());
    // Declared before the front end, so it is still there for as long as the front end can run the
    // room commands it is given to.
    ScreenTaps taps(host->loop, host->input);
    for (ExtraConsoleCommand& command : RoomCommands(container, host->scene, taps)) {
        options.ExtraCommands.push_back(std::move(command));
    }
    ShowDesktopSystemUi(container(), &systemUi);
    // The options are copied, not moved, since the mode and the usages are read again below. The
    // host was made earlier and is destroyed later, so its loop still exists when the front end
    // removes its hooks.
    ConsoleFrontEnd frontEnd(host->loop, host->scene, std::cout, options);
    // Without a controller the front end still runs commands, but has no screen changes to follow
    // and names the screen "none".
    if (auto* controller = container().TryResolve<game::GameScreenController>()) {
        frontEnd.Watch(*controller);
    }
    // The first load is already over, so its wiring was done by hand above; this repeats it for
    // each later load, whose container holds a new controller.
    host->runner.SetLoadedCallback([&frontEnd, &systemUi](engine::di::SceneContext& context) {
        ShowDesktopSystemUi(context.GetContainer(), &systemUi);
        if (auto* controller = context.GetContainer().TryResolve<game::GameScreenController>()) {
            frontEnd.Watch(*controller);
        }
    });
    std::unique_ptr<LineReader> reader;
    if (options.ScriptMode) {
        // The whole script is queued and the input closed before the first frame, so the game ends
        // by itself after the last command.
        for (std::string& line : script) {
            frontEnd.AddLine(std::move(line));
        }
        frontEnd.EndInput();
    } else {
        // The list of commands is printed only for typed input; a script's output holds just its
        // commands and their results.
        std::cout << ConsoleCommand::Usage();
        for (const ExtraConsoleCommand& command : options.ExtraCommands) {
            std::cout << ", " << command.Usage;
        }
        std::cout << std::endl;
        // The end of standard input only closes the queue; lines that have already arrived are
        // still run before the game finishes.
        reader = std::make_unique<LineReader>(
            STDIN_FILENO, host->loop, [&frontEnd](std::string line) { frontEnd.AddLine(std::move(line)); },
            [&frontEnd] { frontEnd.EndInput(); });
    }

    // Cleared before the handlers are installed; the other way round, a signal arriving between
    // the two steps would be lost.
    stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    host->loop.RunRealtime([&frontEnd] { return !frontEnd.IsFinished() && stopSignal == 0; });
    // With the default handling back, a second Ctrl-C during the shutdown ends the process at
    // once.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);

    // The reader and the loaded callback both refer to the front end, so they are let go while it
    // still exists.
    reader.reset();
    host->runner.SetLoadedCallback({});
    // A signal takes precedence over the front end's code: SIGINT, 2, gives 130 and SIGTERM, 15,
    // gives 143, as shells report them.
    const int exitCode = stopSignal != 0 ? 128 + stopSignal : frontEnd.ExitCode();
    return exitCode;
}

} // namespace app
