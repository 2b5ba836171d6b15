#include "engine/async/TaskScope.h"

#include "engine/async/Task.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

// The scopes alive on this thread (newest last) and the newest entry.
thread_local TaskScope* newestScope = nullptr;
thread_local TaskScope* endedScope = nullptr;

} // namespace

namespace detail {

void ScopeEntryNode::UnlinkBelowNewest() {
    ScopeEntryNode* newer = newestScopeEntry;
    while (newer->_older != this) {
        newer = newer->_older;
    }
    newer->_older = _older;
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
    for (detail::ScopeEntryNode* entry = detail::newestScopeEntry; entry; entry = entry->_older) {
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
    if (this == detail::threadDefaultScope) {
        detail::threadDefaultScope = nullptr;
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

TaskScope& TaskScope::DefaultScope() {
    thread_local TaskScope scope;
    detail::threadDefaultScope = &scope;
    return scope;
}

void TaskScope::EndSuspendedTasks() {
    const bool wasCanceled = _canceled;
    _canceled = true;
    while (_firstWait) {
        detail::ScopeWaitNode* wait = _firstWait;
        Unwatch(*wait);
        wait->_onScopeEnded(*wait);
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
