#pragma once

#include "engine/loop/FrameLoop.h"

#include <functional>
#include <string>
#include <thread>

namespace app {

// Reads lines from a file descriptor (standard input) on a thread of its own, so the frame loop never
// blocks on input, and hands each line to the loop's thread: `onLine` runs in the Posted phase of a later
// frame, and `onEnd` once after the last line, when the input ends or cannot be read. Destroying the
// reader stops the thread (whatever the input does) and joins it; nothing is delivered after that.
class LineReader {
public:
    LineReader(int fd, engine::FrameLoop& loop, std::function<void(std::string)> onLine,
               std::function<void()> onEnd);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void Run();

    int _fd;
    engine::FrameLoop::PostTarget _target;
    std::shared_ptr<bool> _alive; // read and cleared on the loop's thread only
    std::function<void(std::string)> _onLine;
    std::function<void()> _onEnd;
    int _wake[2] = {-1, -1};
    std::thread _thread;
};

} // namespace app
