#pragma once
// What the garage and the main-menu showcase share: the vehicle records and models they load
// each time they are shown, the wrap-around of their browsing, and the one model that stands on
// the turntable spot between them.

#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace vq {

class GameObject;
class Transform;
class World;
class VehicleSelection_Vehicle;
struct Prefab;

namespace garage {

/// Scale of a model on the turntable.
inline constexpr float showScale = 1.5f;

/// Every vehicle record of the garage folder and every vehicle model, in catalogue order (an
/// entry is null when its file did not load). Counts that differ are reported as a data issue
/// and the vehicles are still shown by index.
void LoadVehicles(World& world, std::vector<const VehicleSelection_Vehicle*>& records,
                  std::vector<std::shared_ptr<const Prefab>>& models);

/// `index` brought into 0 .. count - 1 around the ends; 0 when there is nothing to show.
int Wrap(int index, int count);

/// A copy of `model` standing on `spot` (its child, at its position and rotation, scaled up):
/// a showpiece whose physics and driving are switched off, with its boost effect lit.
GameObject* SpawnShowpiece(World& world, const Prefab& model, Transform& spot);

/// Takes the model shown now off the spot (at once from view, destroyed at the frame's end).
void RemoveShowpiece(World& world, Handle<GameObject>& shown);

/// Puts model `index` on `spot` in place of whatever stood there: the model `shown` holds and the
/// one `other` holds (the garage and the showcase share the spot, so either may have put it
/// there). Both then hold the new model; neither holds one when there is no spot or no model.
void ShowOnSpot(World& world, const std::vector<std::shared_ptr<const Prefab>>& models, int index, Transform* spot,
                Handle<GameObject>& shown, Handle<GameObject>* other);

/// Every vehicle record of the garage folder, in catalogue order (null where a file did not load).
std::vector<const VehicleSelection_Vehicle*> LoadRecords(World& world);

/// The interface picture of vehicle `index` ("model:" and its template's path), or "" when
/// there is no such template.
std::string PictureOf(World& world, int index);

} // namespace garage
} // namespace vq
