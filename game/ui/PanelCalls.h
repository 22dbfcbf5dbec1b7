#pragma once
// Small helpers shared by the game's panels: the services they reach through the registry, the
// click sound, and the two scene changes every end-of-level panel offers.

#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/core/AllData.h"
#include "game/core/DataBase.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/services/AdsManager.h"

#include <charconv>
#include <string>
#include <vector>

namespace vq::panel {

inline AllData* Data() {
    DataBase* db = ToolsManager::DB();
    return db ? &db->allData : nullptr;
}

inline AdsManager* Ads() { return AdsManager::Instance.Get(); }

/// Plays one sound-manager clip once on the effect channel.
inline void PlayOnce(ClipPtr SoundManager::*clip) {
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->PlaySound(sm->*clip);
}

inline void Click() { PlayOnce(&SoundManager::buttonPress); }

/// The player's coins and stars on a panel's two balance labels (either may be missing).
inline void ShowBalance(const Handle<Text>& coins, const Handle<Text>& stars) {
    const AllData* data = Data();
    if (!data) return;
    if (Text* t = coins.Get()) t->text = std::to_string(data->GoldCoins());
    if (Text* t = stars.Get()) t->text = std::to_string(data->totalStar);
}

inline void LoadScene(int index, bool showLoading, float delay) {
    if (GameManager* shell = ToolsManager::GameManager())
        shell->StartCoroutine(shell->CR_LoadScene(index, showLoading, delay));
}

/// The menu scene, behind the loading panel, at once.
inline void LoadMenu() { LoadScene(1, true, 0); }

/// The current mode's game scene again, behind the loading panel, after 1 s.
inline void ReloadGame() {
    const AllData* data = Data();
    LoadScene(data ? data->Get_LastSelectedGameModeSceneIndex() : 2, true, 1);
}

inline void AddActive(GameObject* panel) {
    if (GameManager* shell = ToolsManager::GameManager()) shell->Add_ActiveUI(panel);
}

inline void RemoveActive(GameObject* panel) {
    if (GameManager* shell = ToolsManager::GameManager()) shell->Remove_ActiveUI(panel);
}

inline void Message(const std::string& text, const std::string& heading, bool timer) {
    if (GameManager* shell = ToolsManager::GameManager()) shell->Instantiate_Message(text, heading, timer);
}

/// The whole number a label shows; 0 for a label that shows none.
inline int NumberIn(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    if (std::from_chars(begin, end, value).ec != std::errc{}) return 0;
    return value;
}

/// The stars of a mode's unlocked levels, counted afresh (as the level selection shows them).
inline int UnlockedStars(const std::vector<bool>& unlocked, const std::vector<int>& stars) {
    int64_t total = 0;
    for (size_t i = 0; i < unlocked.size() && i < stars.size(); ++i)
        if (unlocked[i]) total += stars[i];
    return ClampToInt(total);
}

} // namespace vq::panel
