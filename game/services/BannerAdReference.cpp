/*
 * Exposes the load callback by name and binds no fields.
 */
#include "game/services/BannerAdReference.h"

namespace vq {

void BannerAdReference::Bind(Binder<BannerAdReference>& b) {
    b.Op("HandleOnBannerAdLoaded", &BannerAdReference::HandleOnBannerAdLoaded);
}

} // namespace vq
