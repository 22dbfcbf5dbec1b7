// The benchmark program's global operator new and delete, counting the allocations. A file of
// their own: inlined into callers, g++ takes the free() of a replaced operator delete for one
// that does not match its allocation.

#include "bench/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vq::bench {
long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
} // namespace vq::bench
