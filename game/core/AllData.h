#pragma once
// The save record: every piece of persistent player state, plus the per-level content
// values that ship inside it. One live instance is owned by the save store (DataBase);
// everyone else reaches it through ToolsManager::db and changes it in place.
//
// The members are declared in their save-file order; AllDataMembers.h lists them for the save
// codec and the content binding.

#include "engine/platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

template <class T> class Binder;

// A get/set pair named like the member's property; arrays are handed out by reference.
#define VQ_PROPERTY(Type, Name, member)                                                                                \
    Type Name() const { return member; }                                                                               \
    void Name(Type value) { member = std::move(value); }
#define VQ_ARRAY_PROPERTY(Type, Name, member)                                                                          \
    std::vector<Type>& Name() { return member; }                                                                       \
    const std::vector<Type>& Name() const { return member; }                                                           \
    void Name(std::vector<Type> value) { member = std::move(value); }

class AllData {
public:
    AllData();

    bool firstRun = true;
    int goldCoins = 0;
    int highScore = 0;
    int starsMode1 = 0;
    int starsMode2 = 0;
    bool gameMusic = true;
    bool gameSound = true;
    float soundVolume = 1.0f;
    float musicVolume = 0.4f;
    std::optional<std::string> playerName;
    std::optional<std::string> userID;
    bool fbLoggedIn = false;
    bool soundMuted = false;
    bool tutorialShowed = false;
    bool appRated = false;
    bool userConsent = false;
    int lastLevelStartAnimation = 0;
    int lastSelectedGameMode = 0;
    int lastSelectedLevel_Mode1 = 0;
    int lastSelectedLevel_Mode2 = 0;
    std::vector<bool> unlockedLevels_Mode1;
    std::vector<int> levelsStars_Mode1;
    std::vector<bool> completedLevels_Mode1;
    std::vector<int> rewards_Mode1;
    std::vector<float> times_Mode1;
    int totalStar = 0;
    std::vector<bool> unlockedLevels_Mode2;
    std::vector<int> levelsStars_Mode2;
    std::vector<bool> completedLevels_Mode2;
    std::vector<int> rewards_Mode2;
    std::vector<float> times_Mode2;
    bool mode2Unlocked = false;
    int lastSelectedVehicle = 0;
    std::vector<bool> unlockedVehicles;
    int dailyRewardDay = 0;
    DateTime nextDailyRewardTime{};
    DateTime classicMode_unlockDateTime{};
    int dynamicDailyRewardItemNumber1 = -1;
    int scheduledNotificationId = -1;
    float engineTorque = 380.0f;
    float brakeTorque = 75000.0f;
    float maxspeed = 240.0f;
    float engineInertia = 1.5f;
    float steeringSensitivity = 12.0f;
    float downForce = 30.0f;
    float sidewayFriction = 2.0f;
    bool autoGetVal = false;

