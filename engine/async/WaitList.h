#pragma once

#include <cstddef>

namespace engine::detail {

// Intrusive node of a wait list. Lives inside its owner (usually an awaiter in a coroutine frame), so
// waiting allocates nothing; it unlinks itself on destruction.
class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode() { Unlink(); }

    bool IsLinked() const { return _prev != nullptr; }
    void Unlink();

    // Tested once per pass. Ready nodes are unlinked, then fired.
    virtual bool IsReady() { return false; }
    virtual void Fire() {}

protected:
    struct MarkerTag {};
    explicit WaitNode(MarkerTag) : _marker(true) {}

private:
    friend class WaitList;
    WaitNode* _prev = nullptr;
    WaitNode* _next = nullptr;
    bool _marker = false;
};

// Waiters tested once per frame in registration order. Each ready waiter is fired (its continuation runs)
// before the next waiter is tested. Waiters added during a pass are first tested in the next pass;
// waiters removed during a pass are not tested after their removal.
class WaitList {
public:
    WaitList();
    ~WaitList();
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;

    void Add(WaitNode& node);
    void RunPass();
    std::size_t Count() const;
    bool IsEmpty() const { return _head._next == &_head; }
    // Unlinks every waiter without firing it.
    void Clear();

private:
    void InsertAfter(WaitNode& position, WaitNode& node);
    WaitNode _head;
    bool _running = false;
};

} // namespace engine::detail
