/*
 * Requests one rectangle banner from the provider held by AdsManager and, on its first load, tells
 * that manager to go on to the next.
 */
#include "game/services/RectBannerAdReference.h"

#include "game/services/AdsManager.h"
#include "packages/ads/LocalAdsProvider.h"

namespace vq {

void RectBannerAdReference::RequestRectBanner() {
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads || !ads->provider()) return;
    // The handle lets a late callback find out that the component is gone.
    Handle<RectBannerAdReference> self(this);
    ads->provider()->LoadRectBanner(rectBannerID, [self] {
        if (RectBannerAdReference* unit = self.Get()) unit->HandleOnRectBannerAdLoaded();
    });
}

void RectBannerAdReference::HandleOnRectBannerAdLoaded() {
    isBannerLoaded = true;
    if (loadToNextRect) return;
    // Raised before the call, so a load reported during LoadRectAdNext cannot advance twice.
    loadToNextRect = true;
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->LoadRectAdNext();
}

void RectBannerAdReference::Bind(Binder<RectBannerAdReference>& b) {
    b.Field("rectBannerID", &RectBannerAdReference::rectBannerID);
    b.Op("RequestRectBanner", &RectBannerAdReference::RequestRectBanner);
    b.Op("HandleOnRectBannerAdLoaded", &RectBannerAdReference::HandleOnRectBannerAdLoaded);
}

} // namespace vq
