#pragma once
// The random picks of the level props (which marker a ball drops from, which way a ball or a
// stud shoves the car), from one generator with a fixed seed, so that a run repeats its picks.

#include <cstdint>

namespace vq::PropRandom {

/// A whole number in lo..hi (both included).
int Int(int lo, int hi);
/// Starts the sequence of picks again from `seed` (tests, replays).
void Seed(uint32_t seed);

} // namespace vq::PropRandom
