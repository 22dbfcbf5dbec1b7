#include "game/core/DataBase.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/input/Input.h"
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
        if (!configured) Debug::LogError("the default save record \"" + defaultData.path + "\" did not load; starting from an empty record");
    }
    allData = MakeDefaultRecord(configured);
    Load_Binary_Format();
}

void DataBase::Update() {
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

std::string DataBase::GetFilePath() const { return PersistentDataPath().string() + "/" + std::string(Constants::prefsFileName); }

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
    SetAside(path);

    const std::string backup = files.backup().string();
    std::string backupError;
    if (auto loaded = files.Read(backup, backupError)) {
        Debug::LogWarning("using the backup save " + backup + ", the save before the last one");
        Adopt(std::move(loaded->bytes), std::move(loaded->record));
    } else {
        if (std::filesystem::exists(backup, ec)) {
            Debug::LogWarning("the backup save " + backup + " cannot be read either (" + backupError + ")");
            SetAside(backup);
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

bool DataBase::SetAside(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) == 0 && !ec) return true; // nothing in it to keep
    const SaveFiles files(GetFilePath());
    std::string error;
    if (const auto kept = files.KeepAside(file, error)) {
        Debug::LogWarning("kept it as " + kept->string() + "; the game goes on without it");
        return true;
    }
    Debug::LogError("cannot move " + file + " aside (" + error + "); the game will not save over it");
    if (file == GetFilePath()) guardingUnreadable = true;
    return false;
}

bool DataBase::Save_Binary_Format() { return Save_Binary_Format(true); }

bool DataBase::Save_Binary_Format(bool flush) {
    if (guardingUnreadable) {
        Debug::LogError("the game could not be saved: " + GetFilePath() +
                        " could not be read nor moved aside, and is not overwritten");
        return false;
    }
    std::vector<uint8_t> bytes = EncodeAllData(allData);
    std::string error;
    if (!SaveFiles(GetFilePath()).Write(bytes, lastGoodSave ? &*lastGoodSave : nullptr, flush, error)) {
        Debug::LogError("the game could not be saved: " + error);
        return false;
    }
    lastGoodSave = std::move(bytes);
    return true;
}

bool DataBase::IsDefaultFileStructureDifferentFromSavedOne(const AllData& _loadedPrefs) const {
    // Any array of another length than the content's, shorter or longer: a file of an older or
    // newer content, or one whose array was lost (an empty level array never records a
    // completion again).
    const AllData& d = allData;
    const AllData& s = _loadedPrefs;
    return d.unlockedLevels_Mode1.size() != s.unlockedLevels_Mode1.size() ||
           d.unlockedLevels_Mode2.size() != s.unlockedLevels_Mode2.size() ||
           d.levelsStars_Mode1.size() != s.levelsStars_Mode1.size() ||
           d.levelsStars_Mode2.size() != s.levelsStars_Mode2.size() || d.rewards_Mode1.size() != s.rewards_Mode1.size() ||
           d.rewards_Mode2.size() != s.rewards_Mode2.size() || d.times_Mode1.size() != s.times_Mode1.size() ||
           d.times_Mode2.size() != s.times_Mode2.size() || d.unlockedVehicles.size() != s.unlockedVehicles.size() ||
           d.completedLevels_Mode1.size() != s.completedLevels_Mode1.size() ||
           d.completedLevels_Mode2.size() != s.completedLevels_Mode2.size();
}

namespace {
// A new array of the default's length holding the stored elements that fit; the rest zero.
template <class T> std::vector<T> Fit(const std::vector<T>& stored, size_t length) {
    std::vector<T> out(length, T{});
    std::copy_n(stored.begin(), std::min(stored.size(), length), out.begin());
    return out;
}
} // namespace

void DataBase::HandleChanges(AllData loadedPrefs) {
    const AllData& d = allData;
    loadedPrefs.unlockedLevels_Mode1 = Fit(loadedPrefs.unlockedLevels_Mode1, d.unlockedLevels_Mode1.size());
    loadedPrefs.unlockedLevels_Mode2 = Fit(loadedPrefs.unlockedLevels_Mode2, d.unlockedLevels_Mode2.size());
    loadedPrefs.levelsStars_Mode1 = Fit(loadedPrefs.levelsStars_Mode1, d.levelsStars_Mode1.size());
    loadedPrefs.levelsStars_Mode2 = Fit(loadedPrefs.levelsStars_Mode2, d.levelsStars_Mode2.size());
    loadedPrefs.rewards_Mode1 = Fit(loadedPrefs.rewards_Mode1, d.rewards_Mode1.size());
    loadedPrefs.rewards_Mode2 = Fit(loadedPrefs.rewards_Mode2, d.rewards_Mode2.size());
    loadedPrefs.times_Mode1 = Fit(loadedPrefs.times_Mode1, d.times_Mode1.size());
    loadedPrefs.times_Mode2 = Fit(loadedPrefs.times_Mode2, d.times_Mode2.size());
    loadedPrefs.unlockedVehicles = Fit(loadedPrefs.unlockedVehicles, d.unlockedVehicles.size());
    loadedPrefs.completedLevels_Mode1 = Fit(loadedPrefs.completedLevels_Mode1, d.completedLevels_Mode1.size());
    loadedPrefs.completedLevels_Mode2 = Fit(loadedPrefs.completedLevels_Mode2, d.completedLevels_Mode2.size());
    allData = std::move(loadedPrefs);
}

void DataBase::Bind(Binder<DataBase>& b) {
    b.Field("defaultData", &DataBase::defaultData);
    b.Op("Save_Binary_Format", static_cast<bool (DataBase::*)()>(&DataBase::Save_Binary_Format));
}

} // namespace vq
