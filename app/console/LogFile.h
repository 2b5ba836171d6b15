#pragma once

#include "engine/log/Log.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace app {

// The log file of the game's executable: LUMAKIN_LOG_PATH when set, else lumakin/lumakin.log under
// $XDG_STATE_HOME, or under ~/.local/state without it.
std::filesystem::path DefaultLogPath();

// Writes every log entry as "[Level] message", one a line (the message escaped for a terminal), to a file
// readable by its owner alone that it empties when it opens it (one run, one log); each line is flushed as
// it is written.
class LogFileSink final : public engine::ILogSink {
public:
    // Creates the folder when needed; throws std::runtime_error naming the file when it cannot be opened.
    static std::shared_ptr<LogFileSink> Open(const std::filesystem::path& path);
    void Write(const engine::LogEntry& entry) override;

private:
    explicit LogFileSink(std::ofstream file) : _file(std::move(file)) {}
    std::ofstream _file;
};

} // namespace app
