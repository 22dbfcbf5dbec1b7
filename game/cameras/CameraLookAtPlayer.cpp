/*
 * Turns its object to face the spawned vehicle on every update. The vehicle may not exist yet when
 * Start runs, so Update keeps asking the GameplayController until it has a target.
 */
#include "game/cameras/CameraLookAtPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/LookRotation.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraTools.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"

namespace vq {

void CameraLookAtPlayer::Awake() {
    if (!enabledAtStart) SetEnabled(false);
}

void CameraLookAtPlayer::Start() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get())
        if (gc->spawnedVehicle) target = gc->spawnedVehicle->transform();
}

void CameraLookAtPlayer::Update() {
    if (target) {
        // The direction runs from the camera to the target, and only the rotation changes, never
        // the position.
        transform()->SetRotation(LookRotation(target->position() - transform()->position()));
        return;
    }
    // Reached only while there is no target; a vehicle found here is first faced on the next
    // update, because the turn comes earlier in the method.
    if (GameplayController* gc = ToolsManager::gameplayController.Get())
        if (gc->spawnedVehicle) target = gc->spawnedVehicle->transform();
}

void CameraLookAtPlayer::Bind(Binder<CameraLookAtPlayer>& b) {
    b.Field("target", &CameraLookAtPlayer::target);
    b.Field("enabledAtStart", &CameraLookAtPlayer::enabledAtStart);
}

} // namespace vq
