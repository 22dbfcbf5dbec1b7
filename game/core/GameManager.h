#pragma once
// The app shell: decides the start-up path, loads scenes (with an optional loading panel and a
// save at the end of every load), creates every panel from its asset, keeps the list of open
// panels for the coin-label broadcast, and saves when the application loses focus or quits.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

class GameManager final : public Component {
public:
    int levelsPlayed = 0;
    std::shared_ptr<AsyncOperation> async;
    bool directShowVehicleSelectionOnMenu = false;
    std::vector<Handle<GameObject>> activeUiObjects;
    bool analyticsInitialized = false;
    std::string storeLinkPrefix = "https://store.velquor.game/app/details?id="; // content

    int LevelsPlayed() const { return levelsPlayed; }
    void LevelsPlayed(int value) { levelsPlayed = value; }
    bool DirectShowVehicleSelectionOnMenu() const { return directShowVehicleSelectionOnMenu; }
    void DirectShowVehicleSelectionOnMenu(bool value) { directShowVehicleSelectionOnMenu = value; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // Scene loading.
    Task CR_LoadScene(int _sceneIndex, bool _showLoading, float duration);
    void LoadLevel(int _index, bool _showLoading);
    void Load_MenuScene(bool _showLoading);
    void Load_GameScene(bool _showLoading, int _gameSceneIndex, float delay);

    // Open panels and coin labels.
    void Add_ActiveUI(GameObject* _obj);
    void Remove_ActiveUI(GameObject* _obj);
    /// Sends "UpdateTxts" to every open panel, in the order they opened.
    void UpdateCoinsTxtHandling();

    // Panel creation: each loads "UI/" + name and makes one copy at the origin.
    void InstantiateUI_Main();
    void InstantiateUI_HUD();
    GameObject* InstantiateUI_Loading();
    GameObject* InstantiateUI_FakeLoading();
    /// The self-timed loading screen with the promoted games, over the start-up wait.
    GameObject* InstantiateUI_LoadingScreen();
    /// Opens the pause panel unless one is open already.
    void InstantiateUI_Pause();
    bool PausePanelOpen() const;
    void InstantiateUI_Settings();
    void InstantiateUI_LanguagePanel();
    void InstantiateUI_ModeSelection();
    void InstantiateUI_RampMissionLevelSelection();
    void InstantiateUI_VehicleSelection();
    void InstantiateUI_Quit();
    void InstantiateUI_Shop();
    void InstantiateUI_RateUs();
    void InstantiateUI_LevelComplete();
    void InstantiateUI_LevelFail();
    void InstantiateUI_Revive();
    void InstantiateUI_OutOfTime();
    void InstantiateUI_Blink();
    void InstantiateUI_PrivacyPolicy();
    void Instantiate_DailyReward();
    void Instantiate_Sure();
    void Instantiate_Message(const std::string& _str, const std::string& _heading, bool _timer);
    void Instantiate_SufficientMessage(const std::string& _str, const std::string& _heading);
    void Instantiate_ModeLockedMessage(const std::string& _str, const std::string& _heading);
    void Instantiate_UnlockCarMsg(int _val);
    void Instantiate_CoinEffect();
    void Instantiate_LowCoinUnlockCar(int _val);

    // Other operations.
    std::string Get_RateUsLink() const;
    std::string Get_CurGameModeName() const;
    bool IsNetworkAvailable() const;
    // The shell's own logging writes nothing; components write to the console themselves.
    void Log(const std::string&) {}
    void Log(const std::string&, const std::string&) {}
    void Permanent_Log(const std::string&) {}
    void Log_ImplementationError(const std::string&) {}
    void Log_Analytic(const std::string&) {}

    static void Bind(Binder<GameManager>& b);

private:
    Handle<GameObject> pausePanel; // the pause panel open now, so that no route opens a second one
    /// Creates one copy of panel `name` from "UI/"; nullptr when the asset is missing or broken.
    GameObject* CreatePanel(std::string_view name);
    /// Hands the two texts of a message box to its panel.
    void FillMessage(GameObject* panel, const std::string& _str, const std::string& _heading);
    Task delay();
    Task delay_Second();
};

} // namespace vq
