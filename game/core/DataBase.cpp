#include "game/core/DataBase.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/input/Input.h"
#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/World.h"
#include "game/core/Constants.h"
#include "game/core/SaveCodec.h"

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
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Save_Binary_Format();
        return;
    }
    std::string error;
    auto bytes = ReadFileBytes(path, &error);
    if (!bytes) {
        Debug::LogWarning("save file " + path + " could not be read (" + error + "); using the default record");
        return;
    }
    AllData loaded = ZeroAllData();
    if (!DecodeAllData(*bytes, loaded, error)) {
        Debug::LogWarning("save file " + path + " is not a save record (" + error + "); using the default record");
        return;
    }
    if (IsDefaultFileStructureDifferentFromSavedOne(loaded)) HandleChanges(std::move(loaded));
    else allData = std::move(loaded);
}

bool DataBase::Save_Binary_Format() { return Save_Binary_Format(true); }

bool DataBase::Save_Binary_Format(bool flush) {
    const std::vector<uint8_t> bytes = EncodeAllData(allData);
    std::string error;
    if (!WriteFileAtomically(GetFilePath(), bytes, flush, &error)) {
        Debug::LogError("the game could not be saved: " + error);
        return false;
    }
    return true;
}

bool DataBase::IsDefaultFileStructureDifferentFromSavedOne(const AllData& _loadedPrefs) const {
    return allData.unlockedLevels_Mode1.size() > _loadedPrefs.unlockedLevels_Mode1.size() ||
           allData.unlockedLevels_Mode2.size() > _loadedPrefs.unlockedLevels_Mode2.size() ||
           allData.levelsStars_Mode1.size() > _loadedPrefs.levelsStars_Mode1.size() ||
           allData.levelsStars_Mode2.size() > _loadedPrefs.levelsStars_Mode2.size() ||
           allData.unlockedVehicles.size() > _loadedPrefs.unlockedVehicles.size();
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
