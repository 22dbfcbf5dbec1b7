/*
 * Turns camera zone numbers into calls on the RandomCamera of the matching holder. Camera_ON picks
 * the holder by number, whereas Camera_OFF takes no number and finds the running one by looking at
 * which holder's first child is active.
 */
#include "game/cameras/CameraControler.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/cameras/RandomCamera.h"

namespace vq {

void CameraControler::Camera_ON(int i) {
    if (i != 1 && i != 2) {
        Debug::Log("No Camera is selected");
        return;
    }
    // Zones count from 1 and the list from 0, so zone 2 uses cameras[1]. The check above keeps the
    // cast from wrapping a negative number, and a missing holder is skipped without a log.
    const size_t k = static_cast<size_t>(i - 1);
    if (k >= cameras.size() || !cameras[k]) return;
    if (auto* holder = cameras[k]->GetComponent<RandomCamera>()) holder->On_Camera();
}

void CameraControler::Camera_OFF() {
    for (size_t k = 0; k < 2 && k < cameras.size(); ++k) {
        GameObject* holder = cameras[k].Get();
        // GetChild(0) below needs at least one child, so empty holders are passed over.
        if (!holder || holder->transform()->childCount() == 0) continue;
        if (holder->transform()->GetChild(0)->gameObject()->activeInHierarchy()) {
            if (auto* rc = holder->GetComponent<RandomCamera>()) rc->Off_Camera();
            // Stops at the first active holder, so one call switches off at most one.
            return;
        }
    }
    Debug::Log("No Camera is selected");
}

void CameraControler::Bind(Binder<CameraControler>& b) {
    b.Field("cameras", &CameraControler::cameras);
    b.Op("Camera_ON", &CameraControler::Camera_ON);
    b.Op("Camera_OFF", &CameraControler::Camera_OFF);
}

} // namespace vq
