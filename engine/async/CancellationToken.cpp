/*
 * Implements cancellation as a shared state holding a flag and an intrusive doubly linked list of
 * callback nodes; cancelling sets the flag once, then runs the nodes synchronously. Sources and
 * tokens share that state, while each registration is a node in its list, owned by a
 * CancellationRegistration or embedded in its registrant. Linked sources and timers build on this
 * and hold the state they cancel weakly, so neither keeps it alive. Nothing here takes a lock, so
 * calls on one state belong on one thread.
 */
#include "engine/async/CancellationToken.h"

#include "engine/async/Exceptions.h"
#include "engine/async/WaitList.h"
#include "engine/loop/FrameLoop.h"

#include <vector>

namespace engine {

// The dynamic type of an exception_ptr is found by rethrowing it and seeing which handler catches
// it. Types derived from OperationCanceledException count too; a null pointer gives false.
bool IsCancellation(const std::exception_ptr& error) {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

namespace detail {

struct CancellationState {
    bool canceled = false;
    CancellationCallbackNode* first = nullptr;
    CancellationCallbackNode* last = nullptr;

    // The list does not own its nodes, so those still registered are only detached. Clearing
    // _state keeps their later Unregister from touching this freed object.
    ~CancellationState() {
        for (auto* node = first; node;) {
            auto* next = node->_next;
            node->_state = nullptr;
            node->_prev = node->_next = nullptr;
            node = next;
        }
    }

    // Appending is what keeps callbacks in registration order. The node must not be in a list
    // already, because its links are overwritten.
    void Add(CancellationCallbackNode& node) {
        node._state = this;
        node._prev = last;
        node._next = nullptr;
        if (last) {
            last->_next = &node;
        } else {
            first = &node;
        }
        last = &node;
    }

    // A missing neighbour means the node is at that end, so first or last moves instead. Removing
    // A from A, B, C makes B the first node, with a null _prev.
    void Remove(CancellationCallbackNode& node) {
        if (node._prev) {
            node._prev->_next = node._next;
        } else {
            first = node._next;
        }
        if (node._next) {
            node._next->_prev = node._prev;
        } else {
            last = node._prev;
        }
        node._state = nullptr;
        node._prev = node._next = nullptr;
    }

    void Cancel() {
        if (canceled) {
            return;
        }
        // Set before any callback runs: a nested Cancel then returns at once, and a Register made
        // inside a callback runs immediately instead of joining the list.
        canceled = true;
        // Rereads the head on each pass, because a callback may unregister or destroy other nodes.
        // The node is removed first and not touched after OnCanceled, so it may be destroyed
        // during that call.
        while (first) {
            CancellationCallbackNode* node = first;
            Remove(*node);
            node->OnCanceled();
        }
    }
};

void CancellationCallbackNode::Unregister() {
    if (_state) {
        _state->Remove(*this);
    }
}

namespace {
class FunctionNode final : public CancellationCallbackNode {
public:
    explicit FunctionNode(std::function<void()> callback) : _callback(std::move(callback)) {}
    void OnCanceled() override {
        // The callback may dispose its own registration and so delete this node; running it from a
        // local keeps the callable alive until it returns.
        auto callback = std::move(_callback);
        if (callback) {
            callback();
        }
    }

private:
    std::function<void()> _callback;
};
} // namespace

} // namespace detail

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->canceled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    CancellationRegistration registration;
    if (!_state) {
        return registration;
    }
    // Too late to wait: the callback runs before Register returns, and the caller gets an empty
    // registration.
    if (_state->canceled) {
        callback();
        return registration;
    }
    registration._node = std::make_unique<detail::FunctionNode>(std::move(callback));
    registration._keepAlive = _state;
    _state->Add(*registration._node);
    return registration;
}

bool CancellationToken::Register(detail::CancellationCallbackNode& node) const {
    if (!_state) {
        return false;
    }
    // A node fits in one list at a time, so an earlier registration, even with another token, is
    // dropped first.
    node.Unregister();
    if (_state->canceled) {
        node.OnCanceled();
        return true;
    }
    _state->Add(node);
    return true;
}

// The node leaves the list before _keepAlive goes, since that may be the last reference to the
// state owning the list. A second call finds both empty and does nothing.
void CancellationRegistration::Dispose() {
    if (_node) {
        _node->Unregister();
        _node.reset();
    }
    _keepAlive.reset();
}

namespace {
class CancelTimer final : public detail::WaitNode {
public:
    // The deadline is an absolute realtime value: 3 seconds requested at 12.0 becomes ready at
    // 15.0, whatever the game's time scale.
    CancelTimer(const TimeSource& time, double deadline, std::weak_ptr<detail::CancellationState> state)
        : _time(time), _deadline(deadline), _state(std::move(state)) {}
    bool IsReady() override { return _time.RealtimeSinceStartup() >= _deadline; }
    void Fire() override {
        if (auto state = _state.lock()) {
            state->Cancel();
        }
    }

private:
    const TimeSource& _time;
    double _deadline;
    std::weak_ptr<detail::CancellationState> _state;
};
} // namespace

struct CancellationTokenSource::Impl {
    std::vector<CancellationRegistration> links;
    std::unique_ptr<CancelTimer> timer;
};

CancellationTokenSource::CancellationTokenSource()
    : _state(std::make_shared<detail::CancellationState>()), _impl(std::make_unique<Impl>()) {}

CancellationTokenSource::~CancellationTokenSource() = default;
CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&&) noexcept = default;

std::unique_ptr<CancellationTokenSource>
CancellationTokenSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
    auto source = std::make_unique<CancellationTokenSource>();
    // The callbacks capture the state weakly, so a long-lived parent token does not keep a linked
    // state alive.
    std::weak_ptr<detail::CancellationState> weak = source->_state;
    for (const auto& token : tokens) {
        // One cancelled token settles the result, so the rest are not registered. A none-token is
        // never cancelled and adds just an empty registration.
        if (token.IsCancellationRequested()) {
            source->Cancel();
            break;
        }
        source->_impl->links.push_back(token.Register([weak] {
            if (auto state = weak.lock()) {
                state->Cancel();
            }
        }));
    }
    return source;
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return _state && _state->canceled;
}

void CancellationTokenSource::Cancel() {
    if (!_state) {
        return;
    }
    // A callback may destroy this source, so a local reference holds the state until the
    // notification loop ends.
    auto keepAlive = _state;
    keepAlive->Cancel();
}

void CancellationTokenSource::CancelAfter(double seconds) {
    if (!_state || _state->canceled) {
        return;
    }
    if (seconds <= 0) {
        Cancel();
        return;
    }
    FrameLoop& loop = FrameLoop::Current();
    // Replaces the timer of an earlier CancelAfter, so the latest call sets the deadline.
    _impl->timer =
        std::make_unique<CancelTimer>(loop.Time(), loop.Time().RealtimeSinceStartup() + seconds, _state);
    loop.Waiters().Add(*_impl->timer);
}

void CancellationTokenSource::Dispose() {
    if (_impl) {
        _impl->links.clear();
        _impl->timer.reset();
    }
}

} // namespace engine
