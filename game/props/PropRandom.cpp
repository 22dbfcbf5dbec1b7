/*
 * Draws whole numbers from one shared Mersenne Twister that starts from a fixed seed.
 */
#include "game/props/PropRandom.h"

#include <random>

namespace vq::PropRandom {

namespace {
constexpr uint32_t kDefaultSeed = 20270114u;
std::mt19937& Rng() {
    static std::mt19937 rng{kDefaultSeed};
    return rng;
}
} // namespace

// Needs lo <= hi; Int(2, 2) can only give 2.
int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng()); }

void Seed(uint32_t seed) { Rng().seed(seed); }

} // namespace vq::PropRandom
