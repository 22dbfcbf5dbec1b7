#pragma once
// Calendar date-times as the save file stores them: a count of 100-ns ticks since
// 0001-01-01 00:00 plus a kind (unspecified, UTC or local).

#include <cstdint>

namespace vq {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t ticksPerSecond = 10'000'000;
    static constexpr int64_t ticksPerDay = ticksPerSecond * 86'400;
    /// Ticks between 0001-01-01 and the Unix epoch 1970-01-01.
    static constexpr int64_t unixEpochTicks = 621'355'968'000'000'000;
    /// Largest tick count the 62-bit field of the save format holds (9999-12-31 23:59:59.9999999).
    static constexpr int64_t maxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    /// The device's local date-time now (kind Local); tests may replace the clock.
    static DateTime Now();
    /// A local date-time given as seconds since the Unix epoch plus the zone offset in seconds.
    static DateTime FromUnixLocal(int64_t unixSeconds, int64_t utcOffsetSeconds, int64_t extraTicks = 0);

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    /// Seconds from `other` to this date-time (positive when this one is later).
    double SecondsSince(const DateTime& other) const;

    /// The 64-bit form of the save format: ticks in the low 62 bits, kind in the top 2.
    uint64_t ToBinary() const;
    static DateTime FromBinary(uint64_t raw);

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend bool operator<(const DateTime& a, const DateTime& b) { return a.ticks < b.ticks; }
};

/// Replaces the clock behind DateTime::Now (nullptr restores the system clock); for tests.
void SetDateTimeClock(DateTime (*clock)());

} // namespace vq
