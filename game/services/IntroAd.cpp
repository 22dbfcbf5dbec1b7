/*
 * Schedules one interstitial request 2.5 seconds after Start, dropping it if no AdsManager exists
 * by then. Invoke finds the method by string.
 */
#include "game/services/IntroAd.h"

#include "game/services/AdsManager.h"

namespace vq {

void IntroAd::Start() { Invoke("ShowInterstitial", 2.5); }

void IntroAd::ShowInterstitial() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitialAd();
}

void IntroAd::Bind(Binder<IntroAd>& b) { b.Op("ShowInterstitial", &IntroAd::ShowInterstitial); }

} // namespace vq
