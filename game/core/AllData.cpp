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

/// The level arrays and the selected level of one game mode, inside a record (const or not):
/// what the level operations below read and change. Modes 0 (RAMP) and 1 (STUNT) have levels;
/// any other mode has none, and its view is empty.
template <class Record> struct ModeLevels {
    template <class T> using Member = std::conditional_t<std::is_const_v<Record>, const T, T>;
    Member<int>* selectedLevel = nullptr;
    Member<std::vector<bool>>* unlocked = nullptr;
    Member<std::vector<int>>* stars = nullptr;
    Member<std::vector<int>>* rewards = nullptr;
    Member<std::vector<float>>* times = nullptr;
    int lastLevelIndex = 0;
    explicit operator bool() const { return unlocked != nullptr; }
};

template <class Record> ModeLevels<Record> LevelsOfMode(Record& d, int mode) {
    switch (mode) {
    case 0:
        return {&d.lastSelectedLevel_Mode1, &d.unlockedLevels_Mode1, &d.levelsStars_Mode1,
                &d.rewards_Mode1,           &d.times_Mode1,          lastLevelIndex_Mode1};
    case 1:
        return {&d.lastSelectedLevel_Mode2, &d.unlockedLevels_Mode2, &d.levelsStars_Mode2,
                &d.rewards_Mode2,           &d.times_Mode2,          lastLevelIndex_Mode2};
    default: return {};
    }
}

/// The view of the mode the player last selected, chosen once per operation.
template <class Record> ModeLevels<Record> CurrentLevels(Record& d) { return LevelsOfMode(d, d.lastSelectedGameMode); }

int LastUnlocked(const std::vector<bool>& unlocked) {
    for (size_t i = 0; i < unlocked.size(); ++i)
        if (!unlocked[i]) return static_cast<int>(i) - 1;
    return static_cast<int>(unlocked.size()) - 1;
}

/// Whether `index` is an element of `values`; says so in the console when it is not.
template <class T> bool Inside(const std::vector<T>& values, int index) {
    if (index >= 0 && static_cast<size_t>(index) < values.size()) return true;
    Debug::LogError("level index " + std::to_string(index) + " is outside the record's arrays");
    return false;
}

template <class T> T At(const std::vector<T>& values, int index) {
    return Inside(values, index) ? T(values[static_cast<size_t>(index)]) : T{};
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
    const auto mode = CurrentLevels(*this);
    return mode ? *mode.selectedLevel : 0;
}

void AllData::Set_LastSelectedLevelOfCurrentGameMode(int _level) {
    if (const auto mode = CurrentLevels(*this)) *mode.selectedLevel = _level;
}

int AllData::Get_LengthOfLevelsOfCurrentGameMode() const {
    const auto mode = CurrentLevels(*this);
    return mode ? static_cast<int>(mode.unlocked->size()) : 0;
}

int AllData::Get_Last_UnlockedLevelOfGameMode(int _mode) const {
    if (const auto mode = LevelsOfMode(*this, _mode)) return LastUnlocked(*mode.unlocked);
    return static_cast<int>(unlockedLevels_Mode1.size()) - 1;
}

int AllData::Get_Last_UnlockedLevelofCurrentGameMode() const {
    return Get_Last_UnlockedLevelOfGameMode(lastSelectedGameMode);
}

void AllData::Unlock_NextLevelOfCurrentGameMode() {
    const auto mode = CurrentLevels(*this);
    if (!mode) return;
    const int next = LastUnlocked(*mode.unlocked) + 1;
    if (next < static_cast<int>(mode.unlocked->size())) (*mode.unlocked)[static_cast<size_t>(next)] = true;
}

void AllData::Change_LastSelectedLevelOfCurrentGameMode(int _val) {
    const auto mode = CurrentLevels(*this);
    if (!mode) return;
    if (*mode.selectedLevel + _val <= mode.lastLevelIndex) {
        *mode.selectedLevel += _val;
    } else if (lastSelectedGameMode == 0) {
        // Past the last RAMP level: STUNT from its first level.
        lastSelectedGameMode = 1;
        lastSelectedLevel_Mode2 = 0;
    } else {
        // Past the last STUNT level: back to RAMP, at the level it was left on.
        lastSelectedGameMode = 0;
    }
}

int AllData::Get_LastSelectedGameModeSceneIndex() const { return 2; }

bool AllData::Get_LevelUnlockStatusOfCurrentGameMode(int _mode, int _level) const {
    if (const auto mode = LevelsOfMode(*this, _mode)) return At(*mode.unlocked, _level);
    Debug::Log("index " + std::to_string(_level));
    return false;
}

int AllData::Get_LevelStarsOfCurrentGameMode(int _level) const {
    if (const auto mode = CurrentLevels(*this)) return At(*mode.stars, _level);
    Debug::Log("set mode first");
    return 0;
}

int AllData::Get_LevelRewardOfCurrentGameMode(int _level) const {
    if (const auto mode = CurrentLevels(*this)) return At(*mode.rewards, _level);
    Debug::Log("set mode first");
    return 0;
}

float AllData::Get_LevelTimeOfCurrentGameMode(int _level) const {
    if (const auto mode = CurrentLevels(*this)) return At(*mode.times, _level);
    Debug::Log("set mode first");
    return 0;
}

void AllData::Set_LevleTimeOfCurrentGameMode(int level, float time) {
    const auto mode = CurrentLevels(*this);
    if (!mode) {
        Debug::Log("set mode first");
        return;
    }
    if (Inside(*mode.times, level)) (*mode.times)[static_cast<size_t>(level)] = time;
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
