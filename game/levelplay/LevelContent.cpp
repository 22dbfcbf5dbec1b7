/*
 * Turns the selection held in AllData into loaded assets. The game mode picks a folder, and the
 * selected level or vehicle is a position among that folder's files, so adding or removing a file
 * can shift what an index means. The loaders share Slot, which returns null on failure and
 * explains it in why when the caller passes one.
 */
#include "game/levelplay/LevelContent.h"

#include "engine/assets/AssetCatalogue.h"
#include "game/core/AllData.h"
#include "game/core/Constants.h"

#include <utility>
#include <vector>

namespace vq {

// Mode 0 maps to Mode_1, and any other value falls to Mode_2. The scenery folder and the level
// index split the same way, and the three must agree.
std::string LevelRecordFolder(const AllData& data) {
    return std::string(data.lastSelectedGameMode == 0 ? "Scriptable/Levels/Mode_1/" : "Scriptable/Levels/Mode_2/");
}
std::string LevelSceneryFolder(const AllData& data) {
    return std::string(data.lastSelectedGameMode == 0 ? "Prefabs/Levels/Mode_1/" : "Prefabs/Levels/Mode_2/");
}
int CurrentLevelIndex(const AllData& data) {
    return data.lastSelectedGameMode == 0 ? data.lastSelectedLevel_Mode1 : data.lastSelectedLevel_Mode2;
}

namespace {

// Entry `i` of `all`, the loads of every file of `folder`; `what` names a slot in messages.
template <class T>
T Slot(AssetCatalogue& assets, const std::vector<T>& all, const std::string& folder, const std::string& what, int i,
       std::string* why) {
    // Index 3 in a folder of 3 files is refused here, since the last slot is 2.
    if (i < 0 || i >= static_cast<int>(all.size())) {
        if (why)
            *why = "there is no " + what + " " + std::to_string(i) + " in " + folder + " (it holds " +
                   std::to_string(all.size()) + ")";
        return nullptr;
    }
    const size_t slot = static_cast<size_t>(i);
    // A file that failed to load is a null entry in its own slot, so it is reported by name and
    // the entries after it keep their indices.
    if (!all[slot] && why) {
        const std::vector<std::string> listing = assets.List(folder);
        *why = what + " " + std::to_string(i) + " of " + folder +
               (slot < listing.size() ? " (\"" + listing[slot] + "\")" : "") + " did not load";
    }
    return all[slot];
}

} // namespace

const Level* LoadCurrentLevelRecord(AssetCatalogue& assets, const AllData& data, std::string* why) {
    const std::string folder = LevelRecordFolder(data);
    return Slot(assets, assets.LoadAllRecords<Level>(folder), folder, "level", CurrentLevelIndex(data), why);
}

namespace {
std::string& CourseOverrideSlot() {
    static std::string path;
    return path;
}
} // namespace

void SetCourseOverride(std::string prefabPath) { CourseOverrideSlot() = std::move(prefabPath); }
const std::string& CourseOverride() { return CourseOverrideSlot(); }

// A course override, when not empty, replaces the scenery whatever mode and level are selected.
// LoadCurrentLevelRecord does not look at it, so the record still belongs to the selected level.
std::shared_ptr<const Prefab> LoadCurrentLevelScenery(AssetCatalogue& assets, const AllData& data, std::string* why) {
    if (const std::string& course = CourseOverride(); !course.empty()) {
        auto prefab = assets.LoadPrefab(course);
        if (!prefab && why) *why = "the course " + course + " did not load";
        return prefab;
    }
    const std::string folder = LevelSceneryFolder(data);
    return Slot(assets, assets.LoadAllPrefabs(folder), folder, "level", CurrentLevelIndex(data), why);
}

std::shared_ptr<const Prefab> LoadSelectedVehicle(AssetCatalogue& assets, const AllData& data, std::string* why) {
    const std::string folder = "Prefabs/Vehicles/";
    return Slot(assets, assets.LoadAllPrefabs(folder), folder, "vehicle", data.lastSelectedVehicle, why);
}

bool IsRaisedCameraVehicle(int v) { return v == 3 || v == 7 || v == 11 || v == 26; }

} // namespace vq
