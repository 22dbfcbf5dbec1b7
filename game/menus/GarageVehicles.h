#pragma once
// What the garage and the main-menu showcase share: the vehicle records and models they load
// each time they are shown, the wrap-around of their browsing, and the one model that stands on
// the turntable spot between them.

#include "engine/scene/Object.h"

#include <memory>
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

} // namespace garage
} // namespace vq
