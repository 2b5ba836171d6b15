#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::net::test {

// A loopback httplib server with a few fixed routes. Handlers on "/hold" and "/stall" wait at a gate that
// the test (or the teardown) opens.
class LoopbackServer {
public:
    struct Seen {
        std::string Method;
        std::string Path;
        std::string Body;
    };

    LoopbackServer() {
        _server.Get("/reply", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_header("X-Reply", "yes");
            response.set_content(R"({"a":1})", "application/json");
        });
        _server.Get(R"(/status/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.status = std::stoi(request.matches[1]);
            if (response.status == 302) {
                response.set_header("Location", "/reply");
            }
            response.set_content("status body", "text/plain");
        });
        // A body of N bytes with its length declared; "/chunked/N" without.
        _server.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
        });
        _server.Get(R"(/chunked/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            const std::size_t total = std::stoul(request.matches[1]);
            response.set_chunked_content_provider(
                "text/plain", [total](size_t offset, httplib::DataSink& sink) {
                    const std::string piece(std::min<std::size_t>(total - offset, 512), 'x');
                    sink.write(piece.data(), piece.size());
                    if (offset + piece.size() >= total) {
                        sink.done();
                    }
                    return true;
                });
        });
        _server.Get("/hold", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            WaitAtGate();
            response.set_content("late", "text/plain");
        });
        _server.Get("/stall", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                sink.write("partial", 7);
                WaitAtGate();
                // Keeps writing until the client's side of the connection is gone.
                for (int i = 0; i < 100000; ++i) {
                    if (!sink.write("more", 4)) {
                        SetFlag(_peerGone);
                        return false;
                    }
                }
                sink.done();
                return true;
            });
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }

    ~LoopbackServer() {
        OpenGate();
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int Port() const { return _port; }

    std::vector<Seen> Requests() {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    bool WaitForRequests(std::size_t count, double timeoutSeconds) {
        std::unique_lock lock(_mutex);
        return _signal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                [&] { return _seen.size() >= count; });
    }
    void OpenGate() { SetFlag(_gateOpen); }
    bool WaitForPeerGone(double timeoutSeconds) {
        std::unique_lock lock(_mutex);
        return _signal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                [&] { return _peerGone; });
    }

private:
    void Record(const httplib::Request& request) {
        {
            std::lock_guard lock(_mutex);
            _seen.push_back({request.method, request.path, request.body});
        }
        _signal.notify_all();
    }
    void WaitAtGate() {
        std::unique_lock lock(_mutex);
        _signal.wait(lock, [&] { return _gateOpen; });
    }
    void SetFlag(bool& flag) {
        {
            std::lock_guard lock(_mutex);
            flag = true;
        }
        _signal.notify_all();
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _signal;
    std::vector<Seen> _seen;
    bool _gateOpen = false;
    bool _peerGone = false;
};

} // namespace engine::net::test
