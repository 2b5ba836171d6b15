#include "engine/async/TaskScope.h"

#include "engine/async/Task.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

// The scopes alive on this thread (newest last) and the newest entry.
thread_local TaskScope* newestScope = nullptr;
thread_local TaskScope* endedScope = nullptr;
thread_local bool endedScopeGone = false;
// The cells of the thread's own scopes, which a task may still reach while the thread ends.
thread_local constinit detail::ScopeCell defaultScopeCell{.ThreadOwned = true};
thread_local constinit detail::ScopeCell endedScopeCell{.ThreadOwned = true};

} // namespace

namespace detail {

void ScopeEntryNode::UnlinkBelowNewest() {
    ScopeEntryNode* newer = newestScopeEntry;
    while (newer->_older != this) {
        newer = newer->_older;
    }
    newer->_older = _older;
}

void FreeScopeCell(ScopeCell& cell) noexcept {
    if (cell.PreviousTakenOver) {
        cell.PreviousTakenOver->NextTakenOver = cell.NextTakenOver;
    } else if (endedScope && endedScope->_firstTakenOver == &cell) {
        endedScope->_firstTakenOver = cell.NextTakenOver;
    }
    if (cell.NextTakenOver) {
        cell.NextTakenOver->PreviousTakenOver = cell.PreviousTakenOver;
    }
    cell.PreviousTakenOver = nullptr;
    cell.NextTakenOver = nullptr;
    if (!cell.ThreadOwned) {
        delete &cell;
    }
}

} // namespace detail

TaskScope::TaskScope() : TaskScope(*new detail::ScopeCell) {}

TaskScope::TaskScope(detail::ScopeCell& cell)
    : _cell(&cell), _waits{&_waits, &_waits}, _olderScope(newestScope) {
    cell.Scope = this;
    if (newestScope) {
        newestScope->_newerScope = this;
    }
    newestScope = this;
}

TaskScope::~TaskScope() {
    Cancel();
    // The tasks still running and the entries still alive (a running task's own included) go on in the
    // always-cancelled scope; that scope itself, when its thread ends, leaves them without one.
    TaskScope* heir = this == endedScope || endedScopeGone ? nullptr : &Ended();
    _cell->Scope = heir;
    if (--_cell->References == 0) {
        if (!_cell->ThreadOwned) {
            delete _cell;
        }
    } else if (heir) {
        _cell->NextTakenOver = heir->_firstTakenOver;
        if (heir->_firstTakenOver) {
            heir->_firstTakenOver->PreviousTakenOver = _cell;
        }
        heir->_firstTakenOver = _cell;
    }
    while (detail::ScopeCell* cell = _firstTakenOver) {
        _firstTakenOver = cell->NextTakenOver;
        cell->Scope = nullptr;
        cell->PreviousTakenOver = nullptr;
        cell->NextTakenOver = nullptr;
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
        endedScopeGone = true;
    }
    if (this == detail::threadDefaultScope) {
        detail::threadDefaultScope = nullptr;
    }
}

TaskScope& TaskScope::Ended() {
    thread_local TaskScope scope(endedScopeCell);
    if (!endedScope && !endedScopeGone) {
        scope._cell->Canceled = true;
        endedScope = &scope;
    }
    return scope;
}

std::size_t TaskScope::SuspendedCount() const {
    std::size_t count = 0;
    for (const detail::ScopeWaitLinks* wait = _waits.Next; wait != &_waits; wait = wait->Next) {
        ++count;
    }
    return count;
}

void TaskScope::Cancel() {
    if (_cell->Canceled) {
        return;
    }
    _cell->Canceled = true;
    EndSuspendedTasks();
}

TaskScope& TaskScope::DefaultScope() {
    thread_local TaskScope scope(defaultScopeCell);
    detail::threadDefaultScope = &scope;
    return scope;
}

void TaskScope::EndSuspendedTasks() {
    const bool wasCanceled = _cell->Canceled;
    _cell->Canceled = true;
    while (HasWaits()) {
        auto* wait = static_cast<detail::ScopeWaitNode*>(_waits.Next);
        wait->Unwatch();
        wait->_onScopeEnded(*wait);
    }
    _cell->Canceled = wasCanceled;
}

void TaskScope::EndSuspendedTasksOfAllScopes() {
    DefaultScope();
    // Every scope stays closed until none has a suspended task left, so that ending the tasks of one
    // cannot make another's wait again.
    std::vector<std::pair<TaskScope*, bool>> closed;
    for (TaskScope* scope = newestScope; scope; scope = scope->_olderScope) {
        closed.emplace_back(scope, scope->_cell->Canceled);
        scope->_cell->Canceled = true;
    }
    for (bool ended = true; ended;) {
        ended = false;
        for (TaskScope* scope = newestScope; scope; scope = scope->_olderScope) {
            if (scope->HasWaits()) {
                scope->EndSuspendedTasks();
                ended = true;
                break; // ending tasks may create or destroy scopes: walk the list again
            }
        }
    }
    for (const auto& [scope, wasCanceled] : closed) {
        for (TaskScope* alive = newestScope; alive; alive = alive->_olderScope) {
            if (alive == scope) {
                scope->_cell->Canceled = wasCanceled;
                break;
            }
        }
    }
}

} // namespace engine
