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
/// The record of the level being played; nullptr when the index is outside the folder.
const Level* LoadCurrentLevelRecord(AssetCatalogue& assets, const AllData& data);
std::shared_ptr<const Prefab> LoadCurrentLevelScenery(AssetCatalogue& assets, const AllData& data);
std::shared_ptr<const Prefab> LoadSelectedVehicle(AssetCatalogue& assets, const AllData& data);
/// Vehicles whose chase camera rides higher.
bool IsRaisedCameraVehicle(int vehicleIndex);

} // namespace vq
