/*
 * Gathers the names and numbers that several classes must agree on, as compile-time members of a
 * struct that needs no instance. GameManager joins the UI folder with a panel name to find an
 * asset, while DataBase takes its file name and the scene that keeps a trial going from here. Many
 * of the strings match things outside the code, so a misspelt one still builds and shows up only
 * when the lookup fails at run time.
 */
#pragma once
// Values shared by several parts of the game, fixed at build time.

#include <array>
#include <string_view>

namespace vq {

struct Constants {
    // Folder values end in a slash because users append the name directly: "UI/" and "Main" give
    // "UI/Main".
    static constexpr std::string_view folderPath_UI = "UI/";
    static constexpr std::string_view folderPath_Scriptables = "Scriptable/";
    static constexpr std::string_view folderPath_Prefabs = "Prefabs/";
    static constexpr std::string_view folderPath_Scriptables_Levels_Mode1 = "Levels/Mode_1/";
    static constexpr std::string_view folderPath_Prefabs_Levels_Mode1 = "Levels/Mode_1/";
    static constexpr std::string_view folderPath_Scriptables_Levels_Mode2 = "Levels/Mode_2/";
    static constexpr std::string_view folderPath_Prefabs_Levels_Mode2 = "Levels/Mode_2/";
    static constexpr std::string_view folderPath_Scriptables_VehicleSelection_Vehicles = "Vehicles/";
    static constexpr std::string_view folderPath_Prefabs_PlayerVehicles = "Vehicles/";
    static constexpr std::string_view folderPath_Prefabs_VehicleSelection_Vehicles = "Vehicles/";

    static constexpr std::string_view gameModeName_Mode1 = "RAMP";
    static constexpr std::string_view gameModeName_Mode2 = "STUNT";
    // Joined to the persistent data folder as it stands, without an extension. After a change here
    // DataBase would look for a file that does not exist and start from the default record,
    // leaving players' saves behind.
    static constexpr std::string_view prefsFileName = "data";
    // Created through the same call as the panels, so this asset too is looked up under "UI/".
    static constexpr std::string_view uiCoinEffect = "CoinsEffect";

    static constexpr std::string_view uiName_Main = "Main";
    static constexpr std::string_view uiName_HUD = "HUD";
    static constexpr std::string_view uiName_Loading = "Loading";
    static constexpr std::string_view uiName_FakeLoading = "FakeLoading";
    static constexpr std::string_view uiName_LoadingScreen = "LoadingScreen";
    static constexpr std::string_view uiName_Pause = "Pause";
    static constexpr std::string_view uiName_Settings = "Settings";
    static constexpr std::string_view uiName_LanguagePanel = "LanguagePanel";
    static constexpr std::string_view uiName_ModeSelection = "ModeSelection";
    static constexpr std::string_view uiName_RampMissionLevelSelection = "RampMissionLevelSelection";
    static constexpr std::string_view uiName_VehicleSelection = "VehicleSelection";
    static constexpr std::string_view uiName_Quit = "Quit";
    static constexpr std::string_view uiName_Store = "Store";
    static constexpr std::string_view uiName_RateUs = "RateUs";
    static constexpr std::string_view uiName_LevelDetail = "LevelDetail";
    static constexpr std::string_view uiName_LevelComplete = "LevelComplete";
    static constexpr std::string_view uiName_LevelFail = "LevelFail";
    static constexpr std::string_view uiName_Revive = "Revive";
    static constexpr std::string_view uiName_OutOfTime = "OutOfTime";
    static constexpr std::string_view uiName_Blink = "Blink";
    static constexpr std::string_view uiName_PrivacyPolicy = "PrivacyPolicy";
    static constexpr std::string_view uiName_DailyReward = "DailyReward";
    static constexpr std::string_view uiName_Sure = "Sure";
    static constexpr std::string_view uiName_Message = "Message";
    // The asset is named so; it must be matched as written.
    static constexpr std::string_view uiName_SufficientMessage = "SufficeintMessage";
    static constexpr std::string_view uiName_ModeLockedMessage = "ModeLockedMessage";
    static constexpr std::string_view uiName_UnlockCarMsg = "UnlockCarMsg";
    static constexpr std::string_view uiName_LowCoinVehicleBuy = "LowCoinVehicleBuy";

    // Loading this scene ends a trial, since DataBase keeps one going only in scene 0 and the game
    // scene.
    static constexpr int sceneIndex_Menu = 1;
    static constexpr int sceneIndex_GameMode1 = 2;
    // Both modes share scene 2. DataBase compares the active scene with sceneIndex_GameMode1
    // alone, so giving this mode its own scene would end a trial as soon as that scene is active.
    static constexpr int sceneIndex_GameMode2 = 2;
    // Mode indices are what the save record's lastSelectedGameMode is compared with, and are
    // separate from the scene indices above.
    static constexpr int gameModeIndex_Mode1 = 0;
    static constexpr int gameModeIndex_Mode2 = 1;
    static constexpr int gameModeIndex_Mode3 = 2;

    static constexpr int reviveCoinsCost = 0;
    static constexpr int outOfTime_CoinsTimeCost = 100;
    static constexpr int outOfTime_CoinsTimeReward = 30;
    static constexpr int rewardedVideo_StoreCoinReward = 100;
    static constexpr int mode2UnlockAfterLevels = 7;

    /// Coins of the seven days of the daily-reward cycle; its length is the cycle length.
    static constexpr std::array<int, 7> dailyReward = {50, 75, 100, 150, 200, 300, 500};
};

} // namespace vq
