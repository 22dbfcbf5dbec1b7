/*
 * Each enabling plays the voice, refills the ring and drains it, and unless `dontDisable` is set
 * also schedules DisableThis; disabling stops both the drain and the scheduled call.
 */
#include "game/props/RespawnTime.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"

namespace vq {

void RespawnTime::OnEnable() {
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->PlaySound(sm->tryAgainVocal);
    if (Image* ring = circleImages.Get()) {
        // An earlier run may have left the ring partly or wholly drained.
        ring->fillAmount = 1;
        t = tween::Fill(*ring, 0, duration);
        t.SetDelay(delayTimes).SetEase(ease);
    }
    // Matches the moment the ring is empty: a delay of 1 and a duration of 5 give 6 seconds. The
    // call is scheduled even when there is no ring to drain.
    if (!dontDisable) Invoke("DisableThis", static_cast<double>(duration + delayTimes));
}

void RespawnTime::OnDisable() {
    t.Kill(false);
    // A retry hides the ring: its run-out must not fail the level afterwards.
    CancelInvoke("DisableThis");
}

void RespawnTime::DisableThis() {
    // The ring sits under the retry object: that object goes.
    if (Transform* holder = transform()->parent()) holder->gameObject()->SetActive(false);
    // Reached without a parent too: then nothing is hidden, but the level still fails.
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LoadFail();
}

void RespawnTime::Bind(Binder<RespawnTime>& b) {
    b.Field("circleImages", &RespawnTime::circleImages);
    b.Field("delayTimes", &RespawnTime::delayTimes);
    b.Field("ease", &RespawnTime::ease);
    b.Field("duration", &RespawnTime::duration);
    b.Field("dontDisable", &RespawnTime::dontDisable);
    b.Op("DisableThis", &RespawnTime::DisableThis);
}

} // namespace vq
