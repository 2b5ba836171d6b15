#include "engine/async/TaskScope.h"

#include "engine/async/Task.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

// The scopes alive on this thread (newest last) and the newest entry.
thread_local TaskScope* newestScope = nullptr;
thread_local detail::ScopeEntryNode* newestEntry = nullptr;
thread_local TaskScope* endedScope = nullptr;

TaskScope& DefaultScope() {
    thread_local TaskScope scope;
    return scope;
}

} // namespace

namespace detail {

void ScopeWaitNode::WatchIn(TaskScope& scope) {
    Unwatch();
    scope.Watch(*this);
}

void ScopeWaitNode::Unwatch() {
    if (_scope) {
        _scope->Unwatch(*this);
    }
}

void ScopeEntryNode::Enter(TaskScope& scope) {
    Leave();
    _scope = &scope;
    _older = newestEntry;
    _newer = nullptr;
    if (newestEntry) {
        newestEntry->_newer = this;
    }
    newestEntry = this;
    _entered = true;
}

void ScopeEntryNode::Leave() {
    if (!_entered) {
        return;
    }
    if (_older) {
        _older->_newer = _newer;
    }
    if (_newer) {
        _newer->_older = _older;
    } else if (newestEntry == this) {
        newestEntry = _older;
    }
    _scope = nullptr;
    _older = nullptr;
    _newer = nullptr;
    _entered = false;
}

} // namespace detail

TaskScope::TaskScope() : _olderScope(newestScope) {
    if (newestScope) {
        newestScope->_newerScope = this;
    }
    newestScope = this;
}

TaskScope::~TaskScope() {
    Cancel();
    // The tasks still running and the entries still alive (a running task's own included) go on in the
    // always-cancelled scope; that scope itself, when its thread ends, leaves them without one.
    TaskScope* heir = this == endedScope ? nullptr : &Ended();
    while (_firstTask) {
        detail::PromiseBase& frame = *_firstTask;
        Remove(frame);
        if (heir) {
            heir->Add(frame);
        }
    }
    for (detail::ScopeEntryNode* entry = newestEntry; entry; entry = entry->_older) {
        if (entry->_scope == this) {
            entry->_scope = heir ? heir : &DefaultScope();
        }
    }
    if (_olderScope) {
        _olderScope->_newerScope = _newerScope;
    }
    if (_newerScope) {
        _newerScope->_olderScope = _olderScope;
    } else if (newestScope == this) {
        newestScope = _olderScope;
    }
    if (this == endedScope) {
        endedScope = nullptr;
    }
}

TaskScope& TaskScope::Ended() {
    thread_local TaskScope scope;
    if (!endedScope && !scope._canceled) {
        scope._canceled = true;
        endedScope = &scope;
    }
    return scope;
}

void TaskScope::Cancel() {
    if (_canceled) {
        return;
    }
    _canceled = true;
    EndSuspendedTasks();
}

TaskScope& TaskScope::Current() {
    return newestEntry ? *newestEntry->_scope : DefaultScope();
}

void TaskScope::Add(detail::PromiseBase& frame) {
    frame._scope = this;
    frame._previousInScope = nullptr;
    frame._nextInScope = _firstTask;
    if (_firstTask) {
        _firstTask->_previousInScope = &frame;
    }
    _firstTask = &frame;
    ++_taskCount;
}

void TaskScope::Remove(detail::PromiseBase& frame) {
    if (frame._previousInScope) {
        frame._previousInScope->_nextInScope = frame._nextInScope;
    } else {
        _firstTask = frame._nextInScope;
    }
    if (frame._nextInScope) {
        frame._nextInScope->_previousInScope = frame._previousInScope;
    }
    frame._scope = nullptr;
    frame._previousInScope = nullptr;
    frame._nextInScope = nullptr;
    --_taskCount;
}

void TaskScope::Watch(detail::ScopeWaitNode& wait) {
    wait._scope = this;
    wait._previous = _lastWait;
    wait._next = nullptr;
    if (_lastWait) {
        _lastWait->_next = &wait;
    } else {
        _firstWait = &wait;
    }
    _lastWait = &wait;
    ++_suspendedCount;
}

void TaskScope::Unwatch(detail::ScopeWaitNode& wait) {
    if (wait._previous) {
        wait._previous->_next = wait._next;
    } else {
        _firstWait = wait._next;
    }
    if (wait._next) {
        wait._next->_previous = wait._previous;
    } else {
        _lastWait = wait._previous;
    }
    wait._scope = nullptr;
    wait._previous = nullptr;
    wait._next = nullptr;
    --_suspendedCount;
}

void TaskScope::EndSuspendedTasks() {
    const bool wasCanceled = _canceled;
    _canceled = true;
    while (_firstWait) {
        detail::ScopeWaitNode* wait = _firstWait;
        Unwatch(*wait);
        wait->OnScopeEnded();
    }
    _canceled = wasCanceled;
}

void TaskScope::EndSuspendedTasksOfAllScopes() {
    DefaultScope();
    // Every scope stays closed until none has a suspended task left, so that ending the tasks of one
    // cannot make another's wait again.
    std::vector<std::pair<TaskScope*, bool>> closed;
    for (TaskScope* scope = newestScope; scope; scope = scope->_olderScope) {
        closed.emplace_back(scope, scope->_canceled);
        scope->_canceled = true;
    }
    for (bool ended = true; ended;) {
        ended = false;
        for (TaskScope* scope = newestScope; scope; scope = scope->_olderScope) {
            if (scope->_firstWait) {
                scope->EndSuspendedTasks();
                ended = true;
                break; // ending tasks may create or destroy scopes: walk the list again
            }
        }
    }
    for (const auto& [scope, wasCanceled] : closed) {
        for (TaskScope* alive = newestScope; alive; alive = alive->_olderScope) {
            if (alive == scope) {
                scope->_canceled = wasCanceled;
                break;
            }
        }
    }
}

} // namespace engine
