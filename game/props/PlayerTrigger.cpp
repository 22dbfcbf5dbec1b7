/*
 * Passes trigger entries by objects tagged "Player" on to an event, either the first one only or
 * each of them.
 */
#include "game/props/PlayerTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace vq {

void PlayerTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag != "Player" || (once && fired)) return;
    // Set before the event runs, so an entry caused by a handler already counts as a repeat.
    fired = true;
    onPlayerEnter.Invoke();
}

void PlayerTrigger::Bind(Binder<PlayerTrigger>& b) {
    b.Field("onPlayerEnter", &PlayerTrigger::onPlayerEnter);
    b.Field("once", &PlayerTrigger::once);
}

} // namespace vq
