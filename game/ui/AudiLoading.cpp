/*
 * Starts one fill tween on the ring and ends it when the component is disabled.
 */
#include "game/ui/AudiLoading.h"

#include "engine/ui/Image.h"

namespace vq {

void AudiLoading::Start() {
    Image* ring = circleImages.Get();
    if (!ring) return;
    cirl = tween::Fill(*ring, 1, duration);
    // With -1 loops the tween never finishes by itself, so OnDisable has to kill it.
    cirl.SetDelay(delayTimes).SetLoops(-1, loopType).SetEase(ease);
}

void AudiLoading::OnDisable() {
    if (cirl.active()) cirl.Kill(false);
}

void AudiLoading::Bind(Binder<AudiLoading>& b) {
    b.Field("circleImages", &AudiLoading::circleImages);
    b.Field("delayTimes", &AudiLoading::delayTimes);
    b.Field("loopType", &AudiLoading::loopType);
    b.Field("ease", &AudiLoading::ease);
    b.Field("duration", &AudiLoading::duration);
}

} // namespace vq
