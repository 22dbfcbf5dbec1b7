#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace vq {
namespace {

TEST(DateTime, BinaryFormHoldsTicksLowAndKindInTheTopBits) {
    struct Case {
        DateTime value;
        uint64_t raw;
    };
    const std::vector<Case> cases = {
        {{0, DateTimeKind::Unspecified}, 0},
        {{1, DateTimeKind::Utc}, (uint64_t{1} << 62) | 1},
        {{DateTime::unixEpochTicks, DateTimeKind::Local}, (uint64_t{2} << 62) | uint64_t(DateTime::unixEpochTicks)},
        {{DateTime::maxTicks, DateTimeKind::Utc}, (uint64_t{1} << 62) | uint64_t(DateTime::maxTicks)},
        {{DateTime::maxTicks, DateTimeKind::Local}, (uint64_t{2} << 62) | uint64_t(DateTime::maxTicks)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToBinary(), c.raw) << c.value.ticks;
        EXPECT_EQ(DateTime::FromBinary(c.raw), c.value) << c.value.ticks;
    }
    // Kind 3 is read as local; the ticks are untouched.
    const DateTime three = DateTime::FromBinary((uint64_t{3} << 62) | 12345);
    EXPECT_EQ(three, (DateTime{12345, DateTimeKind::Local}));
}

TEST(DateTime, AddSecondsStaysInsideTheCalendar) {
    const DateTime start{DateTime::unixEpochTicks, DateTimeKind::Local};
    EXPECT_EQ(start.AddDays(2).SecondsSince(start), 172800.0);
    EXPECT_EQ(start.AddSeconds(-0.5).ticks, DateTime::unixEpochTicks - DateTime::ticksPerSecond / 2);
    EXPECT_EQ(start.AddSeconds(1.0).kind, DateTimeKind::Local);

    // Far past either end the result is pinned to that end, never wrapped or flipped to the
    // other one (a corrupted duration must not move a timer thousands of years the wrong way).
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (double seconds : {1e12, 9e11, 1e19, 1e300, inf}) {
        EXPECT_EQ(start.AddSeconds(seconds).ticks, DateTime::maxTicks) << seconds;
        EXPECT_EQ((DateTime{DateTime::maxTicks, DateTimeKind::Utc}.AddSeconds(seconds).ticks), DateTime::maxTicks)
            << seconds;
    }
    for (double seconds : {-1e12, -9e11, -1e19, -1e300, -inf}) EXPECT_EQ(start.AddSeconds(seconds).ticks, 0) << seconds;
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::quiet_NaN()), start);

    // A day added near the calendar's end stops on its last tick, keeping the kind.
    const DateTime lastHour{DateTime::maxTicks - 3600 * DateTime::ticksPerSecond, DateTimeKind::Local};
    EXPECT_EQ(lastHour.AddDays(1), (DateTime{DateTime::maxTicks, DateTimeKind::Local}));
    EXPECT_EQ(lastHour.AddDays(-1).SecondsSince(lastHour), -86400.0);
}

} // namespace
} // namespace vq
