/*
 * A worker thread waits on the input and on a wake pipe at once, cuts the bytes into lines and
 * posts them to the frame loop. The posted closures share a flag with the reader, so those still
 * queued when it is destroyed do nothing.
 */
#include "app/console/LineReader.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace app {

LineReader::LineReader(int fd, engine::FrameLoop& loop, std::function<void(std::string)> onLine,
                       std::function<void()> onEnd)
    : _fd(fd), _target(loop.GetPostTarget()), _alive(std::make_shared<bool>(true)),
      _onLine(std::move(onLine)), _onEnd(std::move(onEnd)) {
    // Made before the thread starts, since Run polls its read end; on failure the constructor
    // throws with no thread to join.
    if (::pipe2(_wake, O_CLOEXEC) != 0) {
        throw std::runtime_error("LineReader: pipe failed");
    }
    _thread = std::thread([this] { Run(); });
}

LineReader::~LineReader() {
    *_alive = false;
    const char stop = 0;
    // The byte makes poll return even when the input is silent, so the join does not wait for a
    // line.
    [[maybe_unused]] ssize_t written = ::write(_wake[1], &stop, 1);
    _thread.join();
    ::close(_wake[0]);
    ::close(_wake[1]);
}

void LineReader::Run() {
    std::string pending;
    char buffer[4096];
    auto deliver = [this](std::string line) {
        // The closure points into the reader, which may be gone when it runs; its own share of the
        // flag tells it so.
        _target.Post([alive = _alive, onLine = &_onLine, line = std::move(line)]() mutable {
            if (*alive) {
                (*onLine)(std::move(line));
            }
        });
    };
    while (true) {
        pollfd entries[2] = {{_fd, POLLIN, 0}, {_wake[0], POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (entries[1].revents != 0) {
            return; // stopping: deliver nothing more
        }
        if (entries[0].revents == 0) {
            continue;
        }
        const ssize_t count = ::read(_fd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t newline = 0;
        // One read can hold several lines or part of one: "ab\r\ncd" delivers "ab" and keeps "cd"
        // for the next read.
        while ((newline = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, newline);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            pending.erase(0, newline + 1);
            deliver(std::move(line));
        }
    }
    if (!pending.empty()) {
        deliver(std::move(pending));
    }
    _target.Post([alive = _alive, onEnd = &_onEnd] {
        if (*alive) {
            (*onEnd)();
        }
    });
}

} // namespace app
