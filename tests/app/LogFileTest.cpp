/*
 * Writes one message with escape codes and a newline through a LogFileSink and reads the file
 * back, expecting visible escapes on a single line and no access for group or others.
 */
#include "app/console/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::filesystem::path ScratchLogPath() {
    // The process id keeps runs apart; Open has to make the missing folders.
    return std::filesystem::temp_directory_path() / ("lumakin-log-test-" + std::to_string(::getpid())) /
           "nested" / "lumakin.log";
}

TEST(LogFileSinkTest, AMessageFromOutsideIsWrittenEscapedToAFileOnlyItsOwnerReads) {
    const auto path = ScratchLogPath();
    {
        auto sink = app::LogFileSink::Open(path);
        sink->Write({engine::LogLevel::Warning, "reply \x1b[31mred\x1b[0m\nsecond line"});
    }
    // The sink is gone by now, so its file is complete.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "[Warning] reply \\x1b[31mred\\x1b[0m\\nsecond line\n");

    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    std::filesystem::remove_all(path.parent_path().parent_path());
}

} // namespace
