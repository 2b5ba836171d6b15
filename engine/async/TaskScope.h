#pragma once

#include <cstddef>

// Task scopes: groups of coroutine tasks that end together.
//
// How a task is tied to its scope:
// - Every coroutine frame of a Task belongs to one scope, fixed when the frame is created: the scope
//   current on its thread at that moment.
// - The current scope is the newest of: the live Entry objects (entries need not nest), and the task
//   running after a resumption, which makes its own scope current until it suspends again or ends. With
//   neither, the thread's own default scope is current. So a task started by a task's continuation, or by
//   an event handler that continuation calls, joins the scope of the task that resumed.
// - A scene context (engine/di/SceneContext) enters the scope of its scene from its construction until it
//   is destroyed. So every task started while its scene is loaded belongs to that scene: the tasks of its
//   services and components and of the platform objects (HTTP, assets) that they call into.
//
// Ending a scope's tasks (Cancel):
// - every task of the scope that is suspended is resumed, in the order the tasks suspended, with
//   TaskScopeEndedException (an OperationCanceledException) thrown from its pending co_await. It unwinds
//   through its own code (catch handlers and destructors run) while everything it uses still exists: no frame
//   is destroyed while suspended. A task that awaits a pending task of the same scope is resumed by that
//   task's end instead, right after it (the awaited task unwinds first, as a call stack does);
// - from then on every co_await of a task of the scope throws TaskScopeEndedException: at once, without
//   suspending, or when the task is resumed (by a completion that another task of the scope made as it
//   unwound). So a task that catches the cancellation and waits again ends as well, so does a task
//   started meanwhile by one that unwinds, and none goes on as if its wait had succeeded;
// - what a cancelled task waited for is abandoned: a delay or wait leaves the frame loop, a completion that
//   arrives later (an HTTP reply, a websocket event, a worker thread's result) finds no waiter and is
//   dropped, and the outcome of the task it awaited counts as observed.
// A task that is running (not suspended) when its scope ends goes on until its next co_await, which
// throws. Destroying a scope cancels it first; its tasks still running, and its entries still alive, then
// belong to a scope that is always cancelled.
//
// Everything here runs on the thread that owns the scope; nothing is thread-safe.
namespace engine {

class TaskScope;

namespace detail {

class PromiseBase;

// The links of a scope's waits: a ring through the scope's own links.
struct ScopeWaitLinks {
    ScopeWaitLinks* Previous;
    ScopeWaitLinks* Next;
};

// A co_await suspended in a scope; the scope ends it with the function it was watched with.
class ScopeWaitNode : private ScopeWaitLinks {
public:
    using EndFunction = void (*)(ScopeWaitNode& wait);

    ScopeWaitNode() { Previous = nullptr; }
    ScopeWaitNode(const ScopeWaitNode&) = delete;
    ScopeWaitNode& operator=(const ScopeWaitNode&) = delete;
    ~ScopeWaitNode() { Unwatch(); }
    // Starts watching in `scope` (at the end of its waits); not watching yet. The scope unlinks the wait,
    // then calls `onScopeEnded`, which resumes the waiting coroutine with a cancellation.
    inline void WatchIn(TaskScope& scope, EndFunction onScopeEnded);
    // Stops watching: the wait ended on its own.
    void Unwatch() {
        if (Previous) {
            Previous->Next = Next;
            Next->Previous = Previous;
            Previous = nullptr;
        }
    }

private:
    friend class engine::TaskScope;
    EndFunction _onScopeEnded; // while watching
};

// One claim to be the current scope: an Entry, or a task running after a resumption. The claims of a thread
// form a list from the newest to the oldest; a claim mostly leaves as the newest.
class ScopeEntryNode {
public:
    ScopeEntryNode() = default;
    ScopeEntryNode(const ScopeEntryNode&) = delete;
    ScopeEntryNode& operator=(const ScopeEntryNode&) = delete;
    ~ScopeEntryNode() { Leave(); }
    // Becomes the newest entry of this thread.
    void Enter(TaskScope& scope) {
        Leave();
        EnterLeft(scope);
    }
    // Enter, for a node that is not entered.
    inline void EnterLeft(TaskScope& scope);
    void Leave() {
        if (_scope) {
            Unlink();
        }
    }

private:
    friend class engine::TaskScope;
    inline void Unlink();
    void UnlinkBelowNewest();
    TaskScope* _scope = nullptr; // set while entered
    ScopeEntryNode* _older;      // while entered
};

// What the tasks of a scope refer to: whether the scope is cancelled, and which scope it is. It outlives its
// scope while tasks of it are left; they then refer to the always-cancelled scope (and to none once that
// is gone too). Counted by the scope and by each task.
struct ScopeCell {
    TaskScope* Scope = nullptr;
    bool Canceled = false;
    bool ThreadOwned = false; // the cell of a thread's own scope: lives as long as the thread
    std::size_t References = 1;
    // Among the cells that the always-cancelled scope took over.
    ScopeCell* PreviousTakenOver = nullptr;
    ScopeCell* NextTakenOver = nullptr;
};

// Frees a cell whose scope is gone, once its last task ends.
void FreeScopeCell(ScopeCell& cell) noexcept;

// This thread's newest entry, and its default scope once made (constant-initialized: reached without a
// guard).
inline thread_local constinit ScopeEntryNode* newestScopeEntry = nullptr;
inline thread_local constinit TaskScope* threadDefaultScope = nullptr;

} // namespace detail

class TaskScope {
public:
    TaskScope();
    // Cancels, then hands what is left of it to a scope that is always cancelled.
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    // Ends every task of the scope, for good (see above). Does nothing the second time.
    void Cancel();
    bool IsCanceled() const { return _cell->Canceled; }
    // Tasks of the scope that have not ended (suspended or running).
    std::size_t TaskCount() const { return _cell->References - 1; }
    // Tasks of the scope suspended at a co_await that the scope watches: all but those awaiting a pending
    // task of the scope, which that task's end resumes.
    std::size_t SuspendedCount() const;

