/*
 * Sends one message containing control characters through the log and checks both outputs:
 * standard error shows visible \x1b and \x07 text, while the captured sink holds the raw
 * characters.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTest, StandardErrorGetsTheMessageEscapedAndSinksGetItAsItCame) {
    const auto sink = engine::CaptureLogSink::Install();
    engine::Log::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    engine::Log::Write(engine::LogLevel::Error, "title \x1b]0;owned\x07 done");
    const std::string printed = testing::internal::GetCapturedStderr();
    sink->Uninstall();

    EXPECT_EQ(printed, "[Error] title \\x1b]0;owned\\x07 done\n");
    EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, "title \x1b]0;owned\x07 done"));
}

} // namespace
