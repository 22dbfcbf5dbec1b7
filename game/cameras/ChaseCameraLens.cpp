#include "game/cameras/ChaseCameraLens.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "packages/vehicle/ChaseCamera.h"

namespace vq {

void ChaseCameraLens::LateUpdate() {
    auto* chase = gameObject()->GetComponent<ChaseCamera>();
    auto* lens = gameObject()->GetComponent<Camera>();
    if (chase && lens) lens->fieldOfView = chase->fieldOfView;
}

} // namespace vq
