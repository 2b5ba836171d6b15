#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made through operator new so far, on every thread. AllocationCounter.cpp replaces
// the global operator new and delete of the benchmark binary to count them.
std::size_t AllocationCount();

} // namespace bench
