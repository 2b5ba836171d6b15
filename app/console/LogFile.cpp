#include "app/console/LogFile.h"

#include "engine/text/TerminalText.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace app {

std::filesystem::path DefaultLogPath() {
    if (const char* path = std::getenv("LUMAKIN_LOG_PATH"); path && *path) {
        return path;
    }
    const std::filesystem::path relative = std::filesystem::path("lumakin") / "lumakin.log";
    if (const char* stateHome = std::getenv("XDG_STATE_HOME"); stateHome && *stateHome == '/') {
        return stateHome / relative; // a relative XDG_STATE_HOME is invalid and ignored
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "state" / relative;
    }
    return "lumakin.log";
}

std::shared_ptr<LogFileSink> LogFileSink::Open(const std::filesystem::path& path) {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    std::ofstream file(path, std::ios::out | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot write the log file `" + path.string() + "`");
    }
    // the log holds chat text: readable by its owner alone
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
    return std::shared_ptr<LogFileSink>(new LogFileSink(std::move(file)));
}

void LogFileSink::Write(const engine::LogEntry& entry) {
    // one entry, one line, and nothing in it acts on a terminal that shows the file
    _file << '[' << engine::LogLevelName(entry.Level) << "] " << engine::EscapeForTerminal(entry.Message)
          << std::endl;
}

} // namespace app
