#pragma once
// The save record's members, listed once: each member's name and the member it is stored in, in
// the order of the members in the save file. The save codec writes and reads exactly these
// members; the record's content binding declares the ones content may set, under the same names.
// A member added to AllData is added here, and the save file and the content both know it.

#include "game/core/AllData.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vq {

/// A member of the save record, by its C++ type.
using AllDataMemberPtr = std::variant<bool AllData::*, int AllData::*, float AllData::*, DateTime AllData::*,
                                      std::optional<std::string> AllData::*, std::vector<bool> AllData::*,
                                      std::vector<int> AllData::*, std::vector<float> AllData::*>;

struct AllDataMember {
    std::string_view name; // in the save file and in content alike
    AllDataMemberPtr ptr;
    bool content = true; // false: only the save file holds it; the default record leaves it be
};

/// For the members content does not set: the two clocks and the daily prize.
inline constexpr bool saveOnly = false;

inline constexpr AllDataMember allDataMembers[] = {
    {"firstRun", &AllData::firstRun},
    {"goldCoins", &AllData::goldCoins},
    {"highScore", &AllData::highScore},
    {"starsMode1", &AllData::starsMode1},
    {"starsMode2", &AllData::starsMode2},
    {"gameMusic", &AllData::gameMusic},
    {"gameSound", &AllData::gameSound},
    {"soundVolume", &AllData::soundVolume},
    {"musicVolume", &AllData::musicVolume},
    {"playerName", &AllData::playerName},
    {"userID", &AllData::userID},
    {"fbLoggedIn", &AllData::fbLoggedIn},
    {"soundMuted", &AllData::soundMuted},
    {"tutorialShowed", &AllData::tutorialShowed},
    {"appRated", &AllData::appRated},
    {"userConsent", &AllData::userConsent},
    {"lastLevelStartAnimation", &AllData::lastLevelStartAnimation},
    {"lastSelectedGameMode", &AllData::lastSelectedGameMode},
    {"lastSelectedLevel_Mode1", &AllData::lastSelectedLevel_Mode1},
    {"lastSelectedLevel_Mode2", &AllData::lastSelectedLevel_Mode2},
    {"unlockedLevels_Mode1", &AllData::unlockedLevels_Mode1},
    {"levelsStars_Mode1", &AllData::levelsStars_Mode1},
    {"completedLevels_Mode1", &AllData::completedLevels_Mode1},
    {"rewards_Mode1", &AllData::rewards_Mode1},
    {"times_Mode1", &AllData::times_Mode1},
    {"totalStar", &AllData::totalStar},
    {"unlockedLevels_Mode2", &AllData::unlockedLevels_Mode2},
    {"levelsStars_Mode2", &AllData::levelsStars_Mode2},
    {"completedLevels_Mode2", &AllData::completedLevels_Mode2},
    {"rewards_Mode2", &AllData::rewards_Mode2},
    {"times_Mode2", &AllData::times_Mode2},
    {"mode2Unlocked", &AllData::mode2Unlocked},
    {"lastSelectedVehicle", &AllData::lastSelectedVehicle},
    {"unlockedVehicles", &AllData::unlockedVehicles},
    {"dailyRewardDay", &AllData::dailyRewardDay},
    {"nextDailyRewardTime", &AllData::nextDailyRewardTime, saveOnly},
    {"classicMode_unlockDateTime", &AllData::classicMode_unlockDateTime, saveOnly},
    {"dynamicDailyRewardItemNumber1", &AllData::dynamicDailyRewardItemNumber1, saveOnly},
    {"scheduledNotificationId", &AllData::scheduledNotificationId},
    {"engineTorque", &AllData::engineTorque},
    {"brakeTorque", &AllData::brakeTorque},
    {"maxspeed", &AllData::maxspeed},
    {"engineInertia", &AllData::engineInertia},
    {"steeringSensitivity", &AllData::steeringSensitivity},
    {"downForce", &AllData::downForce},
    {"sidewayFriction", &AllData::sidewayFriction},
    {"autoGetVal", &AllData::autoGetVal},
};

namespace detail {
constexpr bool ContentSetsNoDateTime() {
    for (const AllDataMember& m : allDataMembers)
        if (m.content && std::holds_alternative<DateTime AllData::*>(m.ptr)) return false;
    return true;
}
} // namespace detail
static_assert(detail::ContentSetsNoDateTime(), "content has no date-time values: mark a date-time member saveOnly");

} // namespace vq
