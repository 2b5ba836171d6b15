/*
 * Replaces the program's global allocation operators with malloc and free versions that add one to
 * a per-thread count, which AllocationCount reads. The deletes are replaced too, since memory from
 * malloc has to go back through free.
 */
#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: a benchmark counts the allocations of its own thread, not those of the servers and workers
// it runs alongside.
thread_local std::size_t allocations = 0;
} // namespace

std::size_t bench::AllocationCount() {
    return allocations;
}

void* operator new(std::size_t size) {
    ++allocations;
    // A request for zero bytes asks malloc for one, because malloc(0) may return null while
    // operator new must give a non-null pointer.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding leaves the counting to the single-object form, so an array counts once.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
