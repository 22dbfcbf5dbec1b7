#pragma once
// How many times the benchmark program called operator new so far. The program's global
// operator new counts them (AllocationCount.cpp): one relaxed atomic increment per allocation,
// which the benchmarks do not notice.

namespace vq::bench {
/// Allocations through operator new since the program began.
long AllocationCount();
} // namespace vq::bench
