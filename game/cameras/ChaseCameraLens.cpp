#include "game/cameras/ChaseCameraLens.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "packages/vehicle/ChaseCamera.h"

namespace vq {

void ChaseCameraLens::LateUpdate() {
    auto* chase = gameObject()->GetComponent<ChaseCamera>();
    auto* lens = gameObject()->GetComponent<Camera>();
    if (!chase || !lens) return;
    lens->fieldOfView = chase->fieldOfView;
    // The car stays in sight: scenery between the camera and it is drawn faded. A metre either
    // side of the roof covers a car's width; from the hood there is nothing in between.
    lens->focus = chase->focus;
    lens->focusRadius = chase->view == ChaseView::Hood || !chase->enabled() ? 0.0f : 1.0f;
}

} // namespace vq
