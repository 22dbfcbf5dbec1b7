#include "game/levelplay/LevelContent.h"

#include "engine/assets/AssetCatalogue.h"
#include "game/core/AllData.h"
#include "game/core/Constants.h"

namespace vq {

std::string LevelRecordFolder(const AllData& data) {
    return std::string(data.lastSelectedGameMode == 0 ? "Scriptable/Levels/Mode_1/" : "Scriptable/Levels/Mode_2/");
}
std::string LevelSceneryFolder(const AllData& data) {
    return std::string(data.lastSelectedGameMode == 0 ? "Prefabs/Levels/Mode_1/" : "Prefabs/Levels/Mode_2/");
}
int CurrentLevelIndex(const AllData& data) {
    return data.lastSelectedGameMode == 0 ? data.lastSelectedLevel_Mode1 : data.lastSelectedLevel_Mode2;
}

const Level* LoadCurrentLevelRecord(AssetCatalogue& assets, const AllData& data) {
    const auto records = assets.LoadAllRecords<Level>(LevelRecordFolder(data));
    const int i = CurrentLevelIndex(data);
    if (i < 0 || i >= static_cast<int>(records.size())) return nullptr;
    return records[static_cast<size_t>(i)];
}

std::shared_ptr<const Prefab> LoadCurrentLevelScenery(AssetCatalogue& assets, const AllData& data) {
    const auto all = assets.LoadAllPrefabs(LevelSceneryFolder(data));
    const int i = CurrentLevelIndex(data);
    if (i < 0 || i >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(i)];
}

std::shared_ptr<const Prefab> LoadSelectedVehicle(AssetCatalogue& assets, const AllData& data) {
    const auto all = assets.LoadAllPrefabs("Prefabs/Vehicles/");
    const int i = data.lastSelectedVehicle;
    if (i < 0 || i >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(i)];
}

bool IsRaisedCameraVehicle(int v) { return v == 3 || v == 7 || v == 11 || v == 26; }

} // namespace vq
