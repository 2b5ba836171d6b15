#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class FrameLoop;

namespace detail {

struct CancellationState;

// Intrusive registration node: lives inside whoever registers (an awaiter), so registering allocates
// nothing. Unregisters on destruction.
class CancellationCallbackNode {
public:
    CancellationCallbackNode() = default;
    CancellationCallbackNode(const CancellationCallbackNode&) = delete;
    CancellationCallbackNode& operator=(const CancellationCallbackNode&) = delete;
    virtual ~CancellationCallbackNode() { Unregister(); }
    void Unregister();
    bool IsRegistered() const { return _state != nullptr; }
    virtual void OnCanceled() = 0;

private:
    friend struct CancellationState;
    CancellationState* _state = nullptr;
    CancellationCallbackNode* _prev = nullptr;
    CancellationCallbackNode* _next = nullptr;
};

} // namespace detail

class CancellationRegistration;

// A view of a cancellation source. The default token is the none-token: it never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    bool IsNone() const { return !_state; }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs `callback` when cancellation is requested (at once, if it already was). Callbacks run
    // synchronously inside Cancel, in registration order.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;
    // Registers an intrusive node; returns false (and does nothing) for the none-token. When already
    // cancelled, the node's OnCanceled runs at once.
    bool Register(detail::CancellationCallbackNode& node) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

// Movable handle of a callback registration; unregisters when disposed or destroyed.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&&) noexcept = default;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept {
        Dispose();
        _node = std::move(other._node);
        _keepAlive = std::move(other._keepAlive);
        return *this;
    }
    ~CancellationRegistration() { Dispose(); }
    void Dispose();

private:
    friend class CancellationToken;
    std::unique_ptr<detail::CancellationCallbackNode> _node;
    std::shared_ptr<detail::CancellationState> _keepAlive;
};

// Owner of cancellation. Cancel notifies every registration synchronously, in registration order.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept;

    // A source cancelled as soon as any of the given tokens is (at once if one already is).
    static std::unique_ptr<CancellationTokenSource>
    CreateLinked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    void Cancel();
    // Cancels after `seconds` of wall-clock time, measured by the current frame loop.
    void CancelAfter(double seconds);
    // Drops the links and the pending timer. The token keeps its current state; later Cancel still works.
    void Dispose();

private:
    struct Impl;
    std::shared_ptr<detail::CancellationState> _state;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
