#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

// Raised into a task whose wait was cancelled through a cancellation token. Distinct from every other
// error: catch it to tell cancellation apart.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

// Raised into a task whose task scope ended its tasks (its scene unloaded, see engine/async/TaskScope.h).
// It is a cancellation, so catching OperationCanceledException catches it too.
class TaskScopeEndedException : public OperationCanceledException {
public:
    TaskScopeEndedException() : OperationCanceledException("The task ended with its scope.") {}
};

// Raised by Timeout when the time ran out before the awaited task ended.
class TimeoutException : public std::runtime_error {
public:
    TimeoutException() : std::runtime_error("The operation has timed out.") {}
    explicit TimeoutException(const std::string& message) : std::runtime_error(message) {}
};

// Raised by a channel read when the channel is completed and empty.
class ChannelClosedException : public std::runtime_error {
public:
    ChannelClosedException() : std::runtime_error("The channel has been closed.") {}
};

bool IsCancellation(const std::exception_ptr& error);

} // namespace engine
