/*
 * Checks how one typed line becomes a command or an error, using tables of lines and expected
 * results. A line has three outcomes here: a filled command, an empty optional for blank lines and
 * comments, or a ConsoleCommandError whose text tells what is wrong. Parse is static and takes one
 * line at a time, so the cases need no scene, loop or fixture.
 */
#include "app/console/ConsoleCommand.h"

#include <gtest/gtest.h>

#include <string>

using app::ConsoleCommand;
using Kind = app::ConsoleCommand::Kind;

namespace {

// One accepted line and the fields it must produce. Fields the command does not use are expected
// empty or 0, so `show` expects "", "" and 0.
struct ParseCase {
    const char* Line;
    Kind ExpectedKind;
    const char* Target;
    const char* Text;
    // A wait-for line without a number expects 30. In `wait-for text 5 0.5` the 5 is the text and
    // 0.5 the limit.
    double Seconds;
};

// A refused line with a part that its message must contain; the rest of the message is not
// checked.
struct ErrorCase {
    const char* Line;
    const char* Fragment;
};

} // namespace

// An unquoted press target keeps its inner spaces (`Main Camera`), while type splits after the
// first word: `type Name hello there  ` gives the target `Name` and the text `hello there`,
// trailing spaces dropped. Quotes keep outer spaces, and a backslash inside them escapes a quote
// or another backslash. A carriage return at the end, as in lines from a CRLF file, must not spoil
// `quit`.
TEST(ConsoleCommandTest, ParsesEachCommand) {
    const ParseCase cases[] = {
        {"press Continue", Kind::Press, "Continue", "", 0},
        {"  press   Chat/Footer/Send  ", Kind::Press, "Chat/Footer/Send", "", 0},
        {"press Main Camera", Kind::Press, "Main Camera", "", 0},
        {"press \"Sign in\"", Kind::Press, "Sign in", "", 0},
        {"type Name Mira", Kind::Type, "Name", "Mira", 0},
        {"type Name hello there  ", Kind::Type, "Name", "hello there", 0},
        {"type \"User Name\" \" spaced \"", Kind::Type, "User Name", " spaced ", 0},
        {"type Name \"say \\\"hi\\\" \\\\ bye\"", Kind::Type, "Name", "say \"hi\" \\ bye", 0},
        {"type Name", Kind::Type, "Name", "", 0},
        {"submit Welcome/Name", Kind::Submit, "Welcome/Name", "", 0},
        {"press Content/ActivitySlot[1]/Button", Kind::Press, "Content/ActivitySlot[1]/Button", "", 0},
        {"clear EmailField", Kind::Clear, "EmailField", "", 0},
        {"replace EmailField mira@lumakin.test", Kind::Replace, "EmailField", "mira@lumakin.test", 0},
        {"replace Name", Kind::Replace, "Name", "", 0},
        {"wait-for text Hello", Kind::WaitForText, "Hello", "", 30},
        {"wait-for text \"Tell me more.\" 20", Kind::WaitForText, "Tell me more.", "", 20},
        {"wait-for text 5 0.5", Kind::WaitForText, "5", "", 0.5},
        {"wait-for screen AiNpcChatGameScreen 12.5", Kind::WaitForScreen, "AiNpcChatGameScreen", "", 12.5},
        {"wait-for screen Chat", Kind::WaitForScreen, "Chat", "", 30},
        {"wait 2", Kind::Wait, "", "", 2},
        {"wait 0.25", Kind::Wait, "", "", 0.25},
        {"show", Kind::Show, "", "", 0},
        {"quit\r", Kind::Quit, "", "", 0},
    };
    for (const ParseCase& c : cases) {
        auto command = ConsoleCommand::Parse(c.Line);
        // Asserted before the optional is dereferenced below; a failure here ends the test, so
        // later cases do not run.
        ASSERT_TRUE(command.has_value()) << c.Line;
        EXPECT_EQ(command->CommandKind, c.ExpectedKind) << c.Line;
        EXPECT_EQ(command->Target, c.Target) << c.Line;
        EXPECT_EQ(command->Text, c.Text) << c.Line;
        EXPECT_EQ(command->Seconds, c.Seconds) << c.Line;
    }
}

// These give an empty optional and no exception, so a caller can skip them without reporting an
// error.
TEST(ConsoleCommandTest, BlankLinesAndCommentsAreNotCommands) {
    EXPECT_FALSE(ConsoleCommand::Parse(""));
    EXPECT_FALSE(ConsoleCommand::Parse("   \t"));
    EXPECT_FALSE(ConsoleCommand::Parse("# sign in as a guest"));
}

// Messages repeat the text that was refused: `wait-for text Hi 1 2` takes all that follows `Hi` as
// the number and names `1 2`, and `wait` alone names an empty text. Negative, suffixed and
// infinite numbers are refused as well.
TEST(ConsoleCommandTest, RefusesWhatIsNotACommandSayingWhy) {
    const ErrorCase cases[] = {
        {"jump", "unknown command `jump`; commands: press <control>"},
        {"clear", "clear needs the name or path of a control"},
        {"replace", "replace needs the name or path of an input field"},
        {"wait-for", "wait-for needs `text` or `screen`"},
        {"wait-for Hello", "wait-for needs `text` or `screen`"},
        {"wait-for text", "wait-for text needs the text to wait for"},
        {"wait-for screen  ", "wait-for screen needs the screen to wait for"},
        {"wait-for text Hi soon", "wait-for needs a number of seconds, not `soon`"},
        {"wait-for text Hi 1 2", "wait-for needs a number of seconds, not `1 2`"},
        {"press", "press needs the name or path of a control"},
        {"submit  ", "submit needs the name or path of a control"},
        {"type", "type needs the name or path of an input field"},
        {"type \"Name", "a quote is not closed"},
        {"type \"Na\"me x", "a closing quote must end the word"},
        {"press \"Send\" now", "unexpected text after the closing quote"},
        {"wait", "wait needs a number of seconds, not ``"},
        {"wait soon", "wait needs a number of seconds, not `soon`"},
        {"wait -1", "wait needs a number of seconds, not `-1`"},
        {"wait 2s", "wait needs a number of seconds, not `2s`"},
        {"wait inf", "wait needs a number of seconds, not `inf`"},
        {"show Chat", "show takes nothing after it"},
        {"quit now", "quit takes nothing after it"},
    };
    for (const ErrorCase& c : cases) {
        try {
            ConsoleCommand::Parse(c.Line);
            // Reached only when Parse returns, since an exception jumps straight to the handler.
            ADD_FAILURE() << "parsed: " << c.Line;
        } catch (const app::ConsoleCommandError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Fragment), std::string::npos)
                << c.Line << " -> " << error.what();
        }
    }
}
