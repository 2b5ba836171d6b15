/*
 * Runs the game's own console commands in script mode, over a container with desktop notifications
 * and sharing and a separate link source, and checks the printed text and the exit code. The
 * constructor binds the services, starts the container and listens for opened links. Each Run
 * builds a new front end, while container, loop and stream stay in the fixture, so the output of
 * successive runs adds up. The start arguments are tested apart from all this.
 */
#include "app/console/GameCommands.h"
#include "app/console/ConsoleFrontEnd.h"
#include "app/console/ConsoleGame.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "game/Notifications/DesktopNotificationManager.h"
#include "sdk/deeplinks/DesktopDeepLinks.h"
#include "sdk/share/DesktopNativeShare.h"

#include <gmock/gmock.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// The count limits what is read: with 1 only the program name is seen, so the same array gives no
// link. A missing, empty or repeated link throws std::invalid_argument.
TEST(ConsoleGameArgumentsTest, ALinkOpensTheGameAndMustBeGivenOnce) {
    const char* with[] = {"lumakin", "--script", "play.txt", "--link", "lumakin://open?invite=abc"};
    const app::ConsoleGameArguments arguments = app::ParseConsoleGameArguments(5, with);
    EXPECT_EQ(arguments.Link, std::optional<std::string>("lumakin://open?invite=abc"));
    EXPECT_EQ(app::ParseConsoleGameArguments(1, with).Link, std::nullopt);

    const char* missing[] = {"lumakin", "--link"};
    EXPECT_THROW(app::ParseConsoleGameArguments(2, missing), std::invalid_argument);
    const char* empty[] = {"lumakin", "--link", ""};
    EXPECT_THROW(app::ParseConsoleGameArguments(3, empty), std::invalid_argument);
    const char* twice[] = {"lumakin", "--link", "a", "--link", "b"};
    EXPECT_THROW(app::ParseConsoleGameArguments(5, twice), std::invalid_argument);
}

// The game's commands under the front end, over a container with the desktop stand-ins.
class GameCommandsTest : public ::testing::Test {
protected:
    GameCommandsTest() {
        // Cast to the interface, so FromInstance receives the type that is bound; the manager
        // below is passed as its own class.
        container.Bind<engine::IPreferences>().FromInstance(static_cast<engine::IPreferences*>(&preferences));
        // Injected and ticked by the container.
        container.Bind<game::INotificationsManagerBase>().FromInstance(&manager);
        container.Bind<sdk::INativeShare>().FromInstance(static_cast<sdk::INativeShare*>(&share));
        container.Run();
        // Subscribed before any command runs, so that no link opened by a test is missed.
        links.DeepLinkActivated().Subscribe(
            [this](const void*, const std::string& url) { opened.push_back(url); });
    }

    void Run(std::initializer_list<const char*> lines) {
        app::ConsoleFrontEndOptions options;
        options.ScriptMode = true;
        options.ExtraCommands = app::GameCommands(container, &links);
        // Sends the lines of the share sheet and the notifications to `out`, so they appear among
        // the echoed commands in the order they happen.
        app::ShowDesktopSystemUi(container, &out);
        app::ConsoleFrontEnd frontEnd(loop, scene, out, options);
        for (const char* line : lines) {
            frontEnd.AddLine(line);
        }
        frontEnd.EndInput();
        ASSERT_TRUE(loop.StepUntil([&] { return frontEnd.IsFinished(); }, 1000));
        // Copied out because the front end ends with this function.
        exitCode = frontEnd.ExitCode();
    }

    engine::FrameLoop loop;
    engine::scene::Scene scene{loop};
    engine::MemoryPreferences preferences;
    game::DesktopNotificationManager manager;
    sdk::DesktopNativeShare share;
    sdk::DesktopDeepLinks links;
    engine::di::Container container{&loop};
    std::vector<std::string> opened;
    std::ostringstream out;
    // Stays -1 until a run has finished, so a run that never ended cannot pass for exit code 0.
    int exitCode = -1;
};

// The command prints nothing of its own: the link reaches the subscriber, and the output holds
// only the two echoes.
TEST_F(GameCommandsTest, OpenPlaysALinkOpenedWhileTheGameRuns) {
    Run({"open lumakin://open?invite=abc", "quit"});
    EXPECT_THAT(opened, ElementsAre("lumakin://open?invite=abc"));
    EXPECT_EQ(out.str(), "> open lumakin://open?invite=abc\n> quit\n");
    EXPECT_EQ(exitCode, 0);
}

TEST_F(GameCommandsTest, NotificationsListsTheScheduledOnesAndTheirTimeComesOnTheConsole) {
    // One base time serves both the schedule and the expected text, so the printed time matches
    // exactly.
    const engine::DateTime now = loop.Time().UtcNow();
    manager.ScheduleAndRegisterLocalNotification("DailyRewardReminder", "Rewards!", "Collect them",
                                                 now + engine::TimeSpan(0, 0, 1), "DefaultChannelID", 0);
    // The notification is due after 1 s and the wait lasts 1.5 s, so the first list counts 1, the
    // notification appears during the wait, and the second list counts 0.
    Run({"notifications", "wait 1.5", "notifications"});
    EXPECT_EQ(out.str(), "> notifications\n"
                         "[notifications] 1 scheduled\n"
                         "DailyRewardReminder at " +
                             (now + engine::TimeSpan(0, 0, 1)).ToIso8601() +
                             ": Rewards!: Collect them\n"
                             "> wait 1.5\n"
                             "[notification] Rewards!: Collect them\n"
                             "> notifications\n"
                             "[notifications] 0 scheduled\n");
}

// The first share comes before Run has connected the stream and prints nothing there. The second
// comes after the front end has ended and still prints, since the stream stays connected to the
// share sheet.
TEST_F(GameCommandsTest, TheShareSheetPrintsOnTheConsole) {
    share.Share({"Lumakin", "Add me as a friend!", "https://x.test/invite/u1"}, {});
    EXPECT_EQ(out.str(), "");
    Run({"quit"});
    share.Share({"Lumakin", "Add me as a friend!", "https://x.test/invite/u1"}, {});
    EXPECT_EQ(out.str(), "> quit\n[share] Lumakin: Add me as a friend! https://x.test/invite/u1\n");
}

// The missing link fails the command and ends the script, so `quit` is not echoed and the exit
// code is 1.
TEST_F(GameCommandsTest, ABadArgumentFailsWithTheUsage) {
    Run({"open", "quit"});
    EXPECT_EQ(out.str(), "> open\nerror: open needs a link; usage: open <url>\n");
    EXPECT_EQ(exitCode, 1);
}

// Only the start of the list and one known name are checked, so other screens can be added without
// changing this test.
TEST_F(GameCommandsTest, AnUnknownScreenNamesTheKnownOnes) {
    Run({"screen Nowhere"});
    EXPECT_THAT(out.str(), ::testing::HasSubstr("error: unknown screen `Nowhere`; screens: "));
    EXPECT_THAT(out.str(), ::testing::HasSubstr("SocialGameScreen"));
}

// The argument is checked before the outfit screen is looked for: `outfits now` complains about
// the extra word although this container has no such screen. The second run appends to the same
// stream, and its own error must then be found there.
TEST_F(GameCommandsTest, OutfitsNeedsTheGamesScreens) {
    Run({"outfits now"});
    EXPECT_THAT(out.str(), ::testing::HasSubstr("error: outfits takes nothing after it"));
    Run({"outfits"});
    EXPECT_THAT(out.str(), ::testing::HasSubstr("error: this game has no outfit screen"));
}

} // namespace
