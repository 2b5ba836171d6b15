/*
 * Builds the console commands that act on the running game, and connects the desktop notification
 * and share objects to an output stream. The command closures hold only the deep links pointer or
 * a function that returns the container, so game objects are looked up when a command runs. The
 * handlers check their argument first and throw ConsoleCommandError for it, then throw
 * std::runtime_error when the game lacks the part they need.
 */
#include "app/console/GameCommands.h"

#include "app/console/ConsoleCommand.h"
#include "engine/di/Container.h"
#include "engine/text/Format.h"
#include "engine/text/TerminalText.h"
#include "game/Notifications/DesktopNotificationManager.h"
#include "game/Notifications/INotificationsManagerBase.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "sdk/deeplinks/DesktopDeepLinks.h"
#include "sdk/share/DesktopNativeShare.h"
#include "sdk/share/INativeShare.h"

#include <stdexcept>

namespace app {

namespace {

// Null both when nothing is bound to the interface and when the bound manager is of another class,
// since dynamic_cast of a null pointer gives null. Callers treat the two cases alike.
game::DesktopNotificationManager* Notifications(engine::di::Container& container) {
    auto* manager = container.TryResolve<game::INotificationsManagerBase>();
    return dynamic_cast<game::DesktopNotificationManager*>(manager);
}

void Open(sdk::DesktopDeepLinks* deepLinks, const std::string& url, std::ostream& /*out*/) {
    if (url.empty()) {
        throw ConsoleCommandError("open needs a link");
    }
    // GameCommands accepts a null pointer, so the command still exists then and fails with this
    // message when it is run.
    if (!deepLinks) {
        throw std::runtime_error("this game opens no links");
    }
    deepLinks->Open(url);
}

void ListNotifications(engine::di::Container& container, const std::string& argument, std::ostream& out) {
    if (!argument.empty()) {
        throw ConsoleCommandError("notifications takes nothing after it");
    }
    game::DesktopNotificationManager* manager = Notifications(container);
    if (!manager) {
        throw std::runtime_error("this game schedules no notifications here");
    }
    const auto scheduled = manager->ScheduledNotifications();
    out << "[notifications] " << scheduled.size() << " scheduled\n";
    for (const auto& notification : scheduled) {
        // Id, title and message are escaped so that control characters in them do not act on the
        // terminal.
        out << engine::EscapeForTerminal(notification.Id) << " at " << notification.FireTime.ToIso8601()
            << ": " << engine::EscapeForTerminal(notification.Title) << ": "
            << engine::EscapeForTerminal(notification.Message) << "\n";
    }
    out << std::flush;
}

void ShowScreen(engine::di::Container& container, const std::string& kind) {
    if (kind.empty()) {
        throw ConsoleCommandError("screen needs the kind of a screen");
    }
    // Checked before Create, so that a mistyped name is answered with the list of kinds that work.
    if (!game::GameScreenFactory::IsKnown(kind)) {
        std::string kinds;
        for (const std::string& known : game::GameScreenFactory::KnownKinds()) {
            // The separator goes before each name but the first: kinds A and B give "A, B".
            kinds += (kinds.empty() ? "" : ", ") + known;
        }
        throw ConsoleCommandError(engine::Format("unknown screen `{0}`; screens: {1}", kind, kinds));
    }
    auto* controller = container.TryResolve<game::GameScreenController>();
    if (!controller) {
        throw std::runtime_error("this game has no screens");
    }
    controller->ShowGameScreen(game::GameScreenFactory::Create(kind));
}

// Needs both objects: the helper supplies the screen and the controller shows it.
void ShowOutfits(engine::di::Container& container, const std::string& argument) {
    if (!argument.empty()) {
        throw ConsoleCommandError("outfits takes nothing after it");
    }
    auto* controller = container.TryResolve<game::GameScreenController>();
    auto* helper = container.TryResolve<game::GameScreenHelper>();
    if (!controller || !helper) {
        throw std::runtime_error("this game has no outfit screen");
    }
    controller->ShowGameScreen(helper->GetNpcSelectedScreen(true, false));
}

} // namespace

// The container is captured by reference, so it must outlive the returned commands.
std::vector<ExtraConsoleCommand> GameCommands(engine::di::Container& container,
                                              sdk::DesktopDeepLinks* deepLinks) {
    return GameCommands([&container]() -> engine::di::Container& { return container; }, deepLinks);
}

// Each closure that needs the container keeps its own copy of the function and calls it at every
// run. The deep links are kept as a bare pointer, which must stay valid as long as the commands
// unless it is null.
std::vector<ExtraConsoleCommand> GameCommands(std::function<engine::di::Container&()> container,
                                              sdk::DesktopDeepLinks* deepLinks) {
    return {
        {"open", "open <url>",
         [deepLinks](const std::string& url, std::ostream& out) {
             Open(deepLinks, url, out);
         }},
        {"notifications", "notifications",
         [container](const std::string& argument, std::ostream& out) {
             ListNotifications(container(), argument, out);
         }},
        {"screen", "screen <kind>",
         [container](const std::string& kind, std::ostream&) {
             ShowScreen(container(), kind);
         }},
        {"outfits", "outfits",
         [container](const std::string& argument, std::ostream&) {
             ShowOutfits(container(), argument);
         }},
    };
}

// The two objects are connected independently; one that is not bound, or is of another class, is
// skipped without an error, unlike in the commands.
void ShowDesktopSystemUi(engine::di::Container& container, std::ostream* out) {
    if (auto* manager = Notifications(container)) {
        manager->SetOutput(out);
    }
    if (auto* share = dynamic_cast<sdk::DesktopNativeShare*>(container.TryResolve<sdk::INativeShare>())) {
        share->SetOutput(out);
    }
}

} // namespace app
