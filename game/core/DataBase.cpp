#include "game/core/DataBase.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/World.h"
#include "game/core/Constants.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveFiles.h"

#include <algorithm>

namespace vq {

AllData DataBase::MakeDefaultRecord(const AllData* configured) {
    AllData fresh;
    if (!configured) return fresh;
    AllData result = *configured;
    // These three always keep the values the constructor gives now.
    result.nextDailyRewardTime = fresh.nextDailyRewardTime;
    result.classicMode_unlockDateTime = fresh.classicMode_unlockDateTime;
    result.dynamicDailyRewardItemNumber1 = fresh.dynamicDailyRewardItemNumber1;
    return result;
}

void DataBase::Awake() {
    const AllData* configured = nullptr;
    if (AssetCatalogue* assets = world().assets(); assets && !defaultData.empty()) {
        configured = assets->LoadRecord<AllData>(defaultData.path);
        if (!configured)
            Debug::LogError("the default save record \"" + defaultData.path +
                            "\" did not load; starting from an empty record");
    }
    allData = MakeDefaultRecord(configured);
    Load_Binary_Format();
}

namespace {
// What a player earns or chooses by playing; a trial does not keep it.
void CopyProgress(const AllData& from, AllData& to) {
    to.goldCoins = from.goldCoins;
    to.totalStar = from.totalStar;
    to.lastSelectedGameMode = from.lastSelectedGameMode;
    to.lastSelectedLevel_Mode1 = from.lastSelectedLevel_Mode1;
    to.lastSelectedLevel_Mode2 = from.lastSelectedLevel_Mode2;
    to.unlockedLevels_Mode1 = from.unlockedLevels_Mode1;
    to.completedLevels_Mode1 = from.completedLevels_Mode1;
    to.times_Mode1 = from.times_Mode1;
    to.unlockedLevels_Mode2 = from.unlockedLevels_Mode2;
    to.completedLevels_Mode2 = from.completedLevels_Mode2;
    to.times_Mode2 = from.times_Mode2;
    to.mode2Unlocked = from.mode2Unlocked;
    to.lastSelectedVehicle = from.lastSelectedVehicle;
    to.unlockedVehicles = from.unlockedVehicles;
}
} // namespace

void DataBase::BeginTrial() {
    if (!trialStart) trialStart = allData;
}

void DataBase::FollowTrial() {
    if (!trialStart) return;
    // The start-up scene is where a trial begins (it is never loaded again); the game scene is
    // where it is played, again after Next or Restart.
    const int scene = world().activeSceneIndex();
    if (scene == 0 || scene == Constants::sceneIndex_GameMode1) return;
    AllData before = std::move(*trialStart);
    trialStart.reset();
    const int coins = before.goldCoins;
    CopyProgress(before, allData);
    allData.GoldCoins(coins); // the labels on screen show the balance that counts
}

void DataBase::Update() {
    FollowTrial();
    // The debug keys are a developer's tools: a player's F4 must not unlock levels.
    if (!Application::developerMode()) return;
    if (Input::GetKeyDown(KeyCode::F1)) world().time.timeScale = 4;
    if (Input::GetKeyDown(KeyCode::F2)) world().time.timeScale = 1;
    if (Input::GetKeyDown(KeyCode::F3)) {
        if (AssetCatalogue* assets = world().assets()) assets->Instantiate("Prefabs/Vehicles/01- Sedan", world());
    }
    if (Input::GetKeyDown(KeyCode::F4)) {
        Debug::LogError("A");
        allData.Unlock_NextLevelOfCurrentGameMode();
    }
    if (Input::GetKeyDown(KeyCode::F5)) Debug::LogError("Rewarding");
}

std::string DataBase::GetFilePath() const {
    return PersistentDataPath().string() + "/" + std::string(Constants::prefsFileName);
}

void DataBase::Load_Binary_Format() {
    const std::string path = GetFilePath();
    const SaveFiles files(path);
    if (const int removed = files.RemoveStaleTemporaries())
        Debug::Log("removed " + std::to_string(removed) + " temporary file(s) left by an interrupted save");
    guardingUnreadable = false;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) {
        lastGoodSave.reset();
        Save_Binary_Format();
        return;
    }
    std::string error;
    if (auto loaded = files.Read(path, error)) {
        Adopt(std::move(loaded->bytes), std::move(loaded->record));
        return;
    }
    Debug::LogWarning("save file " + path + " cannot be read (" + error + ")");
    SetAside(files, path);