    // Properties.
    VQ_PROPERTY(bool, FirstRun, firstRun)
    int GoldCoins() const { return goldCoins; }
    /// Stores the balance, then has the shell refresh the coin labels of every open panel.
    void GoldCoins(int value);
    VQ_PROPERTY(int, HighScore, highScore)
    VQ_PROPERTY(bool, GameMusic, gameMusic)
    VQ_PROPERTY(bool, GameSound, gameSound)
    VQ_PROPERTY(float, SoundVolume, soundVolume)
    VQ_PROPERTY(float, MusicVolume, musicVolume)
    VQ_PROPERTY(std::optional<std::string>, PlayerName, playerName)
    VQ_PROPERTY(std::optional<std::string>, UserID, userID)
    VQ_PROPERTY(bool, FbLoggedIn, fbLoggedIn)
    VQ_PROPERTY(bool, SoundMute, soundMuted)
    VQ_PROPERTY(bool, TutorialShowed, tutorialShowed)
    VQ_PROPERTY(bool, AppRated, appRated)
    VQ_PROPERTY(bool, UserConsent, userConsent)
    VQ_PROPERTY(int, LastLevelStartAnimation, lastLevelStartAnimation)
    VQ_PROPERTY(int, LastSelectedGameMode, lastSelectedGameMode)
    VQ_PROPERTY(int, LastSelectedLevel_Mode1, lastSelectedLevel_Mode1)
    VQ_PROPERTY(int, LastSelectedLevel_Mode2, lastSelectedLevel_Mode2)
    VQ_ARRAY_PROPERTY(bool, LevelsUnlocked_Mode1, unlockedLevels_Mode1)
    VQ_ARRAY_PROPERTY(int, LevelsStars_Mode1, levelsStars_Mode1)
    VQ_ARRAY_PROPERTY(bool, LevelsCompleted_Mode1, completedLevels_Mode1)
    VQ_ARRAY_PROPERTY(int, Rewards_Mode1, rewards_Mode1)
    VQ_ARRAY_PROPERTY(float, Times_Mode1, times_Mode1)
    VQ_PROPERTY(int, TotalStar, totalStar)
    VQ_ARRAY_PROPERTY(bool, LevelsUnlocked_Mode2, unlockedLevels_Mode2)
    VQ_ARRAY_PROPERTY(int, LevelsStars_Mode2, levelsStars_Mode2)
    VQ_ARRAY_PROPERTY(bool, LevelsCompleted_Mode2, completedLevels_Mode2)
    VQ_ARRAY_PROPERTY(int, Rewards_Mode2, rewards_Mode2)
    VQ_ARRAY_PROPERTY(float, Times_Mode2, times_Mode2)
    VQ_PROPERTY(bool, Mode2Unlocked, mode2Unlocked)
    VQ_PROPERTY(int, LastSelectedVehicle, lastSelectedVehicle)
    VQ_ARRAY_PROPERTY(bool, VehiclesUnlocked, unlockedVehicles)
    VQ_PROPERTY(int, DailyRewardDay, dailyRewardDay)
    VQ_PROPERTY(DateTime, NextDailyRewardTime, nextDailyRewardTime)
    VQ_PROPERTY(DateTime, ClassicMode_UnlockDateTime, classicMode_unlockDateTime)
    VQ_PROPERTY(int, DynamicDailyRewardItemNumber1, dynamicDailyRewardItemNumber1)
    VQ_PROPERTY(int, ScheduledNotificationId, scheduledNotificationId)
    VQ_PROPERTY(float, EngineTorque, engineTorque)
    VQ_PROPERTY(float, BrakeTorque, brakeTorque)
    VQ_PROPERTY(float, Maxspeed, maxspeed)
    VQ_PROPERTY(float, EngineInertia, engineInertia)
    VQ_PROPERTY(float, SteeringSensitivity, steeringSensitivity)
    VQ_PROPERTY(float, DownForce, downForce)
    VQ_PROPERTY(float, SidewayFriction, sidewayFriction)
    VQ_PROPERTY(bool, AutoGetVal, autoGetVal)

    // Level operations; each dispatches on lastSelectedGameMode (0 = RAMP, 1 = STUNT, 2 = no levels).
    int Get_Last_SelectedLevelOfCurrentGameMode() const;
    void Set_LastSelectedLevelOfCurrentGameMode(int _level);
    int Get_LengthOfLevelsOfCurrentGameMode() const;
    int Get_Last_UnlockedLevelOfGameMode(int _mode) const;
    int Get_Last_UnlockedLevelofCurrentGameMode() const;
    void Unlock_NextLevelOfCurrentGameMode();
    void Change_LastSelectedLevelOfCurrentGameMode(int _val);
    int Get_LastSelectedGameModeSceneIndex() const;
    bool Get_LevelUnlockStatusOfCurrentGameMode(int _mode, int _level) const;
    int Get_LevelStarsOfCurrentGameMode(int _level) const;
    int Get_LevelRewardOfCurrentGameMode(int _level) const;
    float Get_LevelTimeOfCurrentGameMode(int _level) const;
    void Set_LevleTimeOfCurrentGameMode(int level, float time);

    // Vehicle operations.
    int GetLockedItemIndex(int _val) const;
    bool AreAllCarsUnlocked() const;

    /// Content fields of the default record: the members of AllDataMembers.h that content sets.
    static void Bind(Binder<AllData>& b);

    friend bool operator==(const AllData&, const AllData&) = default;
};

#undef VQ_PROPERTY
#undef VQ_ARRAY_PROPERTY

/// A record with every member at its zero value, the starting point of a loaded file.
AllData ZeroAllData();

} // namespace vq
