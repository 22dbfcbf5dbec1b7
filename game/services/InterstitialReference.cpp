/*
 * Loads one interstitial unit through the provider held by AdsManager and passes its load and
 * close events back to that manager. Without a manager or provider, a request does nothing.
 */
#include "game/services/InterstitialReference.h"

#include "game/services/AdsManager.h"
#include "packages/ads/LocalAdsProvider.h"

namespace vq {

void InterstitialReference::RequestInterstitialAd() {
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads || !ads->provider()) return;
    // The callback holds a handle, not this pointer, so a load finishing after the component is
    // gone does nothing.
    Handle<InterstitialReference> self(this);
    ads->provider()->LoadInterstitial(interstitialId, [self] {
        if (InterstitialReference* unit = self.Get()) unit->HandleOnInterstitialAdLoaded();
    });
}

void InterstitialReference::HandleOnInterstitialAdLoaded() {
    isInterstitialLoaded = true;
    if (_loadNextOnce) return;
    // Set before LoadNextAd, so a reload after closing updates isInterstitialLoaded but does not
    // advance the chain again.
    _loadNextOnce = true;
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->LoadNextAd();
}

void InterstitialReference::HandleOnInterstitialAdClosed() {
    isInterstitialLoaded = false;
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->OnAdFullScreenContentClosed();
    RequestInterstitialAd();
}

void InterstitialReference::Bind(Binder<InterstitialReference>& b) {
    b.Field("interstitialId", &InterstitialReference::interstitialId);
    b.Op("RequestInterstitialAd", &InterstitialReference::RequestInterstitialAd);
    b.Op("HandleOnInterstitialAdLoaded", &InterstitialReference::HandleOnInterstitialAdLoaded);
    b.Op("HandleOnInterstitialAdClosed", &InterstitialReference::HandleOnInterstitialAdClosed);
}

} // namespace vq
