#pragma once

#include <cstddef>

namespace bench {

// Counts every global operator new of the calling thread (see AllocationCounter.cpp).
std::size_t AllocationCount();

class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::size_t Allocations() const { return AllocationCount() - _start; }

private:
    std::size_t _start;
};

} // namespace bench
