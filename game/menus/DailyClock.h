#pragma once
// The one 24-hour clock of the daily rewards. The mode selection's gift and the seven-day strip
// both ask it whether a reward is due and both restart it when they pay, so the two can never
// disagree: whichever is taken, neither pays again until a day later.
//
// The clock only ever moves forward by a claim. A device clock set back pays nothing extra (the
// next time stays where it was, however far ahead that now lies), and a clock at the very end
// of the calendar, where "a day later" cannot be reached, never pays again. All spans are taken
// in 64-bit ticks with the overflow checked.

#include "engine/platform/DateTime.h"
#include "game/core/AllData.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"

#include <cstdint>

namespace vq::daily {

/// Whether a reward whose next time is `next` may be taken at `now`. A next time at the
/// calendar's last tick is never reached.
inline bool Due(DateTime now, DateTime next) { return now.ticks >= next.ticks && next.ticks < DateTime::maxTicks; }

inline bool Due(const AllData& data, DateTime now) { return Due(now, data.nextDailyRewardTime); }

/// Whether the next reward is at most a day away from `now` (or already past): the moment right
/// after a claim leaves exactly one day.
inline bool WithinADay(DateTime now, DateTime next) {
    int64_t span = 0;
    if (__builtin_sub_overflow(next.ticks, now.ticks, &span)) return next.ticks < now.ticks;
    return span <= DateTime::ticksPerDay;
}

/// Starts the next day's wait at `now`: the reward after this one is due a day later (held at
/// the calendar's end).
inline void Restart(AllData& data, DateTime now) { data.nextDailyRewardTime = now.AddDays(1); }

/// Writes the save at once, so that a reward just paid and the clock that forbids the next one
/// reach the disk together: quitting right after a claim neither loses it nor allows another.
inline bool SaveClaim() {
    DataBase* db = ToolsManager::DB();
    return db && db->Save_Binary_Format();
}

} // namespace vq::daily
