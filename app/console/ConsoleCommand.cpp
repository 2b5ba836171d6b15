/*
 * Turns one line of input into a ConsoleCommand. Parse cuts off the first word as the command's
 * name and hands what follows to TakeWord or TakeRest, which share one quoting rule. They work on
 * a string_view that shrinks from the front but return copies, so a command does not depend on the
 * line it came from. Malformed input leaves as a ConsoleCommandError with a message fit to print.
 */
#include "app/console/ConsoleCommand.h"

#include "engine/text/Format.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view SkipSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A quoted or bare word at the start of `text`; `text` is left after it.
std::string TakeWord(std::string_view& text) {
    text = SkipSpaces(text);
    std::string word;
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        while (true) {
            if (text.empty()) {
                throw ConsoleCommandError("a quote is not closed");
            }
            char c = text.front();
            text.remove_prefix(1);
            if (c == '"') {
                break;
            }
            // A backslash is dropped only before a quote or another backslash: "say \"hi\"" gives
            // say "hi", while "C:\dir" keeps its backslash.
            if (c == '\\' && !text.empty() && (text.front() == '"' || text.front() == '\\')) {
                c = text.front();
                text.remove_prefix(1);
            }
            word += c;
        }
        // Without this, "ab"cd would pass as the word ab followed by further text.
        if (!text.empty() && !IsSpace(text.front())) {
            throw ConsoleCommandError("a closing quote must end the word");
        }
        return word;
    }
    while (!text.empty() && !IsSpace(text.front())) {
        word += text.front();
        text.remove_prefix(1);
    }
    return word;
}

// The rest of the line: one quoted word, or the text as it stands without its outer spaces.
std::string TakeRest(std::string_view text) {
    // A quote opens a quoted word only as the first character left after trimming; `say "hi"` is
    // returned whole, quotes included.
    text = TrimEnd(SkipSpaces(text));
    if (!text.empty() && text.front() == '"') {
        std::string word = TakeWord(text);
        if (!SkipSpaces(text).empty()) {
            throw ConsoleCommandError("unexpected text after the closing quote");
        }
        return word;
    }
    return std::string(text);
}

} // namespace

std::optional<ConsoleCommand> ConsoleCommand::Parse(std::string_view line) {
    std::string_view rest = SkipSpaces(line);
    if (rest.empty() || rest.front() == '#') {
        return std::nullopt;
    }
    std::string name;
    while (!rest.empty() && !IsSpace(rest.front())) {
        name += rest.front();
        rest.remove_prefix(1);
    }
    ConsoleCommand command;
    if (name == "press" || name == "submit") {
        command.CommandKind = name == "press" ? Kind::Press : Kind::Submit;
        // The whole rest is the target, so `press Play Now` needs no quotes; the target of `type`
        // ends at the first space and does need them.
        command.Target = TakeRest(rest);
        if (command.Target.empty()) {
            throw ConsoleCommandError(engine::Format("{0} needs the name or path of a control", name));
        }
        return command;
    }
    if (name == "type") {
        command.CommandKind = Kind::Type;
        command.Target = TakeWord(rest);
        if (command.Target.empty()) {
            throw ConsoleCommandError("type needs the name or path of an input field, then the text");
        }
        rest = SkipSpaces(rest);
        // The text may be empty; written as "  hi " in quotes it keeps its outer spaces.
        command.Text = TakeRest(rest);
        return command;
    }
    if (name == "wait") {
        command.CommandKind = Kind::Wait;
        const std::string value = TakeRest(rest);
        double seconds = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // from_chars stops at the first character it cannot use, so only the comparison of `end`
        // rejects `1.5s`. It also accepts `inf` and `nan`, hence the finite test: a wait without a
        // finite end would never be over.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
            !std::isfinite(seconds) || seconds < 0) {
            throw ConsoleCommandError(engine::Format("wait needs a number of seconds, not `{0}`", value));
        }
        command.Seconds = seconds;
        return command;
    }
    if (name == "show" || name == "quit") {
        if (!TakeRest(rest).empty()) {
            throw ConsoleCommandError(engine::Format("{0} takes nothing after it", name));
        }
        command.CommandKind = name == "show" ? Kind::Show : Kind::Quit;
        return command;
    }
    throw ConsoleCommandError(engine::Format("unknown command `{0}`; {1}", name, Usage()));
}

const char* ConsoleCommand::Usage() {
    return "commands: press <button>, type <field> <text>, submit <field>, wait <seconds>, show, quit";
}

} // namespace app
