#include "game/core/AllData.h"

#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "game/core/AllDataMembers.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"

#include <string>
#include <type_traits>
#include <variant>

namespace vq {

namespace {
// The last level indices of the two modes; fixed numbers, not the array lengths.
constexpr int lastLevelIndex_Mode1 = 19;
constexpr int lastLevelIndex_Mode2 = 9;

int LastUnlocked(const std::vector<bool>& unlocked) {
    for (size_t i = 0; i < unlocked.size(); ++i)
        if (!unlocked[i]) return static_cast<int>(i) - 1;
    return static_cast<int>(unlocked.size()) - 1;
}

template <class T> T At(const std::vector<T>& values, int index) {
    if (index < 0 || static_cast<size_t>(index) >= values.size()) {
        Debug::LogError("level index " + std::to_string(index) + " is outside the record's arrays");
        return T{};
    }
    return values[static_cast<size_t>(index)];
}
} // namespace

AllData::AllData() : classicMode_unlockDateTime(DateTime::Now().AddDays(2)) {}

AllData ZeroAllData() {
    AllData d;
    d.firstRun = false;
    d.gameMusic = false;
    d.gameSound = false;
    d.soundVolume = 0;
    d.musicVolume = 0;
    d.classicMode_unlockDateTime = {};
    d.dynamicDailyRewardItemNumber1 = 0;
    d.scheduledNotificationId = 0;
    d.engineTorque = 0;
    d.brakeTorque = 0;
    d.maxspeed = 0;
    d.engineInertia = 0;
    d.steeringSensitivity = 0;
    d.downForce = 0;
    d.sidewayFriction = 0;
    return d;
}

void AllData::GoldCoins(int value) {
    goldCoins = value;
    if (auto* shell = ToolsManager::GameManager()) shell->UpdateCoinsTxtHandling();
}

int AllData::Get_Last_SelectedLevelOfCurrentGameMode() const {
    switch (lastSelectedGameMode) {
    case 0: return lastSelectedLevel_Mode1;
    case 1: return lastSelectedLevel_Mode2;
    default: return 0;
    }
}

void AllData::Set_LastSelectedLevelOfCurrentGameMode(int _level) {
    if (lastSelectedGameMode == 0) lastSelectedLevel_Mode1 = _level;
    else if (lastSelectedGameMode == 1) lastSelectedLevel_Mode2 = _level;
}

int AllData::Get_LengthOfLevelsOfCurrentGameMode() const {
    switch (lastSelectedGameMode) {
    case 0: return static_cast<int>(unlockedLevels_Mode1.size());
    case 1: return static_cast<int>(unlockedLevels_Mode2.size());
    default: return 0;
    }
}

int AllData::Get_Last_UnlockedLevelOfGameMode(int _mode) const {
    if (_mode == 0) return LastUnlocked(unlockedLevels_Mode1);
    if (_mode == 1) return LastUnlocked(unlockedLevels_Mode2);
    return static_cast<int>(unlockedLevels_Mode1.size()) - 1;
}

int AllData::Get_Last_UnlockedLevelofCurrentGameMode() const {
    if (lastSelectedGameMode == 0 || lastSelectedGameMode == 1)
        return Get_Last_UnlockedLevelOfGameMode(lastSelectedGameMode);
    return static_cast<int>(unlockedLevels_Mode1.size()) - 1;
}

void AllData::Unlock_NextLevelOfCurrentGameMode() {
    if (lastSelectedGameMode != 0 && lastSelectedGameMode != 1) return;
    auto& unlocked = lastSelectedGameMode == 0 ? unlockedLevels_Mode1 : unlockedLevels_Mode2;
    const int next = Get_Last_UnlockedLevelOfGameMode(lastSelectedGameMode) + 1;
    if (next < static_cast<int>(unlocked.size())) unlocked[static_cast<size_t>(next)] = true;
}

void AllData::Change_LastSelectedLevelOfCurrentGameMode(int _val) {
    if (lastSelectedGameMode == 0) {
        if (lastSelectedLevel_Mode1 + _val > lastLevelIndex_Mode1) {
            lastSelectedGameMode = 1;
            lastSelectedLevel_Mode2 = 0;
        } else {
            lastSelectedLevel_Mode1 += _val;
        }
    } else if (lastSelectedGameMode == 1) {
        if (lastSelectedLevel_Mode2 + _val > lastLevelIndex_Mode2) lastSelectedGameMode = 0;
        else lastSelectedLevel_Mode2 += _val;
    }
}

int AllData::Get_LastSelectedGameModeSceneIndex() const { return 2; }

bool AllData::Get_LevelUnlockStatusOfCurrentGameMode(int _mode, int _level) const {
    if (_mode == 0) return At(unlockedLevels_Mode1, _level);
    if (_mode == 1) return At(unlockedLevels_Mode2, _level);
    Debug::Log("index " + std::to_string(_level));
    return false;
}

int AllData::Get_LevelStarsOfCurrentGameMode(int _level) const {
    if (lastSelectedGameMode == 0) return At(levelsStars_Mode1, _level);
    if (lastSelectedGameMode == 1) return At(levelsStars_Mode2, _level);
    Debug::Log("set mode first");
    return 0;
}

int AllData::Get_LevelRewardOfCurrentGameMode(int _level) const {
    if (lastSelectedGameMode == 0) return At(rewards_Mode1, _level);
    if (lastSelectedGameMode == 1) return At(rewards_Mode2, _level);
    Debug::Log("set mode first");
    return 0;
}

float AllData::Get_LevelTimeOfCurrentGameMode(int _level) const {
    if (lastSelectedGameMode == 0) return At(times_Mode1, _level);
    if (lastSelectedGameMode == 1) return At(times_Mode2, _level);
    Debug::Log("set mode first");
    return 0;
}

void AllData::Set_LevleTimeOfCurrentGameMode(int level, float time) {
    if (lastSelectedGameMode != 0 && lastSelectedGameMode != 1) {
        Debug::Log("set mode first");
        return;
    }
    auto& times = lastSelectedGameMode == 0 ? times_Mode1 : times_Mode2;
    if (level < 0 || static_cast<size_t>(level) >= times.size()) {
        Debug::LogError("level index " + std::to_string(level) + " is outside the record's arrays");
        return;
    }
    times[static_cast<size_t>(level)] = time;
}

int AllData::GetLockedItemIndex(int _val) const {
    if (_val <= 0) return -1;
    int seen = 0;
    for (size_t i = 0; i < unlockedVehicles.size(); ++i) {
        if (!unlockedVehicles[i] && ++seen == _val) return static_cast<int>(i);
    }
    return -1;
}

bool AllData::AreAllCarsUnlocked() const {
    for (bool owned : unlockedVehicles)
        if (!owned) return false;
    return true;
}

void AllData::Bind(Binder<AllData>& b) {
    // The saved members that content sets, under their save-file names and in that order. No
    // content member is a date-time (AllDataMembers.h checks it), so those are never bound.
    for (const AllDataMember& m : allDataMembers) {
        if (!m.content) continue;
        std::visit(
            [&](auto ptr) {
                if constexpr (!std::is_same_v<decltype(ptr), DateTime AllData::*>) b.Field(std::string(m.name), ptr);
            },
            m.ptr);
    }
}

} // namespace vq
