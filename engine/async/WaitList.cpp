/*
 * Keeps waiters in a ring closed by the `_head` sentinel, so linking and unlinking need no special
 * case at either end. RunPass walks the ring up to a temporary end node and holds its place with a
 * cursor node; Count skips both. Nodes belong to their owners: the list only links them, and Clear
 * leaves them unlinked.
 */
#include "engine/async/WaitList.h"

#include <stdexcept>

namespace engine::detail {

// A null `_prev` means the node is in no list, so a repeated call does nothing.
void WaitNode::Unlink() {
    if (!_prev) {
        return;
    }
    _prev->_next = _next;
    _next->_prev = _prev;
    _prev = nullptr;
    _next = nullptr;
}

WaitList::WaitList() {
    _head._prev = &_head;
    _head._next = &_head;
    _head._marker = true;
}

WaitList::~WaitList() {
    Clear();
}

void WaitList::InsertAfter(WaitNode& position, WaitNode& node) {
    node.Unlink();
    node._prev = &position;
    node._next = position._next;
    position._next->_prev = &node;
    position._next = &node;
}

void WaitList::Add(WaitNode& node) {
    InsertAfter(*_head._prev, node);
}

void WaitList::RunPass() {
    if (_running) {
        throw std::logic_error("WaitList::RunPass is not reentrant");
    }
    struct Marker : WaitNode {
        Marker() : WaitNode(MarkerTag{}) {}
    };
    Marker end;
    Marker cursor;
    // Resets the flag even when a waiter throws; the two markers unlink themselves on the same way
    // out.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{_running};
    _running = true;
    // Add inserts just before `_head`, so a waiter added during the pass lands behind `end`: A, B,
    // end, C.
    Add(end);
    WaitNode* current = _head._next;
    while (current != &end) {
        if (current->_marker) {
            current = current->_next;
            continue;
        }
        // The cursor keeps our place: the waiter's test or continuation may add or remove any waiter.
        InsertAfter(*current, cursor);
        if (current->IsReady()) {
            // Unlinked before firing, so Fire may add the node again or destroy it; `current` is
            // not touched afterwards.
            current->Unlink();
            current->Fire();
        }
        current = cursor._next;
        cursor.Unlink();
    }
}

std::size_t WaitList::Count() const {
    std::size_t count = 0;
    for (const WaitNode* n = _head._next; n != &_head; n = n->_next) {
        if (!n->_marker) {
            ++count;
        }
    }
    return count;
}

void WaitList::Clear() {
    while (_head._next != &_head) {
        _head._next->Unlink();
    }
}

} // namespace engine::detail