    const std::string backup = files.backup().string();
    std::string backupError;
    if (auto loaded = files.Read(backup, backupError)) {
        Debug::LogWarning("using the backup save " + backup + ", the save before the last one");
        Adopt(std::move(loaded->bytes), std::move(loaded->record));
    } else {
        if (std::filesystem::exists(backup, ec)) {
            Debug::LogWarning("the backup save " + backup + " cannot be read either (" + backupError + ")");
            SetAside(files, backup);
        }
        Debug::LogWarning("using the default record");
        lastGoodSave.reset();
    }
    // The save folder holds a readable record again at once, so that a crash now does not
    // start the next launch as a first one.
    if (!guardingUnreadable) Save_Binary_Format();
}

void DataBase::Adopt(std::vector<uint8_t> bytes, AllData loaded) {
    lastGoodSave = std::move(bytes);
    if (IsDefaultFileStructureDifferentFromSavedOne(loaded)) HandleChanges(std::move(loaded));
    else allData = std::move(loaded);
}

bool DataBase::SetAside(const SaveFiles& files, const std::string& file) {
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) == 0 && !ec) return true; // nothing in it to keep
    std::string error;
    if (const auto kept = files.KeepAside(file, error)) {
        Debug::LogWarning("kept it as " + kept->string() + "; the game goes on without it");
        return true;
    }
    Debug::LogError("cannot move " + file + " aside (" + error + "); the game will not save over it");
    if (file == files.main()) guardingUnreadable = true;
    return false;
}

bool DataBase::Save_Binary_Format() { return Save_Binary_Format(true); }

bool DataBase::Save_Binary_Format(bool flush) {
    if (guardingUnreadable) {
        Debug::LogError("the game could not be saved: " + GetFilePath() +
                        " could not be read nor moved aside, and is not overwritten");
        return false;
    }
    FollowTrial();
    std::vector<uint8_t> bytes;
    if (trialStart) {
        AllData kept = allData;
        CopyProgress(*trialStart, kept);
        bytes = EncodeAllData(kept);
    } else {
        bytes = EncodeAllData(allData);
    }
    std::string error;
    if (!SaveFiles(GetFilePath()).Write(bytes, lastGoodSave ? &*lastGoodSave : nullptr, flush, error)) {
        Debug::LogError("the game could not be saved: " + error);
        return false;
    }
    lastGoodSave = std::move(bytes);
    return true;
}

namespace {
// The eleven arrays whose lengths follow the content, of two records side by side.
template <class A, class B, class F> void ForEachContentArray(A& a, B& b, F&& f) {
    f(a.unlockedLevels_Mode1, b.unlockedLevels_Mode1);
    f(a.unlockedLevels_Mode2, b.unlockedLevels_Mode2);
    f(a.levelsStars_Mode1, b.levelsStars_Mode1);
    f(a.levelsStars_Mode2, b.levelsStars_Mode2);
    f(a.rewards_Mode1, b.rewards_Mode1);
    f(a.rewards_Mode2, b.rewards_Mode2);
    f(a.times_Mode1, b.times_Mode1);
    f(a.times_Mode2, b.times_Mode2);
    f(a.unlockedVehicles, b.unlockedVehicles);
    f(a.completedLevels_Mode1, b.completedLevels_Mode1);
    f(a.completedLevels_Mode2, b.completedLevels_Mode2);
}

// A new array of the default's length holding the stored elements that fit; the rest zero.
template <class T> std::vector<T> Fit(const std::vector<T>& stored, size_t length) {
    std::vector<T> out(length, T{});
    std::copy_n(stored.begin(), std::min(stored.size(), length), out.begin());
    return out;
}
} // namespace

bool DataBase::IsDefaultFileStructureDifferentFromSavedOne(const AllData& _loadedPrefs) const {
    // Any array of another length than the content's, shorter or longer: a file of an older or
    // newer content, or one whose array was lost (an empty level array never records a
    // completion again).
    bool different = false;
    ForEachContentArray(allData, _loadedPrefs,
                        [&](const auto& current, const auto& stored) { different |= current.size() != stored.size(); });
    return different;
}

void DataBase::HandleChanges(AllData loadedPrefs) {
    ForEachContentArray(allData, loadedPrefs,
                        [](const auto& current, auto& stored) { stored = Fit(stored, current.size()); });
    allData = std::move(loadedPrefs);
}

void DataBase::Bind(Binder<DataBase>& b) {
    b.Field("defaultData", &DataBase::defaultData);
    b.Op("Save_Binary_Format", static_cast<bool (DataBase::*)()>(&DataBase::Save_Binary_Format));
}

} // namespace vq
