/*
 * Starts a wait on each enable and then destroys whatever object the parent handle resolves to at
 * that moment; if there is none, nothing happens.
 */
#include "game/ui/ThankYou.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace vq {

void ThankYou::OnEnable() { StartCoroutine(CR_Stay()); }

Task ThankYou::CR_Stay() {
    co_await WaitSeconds(stayTime);
    if (GameObject* parent = rateUsParent.Get()) world().Destroy(parent);
}

void ThankYou::Bind(Binder<ThankYou>& b) {
    b.Field("stayTime", &ThankYou::stayTime);
    b.Field("rateUsParent", &ThankYou::rateUsParent);
}

} // namespace vq
