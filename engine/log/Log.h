#pragma once

#include "engine/text/Format.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel Level = LogLevel::Information;
    std::string Message;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine's log. Thread-safe: sinks are called under one lock, in the order they were added.
// The stderr sink is on by default; tests turn it off with SetStderrEnabled(false) if they wish.
class Log {
public:
    template <class... Args>
    static void Info(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Information, Format(pattern, args...));
    }
    template <class... Args>
    static void Warning(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Warning, Format(pattern, args...));
    }
    template <class... Args>
    static void Error(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Error, Format(pattern, args...));
    }
    // Logs an exception at exception level as "<type>: <what>".
    static void Exception(std::exception_ptr error);
    static void Exception(const std::exception& error);

    static void Write(LogLevel level, std::string message);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    static void SetStderrEnabled(bool enabled);
};

// Text of an exception as logged: "<demangled type>: <what>".
std::string DescribeException(std::exception_ptr error);
std::string DescribeException(const std::exception& error);

// Records every entry while alive. Tests assert on it.
class CaptureLogSink : public ILogSink, public std::enable_shared_from_this<CaptureLogSink> {
public:
    static std::shared_ptr<CaptureLogSink> Install();
    ~CaptureLogSink() override = default;
    void Uninstall();

    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    bool ContainsAnywhere(std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

// Installs a capture sink for the lifetime of the scope.
class ScopedLogCapture {
public:
    ScopedLogCapture() : _sink(CaptureLogSink::Install()) {}
    ~ScopedLogCapture() { _sink->Uninstall(); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink& operator*() const { return *_sink; }
    CaptureLogSink* operator->() const { return _sink.get(); }

private:
    std::shared_ptr<CaptureLogSink> _sink;
};

} // namespace engine
