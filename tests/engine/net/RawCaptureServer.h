#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A loopback listener that keeps the exact bytes of each request head and body, then answers
// "200 ok" and closes. For checking what goes on the wire byte for byte.
class RawCaptureServer {
public:
    struct Capture {
        std::vector<std::string> HeadLines; // request line first, without the line ends
        std::string Body;
    };

    RawCaptureServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listener, 16) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("RawCaptureServer: cannot listen on loopback");
        }
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Run(); });
    }

    ~RawCaptureServer() {
        ::shutdown(_listener, SHUT_RDWR); // ends the blocking accept
        _thread.join();
        ::close(_listener);
    }

    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // Blocks until the n-th request (from 1) has been read; false on timeout.
    bool WaitForCaptures(std::size_t count, double timeoutSeconds) {
        std::unique_lock lock(_mutex);
        return _signal.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                [&] { return _captures.size() >= count; });
    }
    Capture Captured(std::size_t index) {
        std::lock_guard lock(_mutex);
        return _captures.at(index);
    }

private:
    void Run() {
        for (;;) {
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            Serve(connection);
            ::close(connection);
        }
    }

    void Serve(int connection) {
        std::string data;
        char buffer[65536];
        std::size_t headEnd = std::string::npos;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return;
            }
            data.append(buffer, static_cast<std::size_t>(got));
        }
        Capture capture;
        const std::string head = data.substr(0, headEnd);
        std::size_t contentLength = 0;
        for (std::size_t start = 0; start <= head.size();) {
            auto end = head.find("\r\n", start);
            if (end == std::string::npos) {
                end = head.size();
            }
            const auto line = head.substr(start, end - start);
            capture.HeadLines.push_back(line);
            if (line.rfind("Content-Length: ", 0) == 0) {
                contentLength = std::strtoul(line.c_str() + 16, nullptr, 10);
            }
            start = end + 2;
        }
        capture.Body = data.substr(headEnd + 4);
        while (capture.Body.size() < contentLength) {
            const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            capture.Body.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(_mutex);
            _captures.push_back(std::move(capture));
        }
        _signal.notify_all();
        static constexpr char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(connection, reply, sizeof reply - 1, MSG_NOSIGNAL);
    }

    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _signal;
    std::vector<Capture> _captures;
};