    // The scope that a coroutine frame created now on this thread joins.
    static TaskScope& Current() {
        if (detail::newestScopeEntry) {
            return *detail::newestScopeEntry->_scope;
        }
        return detail::threadDefaultScope ? *detail::threadDefaultScope : DefaultScope();
    }

    // Makes a scope current on this thread while it lives.
    class Entry {
    public:
        explicit Entry(TaskScope& scope) { _node.Enter(scope); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        detail::ScopeEntryNode _node;
    };

private:
    friend class detail::PromiseBase;
    friend class detail::ScopeWaitNode;
    friend class detail::ScopeEntryNode;
    friend void EndSuspendedTasksOfThread();

    friend void detail::FreeScopeCell(detail::ScopeCell& cell) noexcept;
    // A thread's own scope (default, always-cancelled), on a cell that outlives it.
    explicit TaskScope(detail::ScopeCell& cell);
    void Watch(detail::ScopeWaitNode& wait) {
        wait.Previous = _waits.Previous;
        wait.Next = &_waits;
        _waits.Previous->Next = &wait;
        _waits.Previous = &wait;
    }
    bool HasWaits() const { return _waits.Next != &_waits; }
    static TaskScope& DefaultScope();
    // Resumes every suspended task with a cancellation. New waits fail meanwhile; afterwards the scope is
    // as open (or cancelled) as before.
    void EndSuspendedTasks();
    static void EndSuspendedTasksOfAllScopes();
    // Where the tasks and entries of a destroyed scope go.
    static TaskScope& Ended();

    detail::ScopeCell* _cell;
    // The always-cancelled scope's: the cells of destroyed scopes whose tasks are left.
    detail::ScopeCell* _firstTakenOver = nullptr;
    detail::ScopeWaitLinks _waits; // the ring's start and end, in the order the waits began
    TaskScope* _olderScope = nullptr;
    TaskScope* _newerScope = nullptr;
};

namespace detail {

void ScopeWaitNode::WatchIn(TaskScope& scope, EndFunction onScopeEnded) {
    _onScopeEnded = onScopeEnded;
    scope.Watch(*this);
}

void ScopeEntryNode::EnterLeft(TaskScope& scope) {
    _scope = &scope;
    _older = newestScopeEntry;
    newestScopeEntry = this;
}

void ScopeEntryNode::Unlink() {
    if (newestScopeEntry == this) [[likely]] {
        newestScopeEntry = _older;
    } else {
        UnlinkBelowNewest();
    }
    _scope = nullptr;
}

} // namespace detail

// Resumes every suspended task of this thread, in every scope, with a cancellation; the scopes stay as
// open as they were. The frame loop calls it when it is destroyed; no unobserved failure is reported
// meanwhile.
void EndSuspendedTasksOfThread();

} // namespace engine
