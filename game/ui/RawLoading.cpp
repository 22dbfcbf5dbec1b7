/*
 * Runs an ad break as one timed sequence started on enable: banner, wait, bound transition,
 * hiding, then perhaps an interstitial.
 */
#include "game/ui/RawLoading.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void RawLoading::OnEnable() {
    if (loadingFor == LoadingFor::PAUSE) world().time.timeScale = 0;
    StartCoroutine(CR_AdBreak());
}

Task RawLoading::CR_AdBreak() {
    if (AdsManager* ads = panel::Ads()) ads->ShowRectBannerAd();
    // Real seconds, because PAUSE has set the time scale to 0 and a wait in game time would not
    // end.
    co_await WaitRealSeconds(beforeAd);
    world().time.timeScale = 1;
    eventOnLoading.Invoke();
    // The rate prompt takes the place of the level-complete panel at this moment: no break then.
    const AllData* data = panel::Data();
    // Read after the event has run, so changes its handlers make to the data count.
    const bool ratePrompt = data && data->lastSelectedLevel_Mode1 == 1 && !data->appRated;
    AdsManager* ads = panel::Ads();
    const bool interstitial = !ratePrompt && ads && ads->adOn;
    gameObject()->SetActive(false);
    if (interstitial) ads->ShowInterstitialAd();
}

void RawLoading::OnDisable() {
    // Of the four kinds, only MENU takes the banner down on hiding.
    if (loadingFor == LoadingFor::MENU)
        if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
}

void RawLoading::Bind(Binder<RawLoading>& b) {
    b.Field("loadingFor", &RawLoading::loadingFor);
    b.Field("eventOnLoading", &RawLoading::eventOnLoading);
    b.Field("beforeAd", &RawLoading::beforeAd);
    b.Field("timeToDestroy", &RawLoading::timeToDestroy);
}

} // namespace vq
