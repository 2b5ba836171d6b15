/*
 * Feeds a LineReader through a pipe and checks which lines reach the test and when. A test writes
 * to fds[1] while the reader reads fds[0]; what it reads is posted to the loop, and the callbacks
 * run when the test steps that loop.
 */
#include "app/console/LineReader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class LineReaderTest : public ::testing::Test {
protected:
    LineReaderTest() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
    ~LineReaderTest() override {
        CloseWriter();
        ::close(fds[0]);
    }

    void Write(const std::string& text) {
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), ssize_t(text.size()));
    }
    void CloseWriter() {
        if (fds[1] >= 0) {
            ::close(fds[1]);
            // Lets the destructor call CloseWriter again after a test has already closed the
            // writer.
            fds[1] = -1;
        }
    }
    // Steps until the condition holds, blocking on the reader's posts between frames.
    void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i) {
            loop.WaitForPostedWork(5.0);
            loop.Step();
        }
        ASSERT_TRUE(done());
    }

    engine::FrameLoop loop;
    int fds[2] = {-1, -1};
    std::vector<std::string> lines;
    bool ended = false;
};

} // namespace

TEST_F(LineReaderTest, DeliversWholeLinesOnTheLoopThenTheEnd) {
    app::LineReader reader(
        fds[0], loop, [this](std::string line) { lines.push_back(std::move(line)); },
        [this] { ended = true; });
    // "press Cont" has no newline, so it is held until "inue\r\n" completes it; the \r is dropped
    // with the \n.
    Write("press Cont");
    Write("inue\r\nshow\n");
    StepUntil([&] { return lines.size() == 2; });
    EXPECT_EQ(lines, (std::vector<std::string>{"press Continue", "show"}));
    EXPECT_FALSE(ended);

    // Closing the pipe turns this unfinished line into a whole one.
    Write("quit");
    CloseWriter();
    StepUntil([&] { return ended; });
    EXPECT_EQ(lines, (std::vector<std::string>{"press Continue", "show", "quit"}));
}

TEST_F(LineReaderTest, StopsWhileTheInputIsSilentAndDeliversNothingAfter) {
    {
        app::LineReader reader(
            fds[0], loop, [this](std::string line) { lines.push_back(std::move(line)); },
            [this] { ended = true; });
        Write("show\n");
        ASSERT_TRUE(loop.WaitForPostedWork(5.0));
    } // the line is posted but not delivered yet
    loop.Step();
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(ended);
}
