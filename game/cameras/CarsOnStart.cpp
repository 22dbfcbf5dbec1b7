/*
 * Puts a randomly picked car at each of its set spots whenever it is enabled, drawing per spot, so
 * both may get the same one.
 */
#include "game/cameras/CarsOnStart.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraTools.h"

namespace vq {

void CarsOnStart::OnEnable() {
    // The draw below needs a filled list: for an empty one the last index would be -1, a range
    // running backwards.
    if (cars.empty() || !world().assets()) return;
    for (Transform* at : {pos1.Get(), pos2.Get()}) {
        if (!at) continue;
        const AssetRef& pick = cars[static_cast<size_t>(RandomInt(0, static_cast<int>(cars.size()) - 1))];
        if (GameObject* car = world().assets()->Instantiate(pick.path, world(), at)) {
            car->transform()->SetPosition(at->position());
            car->transform()->SetRotation(at->rotation());
        }
    }
}

void CarsOnStart::Bind(Binder<CarsOnStart>& b) {
    b.Field("pos1", &CarsOnStart::pos1);
    b.Field("pos2", &CarsOnStart::pos2);
    b.Field("cars", &CarsOnStart::cars);
}

} // namespace vq
