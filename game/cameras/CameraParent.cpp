/*
 * Plays a randomly chosen entry animation each time the object is enabled, and on RunBackAnim
 * plays a closing one before switching the object off.
 */
#include "game/cameras/CameraParent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraTools.h"

#include <string>

namespace vq {

void CameraParent::OnEnable() {
    anim = gameObject()->GetComponent<Animation>();
    r = RandomInt(0, 4);
    // Clip names count from 1, so a draw of 0 plays "InCam1".
    clip = "InCam" + std::to_string(r + 1);
    if (anim) anim->Play(clip);
}

void CameraParent::RunBackAnim() { StartCoroutine(CR_RunBack()); }

Task CameraParent::CR_RunBack() {
    // Without an Animation the wait is zero seconds, and the steps after it still run.
    const float length = anim ? anim->Length("InCam4Back") : 0.0f;
    if (anim) anim->Play("InCam4Back");
    co_await WaitSeconds(length);
    // Sets the world's time scale to 1 whatever it was before, once the closing clip's length has
    // passed.
    world().time.timeScale = 1;
    gameObject()->SetActive(false);
}

void CameraParent::Bind(Binder<CameraParent>& b) { b.Op("RunBackAnim", &CameraParent::RunBackAnim); }

} // namespace vq
