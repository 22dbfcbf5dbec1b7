/*
 * Loads the vehicle records and models and keeps one model standing on a turntable spot. Records
 * and models are matched by position alone, so an index means the same vehicle only while both
 * lists keep their order. ShowOnSpot is the usual way in: it clears the spot, checks the index,
 * then has SpawnShowpiece build the copy and stores it in the caller's handles. Without an asset
 * catalogue the loaders give empty results and nothing is spawned.
 */
#include "game/menus/GarageVehicles.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Console.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "game/levelplay/NitroBoostEffect.h"
#include "game/levelplay/VehicleTriggerHandler.h"
#include "packages/vehicle/CarController.h"

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace vq::garage {

namespace {

std::string ModelFolder() {
    return std::string(Constants::folderPath_Prefabs) +
           std::string(Constants::folderPath_Prefabs_VehicleSelection_Vehicles);
}

} // namespace

std::vector<const VehicleSelection_Vehicle*> LoadRecords(World& world) {
    AssetCatalogue* assets = world.assets();
    if (!assets) return {};
    return assets->LoadAllRecords<VehicleSelection_Vehicle>(
        std::string(Constants::folderPath_Scriptables) +
        std::string(Constants::folderPath_Scriptables_VehicleSelection_Vehicles));
}

std::string PictureOf(World& world, int index) {
    AssetCatalogue* assets = world.assets();
    if (!assets || index < 0) return {};
    // The same folder LoadVehicles takes its models from, so a vehicle's index is looked up in
    // that folder's listing. An index past the end gives an empty string, as a negative one does.
    const std::vector<std::string> paths = assets->List(ModelFolder());
    return static_cast<size_t>(index) < paths.size() ? "model:" + paths[static_cast<size_t>(index)] : std::string();
}

void LoadVehicles(World& world, std::vector<const VehicleSelection_Vehicle*>& records,
                  std::vector<std::shared_ptr<const Prefab>>& models) {
    // Emptied before the catalogue is checked, so a caller never keeps entries from an earlier
    // load.
    records.clear();
    models.clear();
    AssetCatalogue* assets = world.assets();
    if (!assets) return;
    records = LoadRecords(world);
    models = assets->LoadAllPrefabs(ModelFolder());
    // A mismatch is only reported; both lists are kept as loaded. With 5 records and 4 models,
    // index 4 has a record but no model, and ShowOnSpot then leaves the spot empty.
    if (records.size() != models.size()) {
        const std::string issue = "Data issue. Scriptables are not equal to Vehicle Prefabs";
        Debug::LogError(issue);
        if (GameManager* shell = ToolsManager::GameManager()) shell->Log_ImplementationError(issue);
    }
}

int Wrap(int index, int count) {
    if (count <= 0) return 0;
    // The remainder takes the sign of index in C++, so stepping back from the first entry needs
    // the correction: with count 5, -1 gives -1 and then 4, while 5 gives 0.
    const int r = index % count;
    return r < 0 ? r + count : r;
}

namespace {

/// The lowest point of the model's meshes, in the model's own frame.
float LowestPoint(GameObject& model) {
    // Undoing the model's own world matrix removes its position, rotation and scale, so the result
    // does not depend on where it stands.
    const glm::mat4 toModel = glm::inverse(model.transform()->localToWorldMatrix());
    float lowest = std::numeric_limits<float>::max();
    for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>()) {
        glm::vec3 lo, hi;
        r->mesh().Bounds(lo, hi);
        const glm::mat4 m = toModel * r->transform()->localToWorldMatrix();
        // The three low bits of corner pick low or high for x, y and z, which visits all eight
        // corners of the box. All are needed because a rotated part can have any of them lowest.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            lowest = std::min(lowest, (m * glm::vec4(p, 1)).y);
        }
    }
    // The start value is still there when no mesh was found; 0 then keeps the model at the spot's
    // own height.
    return lowest == std::numeric_limits<float>::max() ? 0.0f : lowest;
}

} // namespace

GameObject* SpawnShowpiece(World& world, const Prefab& model, Transform& spot) {
    AssetCatalogue* assets = world.assets();
    if (!assets) return nullptr;
    GameObject* car = assets->Instantiate(model, world, &spot);
    if (!car) return nullptr;
    // On the turntable it is a picture of the car: nothing of it drives, falls or triggers
    // (all switched off before their first frame, so the controller never builds).
    for (Rigidbody* body : car->GetComponentsInChildren<Rigidbody>(true)) body->SetEnabled(false);
    for (Collider* c : car->GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
    for (CarController* c : car->GetComponentsInChildren<CarController>(true)) c->SetEnabled(false);
    for (VehicleTriggerHandler* h : car->GetComponentsInChildren<VehicleTriggerHandler>(true)) h->SetEnabled(false);

    // LowestPoint measures without the root's scale, so its result is multiplied by showScale: a
    // lowest point of -0.4 lifts the model by 0.6.
    Transform* t = car->transform();
    t->localRotation = glm::quat(1, 0, 0, 0);
    t->localScale = glm::vec3(showScale);
    // Its wheels rest on the spot, whatever the body style's ride height.
    t->localPosition = glm::vec3(0, -LowestPoint(*car) * showScale, 0);

    for (NitroBoostEffect* boost : car->GetComponentsInChildren<NitroBoostEffect>(true)) {
        Transform* part = boost->transform();
        for (int i = 0; i < part->childCount(); ++i) part->GetChild(i)->gameObject()->SetActive(true);
        break; // the first part that carries the marker
    }
    return car;
}

void RemoveShowpiece(World& world, Handle<GameObject>& shown) {
    // Two handles may hold the same model, so one already marked destroyed is passed over. Hiding
    // comes first because the object lives on until the frame's end.
    if (GameObject* old = shown.Get(); old && !old->IsDestroyed()) {
        old->SetActive(false);
        world.Destroy(old);
    }
    shown.Reset();
}

void ShowOnSpot(World& world, const std::vector<std::shared_ptr<const Prefab>>& models, int index, Transform* spot,
                Handle<GameObject>& shown, Handle<GameObject>* other) {
    // Clearing comes before the checks, so a bad index or a missing spot leaves the turntable
    // empty and both handles reset.
    RemoveShowpiece(world, shown);
    if (other) RemoveShowpiece(world, *other);
    const size_t i = static_cast<size_t>(index);
    if (!spot || index < 0 || i >= models.size() || !models[i]) return;
    shown = SpawnShowpiece(world, *models[i], *spot);
    if (other) *other = shown;
}

} // namespace vq::garage
