#pragma once
// Where the current level's record, scenery and vehicle come from: the save record's mode,
// level and vehicle indices into the catalogue's folders.

#include "engine/assets/Prefab.h"
#include "game/core/Level.h"

#include <memory>
#include <string>

namespace vq {

class AssetCatalogue;
struct AllData;

std::string LevelRecordFolder(const AllData& data);
std::string LevelSceneryFolder(const AllData& data);
int CurrentLevelIndex(const AllData& data);
// Slot i of a folder is its i-th file in listing order, whatever happens to the others: when
// that file is missing or does not load, these give nullptr and say why in `why`, and never hand
// out the next file instead.

/// The record of the level being played.
const Level* LoadCurrentLevelRecord(AssetCatalogue& assets, const AllData& data, std::string* why = nullptr);
std::shared_ptr<const Prefab> LoadCurrentLevelScenery(AssetCatalogue& assets, const AllData& data,
                                                      std::string* why = nullptr);
std::shared_ptr<const Prefab> LoadSelectedVehicle(AssetCatalogue& assets, const AllData& data,
                                                  std::string* why = nullptr);
/// A course played in place of every level's own scenery (a prefab path; empty: none), for
/// trying a course that is not in a level slot yet: the slot's record still gives the time,
/// the rewards and the par.
void SetCourseOverride(std::string prefabPath);
const std::string& CourseOverride();

/// Vehicles whose chase camera rides higher.
bool IsRaisedCameraVehicle(int vehicleIndex);

} // namespace vq
