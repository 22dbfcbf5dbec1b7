/*
 * Runs a retry countdown and a one-off explosion. RespawnTime starts a ring tween and a separate
 * timer when enabled; the timer, not the tween, hides the retry object and calls LoadFail.
 * Disabling it first stops both. Explode works on its own at start: effect, then push.
 */
#include "game/props/Hazards.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"

namespace vq {

void RespawnTime::OnEnable() {
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->PlaySound(sm->tryAgainVocal);
    if (Image* ring = circleImages.Get()) {
        ring->fillAmount = 1;
        t = tween::Fill(*ring, 0, duration);
        t.SetDelay(delayTimes).SetEase(ease);
    }
    // The delay is added so that the timer ends with the ring: delay 1 and duration 5 give 6 s. It
    // runs even without a ring image; with dontDisable the ring empties and nothing follows.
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
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LoadFail();
}

void RespawnTime::Bind(Binder<RespawnTime>& b) {
    b.Field("circleImages", &RespawnTime::circleImages);
    b.Field("delayTimes", &RespawnTime::delayTimes);
    b.Field("ease", &RespawnTime::ease);
    b.Field("duration", &RespawnTime::duration);
    b.Field("dontDisable", &RespawnTime::dontDisable);
    // Invoke and CancelInvoke name this method by the same string, so a rename has to change them
    // too.
    b.Op("DisableThis", &RespawnTime::DisableThis);
}

void Explode::Start() {
    const glm::vec3 at = transform()->position();
    // Without an effect or an asset catalogue only the visual is skipped; the push below still
    // happens.
    if (!explosionEffect.empty() && world().assets())
        if (GameObject* fx = world().assets()->Instantiate(explosionEffect.path, world())) {
            fx->transform()->SetPosition(at);
            fx->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        }
    PhysicsWorld* physics = PhysicsWorld::Find(world());
    if (!physics) return;
    for (Collider* c : physics->OverlapSphere(at, radius))
        if (auto* rb = c->gameObject()->GetComponent<Rigidbody>()) rb->AddExplosionForce(force, at, radius, 0.0f);
}

void Explode::Bind(Binder<Explode>& b) {
    b.Field("radius", &Explode::radius);
    b.Field("force", &Explode::force);
    b.Field("explosionEffect", &Explode::explosionEffect);
}

} // namespace vq
