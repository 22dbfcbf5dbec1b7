/*
 * Checks that adding and multiplying ints clamps at the ends of the range, where plain signed
 * arithmetic would overflow.
 */
#include "game/core/Saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace vq {
namespace {

TEST(Saturating, SumsAndProductsStopAtTheEndsOfInt) {
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    struct Case {
        int a, b, sum, product;
    };
    // bottom * -1 is 2^31, one more than top, so it clamps to top; top + bottom is -1 and fits.
    const Case cases[] = {
        {2, 3, 5, 6},
        {top, 1, top, top},
        {top - 10, 500, top, top},
        {bottom, -1, bottom, top},
        {top, bottom, -1, bottom},
        {-5, top, top - 5, bottom},
        {top / 2 + 1, 2, top / 2 + 3, top},
        {0, bottom, bottom, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(SaturatingMul(c.a, c.b), c.product);
    }
}

} // namespace
} // namespace vq
