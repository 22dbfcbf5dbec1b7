#pragma once
// Integer sums and products for coins, stars and rewards that stop at the ends of int rather
// than wrapping: a balance at the top stays at the top, it never turns negative.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vq {

constexpr int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingAdd(int a, int b) { return ClampToInt(int64_t{a} + b); }
constexpr int SaturatingMul(int a, int b) { return ClampToInt(int64_t{a} * b); }

} // namespace vq
