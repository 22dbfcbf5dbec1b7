/*
 * Steers the game between scenes and puts its panels on screen. At launch a first run is led to
 * the privacy policy, and other launches go on to the menu after a wait. Scene loads all pass
 * through one coroutine, which can show a loading panel, waits for the load and then saves. Panels
 * are created by name through one helper that may return null, and some are then filled by message
 * or by setting a field on their components. Panels that list themselves as active are told when
 * the coin texts need refreshing. The record is also saved when the app loses focus or quits.
 */
#include "game/core/GameManager.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "game/core/AllData.h"
#include "game/core/Constants.h"
#include "game/core/DataBase.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"

#include <algorithm>

namespace vq {

void GameManager::Awake() { Application::SetSleepTimeout(SleepTimeout::NeverSleep); }

// Reads firstRun from the live record, so DataBase must have loaded the save before this runs.
// Without a DataBase the launch takes the returning player's path.
void GameManager::Start() {
    // A panel listed before this point is dropped and gets no coin updates until it is added
    // again.
    activeUiObjects.clear();
    DataBase* db = ToolsManager::DB();
    if (db && db->allData.firstRun) {
        // This branch loads no scene itself; it ends with the privacy policy on screen.
        StartCoroutine(delay());
    } else {
        // A returning player waits here for the menu anyway: the loading screen fills the wait
        // with the house's other games and stays up while the menu loads behind it.
        InstantiateUI_LoadingScreen();
        StartCoroutine(delay_Second());
    }
}

Task GameManager::delay() {
    co_await WaitSeconds(3);
    InstantiateUI_PrivacyPolicy();
}

Task GameManager::delay_Second() {
    co_await WaitSeconds(3);
    co_await WaitSeconds(1);
    // The menu load starts after 3 + 1 = 4 seconds. No loading panel is asked for because Start
    // has already put the loading screen up, and the duration of 0 plays no part then.
    StartCoroutine(CR_LoadScene(Constants::sceneIndex_Menu, false, 0));
}

void GameManager::LateUpdate() {
    // Lets go of a finished load. CR_LoadScene waits on its own copy of the operation, so clearing
    // the member here does not disturb it.
    if (async && async->progress >= 1.0f) async.reset();
}

void GameManager::OnApplicationFocus(bool focused) {
    // Saves on losing focus, not on regaining it: a mobile system may end an app in the background
    // without a quit call.
    if (focused) return;
    if (DataBase* db = ToolsManager::DB()) db->Save_Binary_Format();
}

void GameManager::OnApplicationQuit() {
    if (DataBase* db = ToolsManager::DB()) db->Save_Binary_Format();
}

// The duration counts only together with _showLoading; without the panel the load starts at once.
Task GameManager::CR_LoadScene(int _sceneIndex, bool _showLoading, float duration) {
    Handle<GameObject> loading;
    if (_showLoading) {
        loading = InstantiateUI_Loading();
        // The wait comes before the load begins, so the panel stays up for the duration plus
        // however long the load takes.
        co_await WaitSeconds(duration);
    }
    auto operation = world().LoadSceneAsync(_sceneIndex);
    async = operation;
    auto loaded = WaitUntil([operation] { return operation->isDone; });
    co_await loaded;
    // The panel may have gone with the old scene during the wait, which is why it is held by
    // handle and looked up again here.
    if (GameObject* panel = loading.Get()) world().Destroy(panel);
    // Saving after the switch lets DataBase see the new scene first: on arriving at the menu a
    // trial ends, its earlier progress is put back, and that is what gets written.
    if (DataBase* db = ToolsManager::DB()) db->Save_Binary_Format();
}

// The index is that of a scene, not of a level within a mode.
void GameManager::LoadLevel(int _index, bool _showLoading) { StartCoroutine(CR_LoadScene(_index, _showLoading, 0)); }

void GameManager::Load_MenuScene(bool _showLoading) {
    StartCoroutine(CR_LoadScene(Constants::sceneIndex_Menu, _showLoading, 0));
}

// The delay is passed on as the loading panel's duration, so Load_GameScene(false, 2, 5) does not
// wait five seconds.
void GameManager::Load_GameScene(bool _showLoading, int _gameSceneIndex, float delay) {
    StartCoroutine(CR_LoadScene(_gameSceneIndex, _showLoading, delay));
}

void GameManager::Add_ActiveUI(GameObject* _obj) {
    // Once per panel, however many of its components list it (the main menu has two).
    if (!_obj || std::any_of(activeUiObjects.begin(), activeUiObjects.end(),
                             [_obj](const Handle<GameObject>& h) { return h.Get() == _obj; }))
        return;
    activeUiObjects.emplace_back(_obj);
}

void GameManager::Remove_ActiveUI(GameObject* _obj) {
    // Add_ActiveUI keeps one entry per panel, so removing the first match is enough. A panel that
    // is not listed changes nothing.
    auto it = std::find_if(activeUiObjects.begin(), activeUiObjects.end(),
                           [_obj](const Handle<GameObject>& h) { return h.Get() == _obj; });
    if (it != activeUiObjects.end()) activeUiObjects.erase(it);
}

void GameManager::UpdateCoinsTxtHandling() {
    if (activeUiObjects.empty()) return;
    // Handlers may open or close panels: send to the panels open now, in list order.
    const std::vector<Handle<GameObject>> panels = activeUiObjects;
    // Each handle is resolved just before its turn, since an earlier handler may have destroyed a
    // later panel. Panels opened during the pass are not in the copy and get no message from it.
    for (const auto& h : panels)
        if (GameObject* panel = h.Get()) panel->SendMessage("UpdateTxts");
}

// Returns null when there is no catalogue, without a log, or when the asset cannot be created,
// with one. Callers that use the panel must check for it.
GameObject* GameManager::CreatePanel(std::string_view name) {
    AssetCatalogue* assets = world().assets();
    if (!assets) return nullptr;
    const std::string path = std::string(Constants::folderPath_UI) + std::string(name);
    GameObject* panel = assets->Instantiate(path, world());
    if (!panel) Debug::LogError("panel \"" + path + "\" could not be created");
    return panel;
}

void GameManager::FillMessage(GameObject* panel, const std::string& _str, const std::string& _heading) {
    if (!panel) return;
    // The text goes first and the heading second, and a receiver has to read them in that order. A
    // result of 0 is taken to mean that no component handled the message.
    if (panel->SendMessage("UpdateTxt", Value::Array({Value::String(_str), Value::String(_heading)})) == 0)
        Debug::LogError("panel \"" + panel->name + "\" has no message box to show \"" + _str + "\"");
}

void GameManager::InstantiateUI_Main() { CreatePanel(Constants::uiName_Main); }
void GameManager::InstantiateUI_HUD() { CreatePanel(Constants::uiName_HUD); }
GameObject* GameManager::InstantiateUI_Loading() { return CreatePanel(Constants::uiName_Loading); }
GameObject* GameManager::InstantiateUI_FakeLoading() { return CreatePanel(Constants::uiName_FakeLoading); }
GameObject* GameManager::InstantiateUI_LoadingScreen() { return CreatePanel(Constants::uiName_LoadingScreen); }
void GameManager::InstantiateUI_Pause() {
    // A second pause request while the panel is open is ignored, so panels do not stack.
    if (PausePanelOpen()) return;
    pausePanel = CreatePanel(Constants::uiName_Pause);
}
bool GameManager::PausePanelOpen() const {
    const GameObject* open = pausePanel.Get();
    // A handle may still resolve to a panel already marked destroyed; that counts as closed, so
    // the game can be paused again.
    return open && !open->IsDestroyed();
}
void GameManager::InstantiateUI_Settings() { CreatePanel(Constants::uiName_Settings); }
void GameManager::InstantiateUI_LanguagePanel() { CreatePanel(Constants::uiName_LanguagePanel); }
void GameManager::InstantiateUI_ModeSelection() { CreatePanel(Constants::uiName_ModeSelection); }
void GameManager::InstantiateUI_RampMissionLevelSelection() {
    CreatePanel(Constants::uiName_RampMissionLevelSelection);
}
void GameManager::InstantiateUI_VehicleSelection() { CreatePanel(Constants::uiName_VehicleSelection); }
void GameManager::InstantiateUI_Quit() { CreatePanel(Constants::uiName_Quit); }
void GameManager::InstantiateUI_Shop() { CreatePanel(Constants::uiName_Store); }
void GameManager::InstantiateUI_RateUs() { CreatePanel(Constants::uiName_RateUs); }
void GameManager::InstantiateUI_LevelComplete() { CreatePanel(Constants::uiName_LevelComplete); }
void GameManager::InstantiateUI_LevelFail() { CreatePanel(Constants::uiName_LevelFail); }
void GameManager::InstantiateUI_Revive() { CreatePanel(Constants::uiName_Revive); }
void GameManager::InstantiateUI_OutOfTime() { CreatePanel(Constants::uiName_OutOfTime); }
void GameManager::InstantiateUI_Blink() { CreatePanel(Constants::uiName_Blink); }
void GameManager::InstantiateUI_PrivacyPolicy() { CreatePanel(Constants::uiName_PrivacyPolicy); }
void GameManager::Instantiate_DailyReward() { CreatePanel(Constants::uiName_DailyReward); }
void GameManager::Instantiate_Sure() { CreatePanel(Constants::uiName_Sure); }

void GameManager::Instantiate_Message(const std::string& _str, const std::string& _heading, bool _timer) {
    GameObject* panel = CreatePanel(Constants::uiName_Message);
    if (!panel) return;
    bool set = false;
    // The call stands to the left of || so that it runs for every component; with set first, the
    // loop would stop writing the flag after the first success.
    for (const auto& c : panel->Components()) set = ClassDB::SetField(*c, "timer", Value::Bool(_timer)) || set;
    if (!set) Debug::LogError("panel \"" + panel->name + "\" has no timer flag");
    // Sent after the flag is set, so a handler of the message already finds the right timer value.
    FillMessage(panel, _str, _heading);
}

void GameManager::Instantiate_SufficientMessage(const std::string& _str, const std::string& _heading) {
    FillMessage(CreatePanel(Constants::uiName_SufficientMessage), _str, _heading);
}

void GameManager::Instantiate_ModeLockedMessage(const std::string& _str, const std::string& _heading) {
    FillMessage(CreatePanel(Constants::uiName_ModeLockedMessage), _str, _heading);
}

void GameManager::Instantiate_UnlockCarMsg(int _val) {
    if (GameObject* panel = CreatePanel(Constants::uiName_UnlockCarMsg))
        if (panel->SendMessage("EnableProduct", Value::Int(_val)) == 0)
            Debug::LogError("panel \"" + panel->name + "\" cannot show vehicle " + std::to_string(_val));
}

void GameManager::Instantiate_CoinEffect() {
    // Without the effect on screen the sound is not played either.
    if (!CreatePanel(Constants::uiCoinEffect)) return;
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->PlaySound(sm->coinEffect);
}

void GameManager::Instantiate_LowCoinUnlockCar(int _val) {
    GameObject* panel = CreatePanel(Constants::uiName_LowCoinVehicleBuy);
    if (!panel) return;
    bool set = false;
    // Tries each component, as for the message timer, and the error appears only if none has the
    // field.
    for (const auto& c : panel->Components()) set = ClassDB::SetField(*c, "curVehicle", Value::Int(_val)) || set;
    if (!set) Debug::LogError("panel \"" + panel->name + "\" has no vehicle to set");
}

// The identifier is appended with nothing in between, so the configured prefix must end exactly
// where the identifier begins.
std::string GameManager::Get_RateUsLink() const { return storeLinkPrefix + std::string(Application::identifier()); }

std::string GameManager::Get_CurGameModeName() const {
    const DataBase* db = ToolsManager::DB();
    // Only index 0 with a DataBase present gives "RAMP"; index 1, index 2 or a missing DataBase
    // all give "STUNT".
    const bool ramp = db && db->allData.lastSelectedGameMode == Constants::gameModeIndex_Mode1;
    return std::string(ramp ? Constants::gameModeName_Mode1 : Constants::gameModeName_Mode2);
}

bool GameManager::IsNetworkAvailable() const {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

// The strings are the names these members are reached by from outside C++, so renaming a method is
// harmless only while its string stays the same.
void GameManager::Bind(Binder<GameManager>& b) {
    b.Field("storeLinkPrefix", &GameManager::storeLinkPrefix);
    b.Op("LoadLevel", &GameManager::LoadLevel);
    b.Op("Load_MenuScene", &GameManager::Load_MenuScene);
    b.Op("InstantiateUI_Shop", &GameManager::InstantiateUI_Shop);
    b.Op("InstantiateUI_Settings", &GameManager::InstantiateUI_Settings);
    b.Op("InstantiateUI_PrivacyPolicy", &GameManager::InstantiateUI_PrivacyPolicy);
    b.Op("UpdateCoinsTxtHandling", &GameManager::UpdateCoinsTxtHandling);
}

} // namespace vq
