/*
 * Passes each log entry to stderr and to a shared list of sinks. Exceptions are first turned into
 * text, then take the same path through Log::Write as other messages. One process-wide state holds
 * the sink list and the stderr switch, and its mutex is held for the whole delivery, so entries
 * reach every sink in one order. The capture sink stores entries under a mutex of its own, so
 * tests can query it while other threads log.
 */
#include "engine/log/Log.h"

#include "engine/text/TypeName.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace engine {

namespace {

// The mutex guards both other fields; take it before touching either.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState* state = new LogState(); // never destroyed: logging may happen during static teardown
    return *state;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Information:
        return "Information";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Exception:
        return "Exception";
    }
    // Reached only by a value cast from outside the enumeration.
    return "Unknown";
}

std::string DescribeException(const std::exception& error) {
    // typeid on a polymorphic reference gives the dynamic type, so a std::runtime_error caught as
    // std::exception is still named as itself.
    return DemangleTypeName(typeid(error)) + ": " + error.what();
}

std::string DescribeException(std::exception_ptr error) {
    if (!error) {
        return "no exception";
    }
    try {
        // An exception_ptr can't be inspected directly; rethrowing lets the handlers sort it by
        // type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeException(e);
    } catch (...) {
        return "unknown exception";
    }
}

void Log::Exception(std::exception_ptr error) {
    Write(LogLevel::Exception, DescribeException(error));
}
void Log::Exception(const std::exception& error) {
    Write(LogLevel::Exception, DescribeException(error));
}

void Log::Write(LogLevel level, std::string message) {
    LogState& state = State();
    LogEntry entry{level, std::move(message)};
    // The mutex isn't recursive, so a sink's Write must not log or add or remove sinks.
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
        // data() is good for %s only because LogLevelName returns views of whole, null-terminated
        // literals.
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), entry.Message.c_str());
    }
    for (auto& sink : state.sinks) {
        sink->Write(entry);
    }
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Drops every copy of the pointer, so a sink added twice goes at once; an absent one changes
    // nothing.
    std::erase(state.sinks, sink);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

std::shared_ptr<CaptureLogSink> CaptureLogSink::Install() {
    auto sink = std::make_shared<CaptureLogSink>();
    // The log now shares ownership, so the sink keeps recording until Uninstall even if the caller
    // drops its pointer.
    Log::AddSink(sink);
    return sink;
}

void CaptureLogSink::Uninstall() {
    // Needs a shared_ptr owner, as Install provides; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    Log::RemoveSink(shared_from_this());
}

void CaptureLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

std::vector<LogEntry> CaptureLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> CaptureLogSink::Messages(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> result;
    for (const auto& entry : _entries) {
        if (entry.Level == level) {
            result.push_back(entry.Message);
        }
    }
    return result;
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        // An empty fragment is found at position 0, so it matches any entry of that level.
        return entry.Level == level && entry.Message.find(fragment) != std::string::npos;
    });
}

bool CaptureLogSink::ContainsAnywhere(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.Message.find(fragment) != std::string::npos;
    });
}

std::size_t CaptureLogSink::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [&](const LogEntry& entry) { return entry.Level == level; }));
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace engine
