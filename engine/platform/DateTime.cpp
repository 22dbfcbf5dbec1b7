/*
 * Does tick arithmetic on calendar times and packs them into 64 bits. Now asks the replacement
 * clock if one is set; otherwise SystemNow splits the system time into seconds and leftover ticks,
 * and FromUnixLocal shifts them by the zone offset onto the tick scale. AddSeconds clamps its
 * result to the calendar, while ToBinary and FromBinary convert to and from the saved form.
 */
#include "engine/platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace vq {

namespace {
DateTime (*overrideClock)() = nullptr;

DateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    const int64_t seconds = sinceEpoch / 1'000'000'000;
    // What is left of the second, in 100-ns ticks: 1.5 s since the epoch gives seconds 1 and
    // subTicks 5,000,000.
    const int64_t subTicks = (sinceEpoch % 1'000'000'000) / 100;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime::FromUnixLocal(seconds, local.tm_gmtoff, subTicks);
}
} // namespace

DateTime DateTime::Now() { return overrideClock ? overrideClock() : SystemNow(); }

void SetDateTimeClock(DateTime (*clock)()) { overrideClock = clock; }

DateTime DateTime::FromUnixLocal(int64_t unixSeconds, int64_t utcOffsetSeconds, int64_t extraTicks) {
    // With unixSeconds 0 and an offset of 3600 the result is unixEpochTicks + 36,000,000,000,
    // which reads as 01:00 on 1970-01-01.
    return {unixEpochTicks + (unixSeconds + utcOffsetSeconds) * ticksPerSecond + extraTicks, DateTimeKind::Local};
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * static_cast<double>(ticksPerSecond));
    // NaN passes neither bound below and cannot be converted to an integer, so the time stays
    // unchanged.
    if (std::isnan(delta)) return *this;
    // Any step longer than the whole calendar lands on one of its ends; bounding it first keeps
    // the conversion and the sum below in range.
    constexpr double calendar = static_cast<double>(maxTicks);
    const int64_t step = delta >= calendar ? maxTicks : delta <= -calendar ? -maxTicks : static_cast<int64_t>(delta);
    int64_t result = 0;
    if (__builtin_add_overflow(ticks, step, &result)) result = step > 0 ? maxTicks : 0;
    if (result < 0) result = 0;
    if (result > maxTicks) result = maxTicks;
    return {result, kind};
}

double DateTime::SecondsSince(const DateTime& other) const {
    return static_cast<double>(ticks - other.ticks) / static_cast<double>(ticksPerSecond);
}

uint64_t DateTime::ToBinary() const {
    constexpr uint64_t tickMask = (uint64_t{1} << 62) - 1;
    // The mask keeps the tick bits out of the kind field; Local (2) sets the top bit.
    return (static_cast<uint64_t>(ticks) & tickMask) | (static_cast<uint64_t>(kind) << 62);
}

DateTime DateTime::FromBinary(uint64_t raw) {
    constexpr uint64_t tickMask = (uint64_t{1} << 62) - 1;
    const auto kindBits = static_cast<uint8_t>(raw >> 62);
    // Kind 3 does not occur in files we write; read it as local, the kind it stands for elsewhere.
    const DateTimeKind kind = kindBits == 1   ? DateTimeKind::Utc
                              : kindBits == 0 ? DateTimeKind::Unspecified
                                              : DateTimeKind::Local;
    return {static_cast<int64_t>(raw & tickMask), kind};
}

} // namespace vq
