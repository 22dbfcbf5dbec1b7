#pragma once
// A wall clock that tests set by hand: DateTime::Now reads `clockNow` while the fake is in use,
// so that a day or a year passes without waiting.

#include "engine/platform/DateTime.h"

#include <cstdint>

namespace vq::test {

inline constexpr int64_t second = DateTime::ticksPerSecond;
inline constexpr int64_t hour = 3600 * second;
inline constexpr int64_t day = 24 * hour;

/// 2025-06-01 12:00 local.
inline const DateTime clockStart = DateTime::FromUnixLocal(1'748'779'200, 0);
inline DateTime clockNow = clockStart;
inline DateTime FakeClock() { return clockNow; }

inline DateTime At(int64_t ticks) { return {ticks, DateTimeKind::Local}; }

/// Puts the fake clock at `clockStart` and makes DateTime::Now read it.
inline void UseFakeClock() {
    clockNow = clockStart;
    SetDateTimeClock(&FakeClock);
}

} // namespace vq::test
