/*
 * Drives the overlays that cover waits. The two loading panels mute the listener on enabling and
 * restore it on disabling. The ad break runs as a coroutine: banner, real-time wait, bound
 * transition, then perhaps an interstitial. The ring only owns a tween, and the level-end calls
 * only forward to the current gameplay controller.
 */
#include "game/ui/LoadingPanels.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"
#include "game/levelplay/GameplayController.h"
#include "game/ui/PanelCalls.h"

namespace vq {

// Loading panel.

void LoadingListner::OnEnable() {
    panel::AddActive(gameObject());
    AudioListener::setVolume(0);
}

void LoadingListner::OnDisable() {
    panel::RemoveActive(gameObject());
    AudioListener::setVolume(1);
}

void LoadingListner::OnPress_CP1() { panel::Click(); }
void LoadingListner::OnPress_CP2() { panel::Click(); }

void LoadingListner::Bind(Binder<LoadingListner>& b) {
    b.Op("OnPress_CP1", &LoadingListner::OnPress_CP1);
    b.Op("OnPress_CP2", &LoadingListner::OnPress_CP2);
}

// Pretend loading.

void DummyLoadingListener::OnEnable() {
    AudioListener::setVolume(0);
    // With dummyTime at 2, QuitLoading hides the object two seconds later, and that in turn runs
    // OnDisable and brings the sound back.
    Invoke("QuitLoading", dummyTime);
}

void DummyLoadingListener::Start() {
    if (!showNextUI) return;
    // The panel switcher that holds this panel steps on to its next panel.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->SendMessage("ShowNextUI") > 0) return;
}

void DummyLoadingListener::OnDisable() { AudioListener::setVolume(1); }
void DummyLoadingListener::OnPress_CP1() { panel::Click(); }
void DummyLoadingListener::OnPress_CP2() { panel::Click(); }
void DummyLoadingListener::QuitLoading() { gameObject()->SetActive(false); }

void DummyLoadingListener::Bind(Binder<DummyLoadingListener>& b) {
    b.Field("showAd", &DummyLoadingListener::showAd);
    b.Field("showNextUI", &DummyLoadingListener::showNextUI);
    b.Field("dummyTime", &DummyLoadingListener::dummyTime);
    b.Op("OnPress_CP1", &DummyLoadingListener::OnPress_CP1);
    b.Op("OnPress_CP2", &DummyLoadingListener::OnPress_CP2);
    b.Op("QuitLoading", &DummyLoadingListener::QuitLoading);
}

// Ad break.

void RawLoading::OnEnable() {
    // Only the PAUSE overlay freezes the game; the others let it run on behind them.
    if (loadingFor == LoadingFor::PAUSE) world().time.timeScale = 0;
    StartCoroutine(CR_AdBreak());
}

Task RawLoading::CR_AdBreak() {
    if (AdsManager* ads = panel::Ads()) ads->ShowRectBannerAd();
    // Counted in real time, because under PAUSE the time scale is 0 and a game-time wait would
    // never end.
    co_await WaitRealSeconds(beforeAd);
    // Time runs again before the transition, so whatever the event starts is not frozen.
    world().time.timeScale = 1;
    eventOnLoading.Invoke();
    // The rate prompt takes the place of the level-complete panel at this moment: no break then.
    const AllData* data = panel::Data();
    // Read after the event, so its changes count. Level 1 while unrated skips the interstitial;
    // level 2, or an app already rated, allows it. Missing data counts as no prompt.
    const bool ratePrompt = data && data->lastSelectedLevel_Mode1 == 1 && !data->appRated;
    // Fetched again instead of being held across the wait and the event.
    AdsManager* ads = panel::Ads();
    const bool interstitial = !ratePrompt && ads && ads->adOn;
    // The overlay goes first, so for MENU the banner is hidden before the interstitial is asked
    // for. From here on only locals are used, no members.
    gameObject()->SetActive(false);
    if (interstitial) ads->ShowInterstitialAd();
}

void RawLoading::OnDisable() {
    // For the other purposes the banner stays up when the overlay closes.
    if (loadingFor == LoadingFor::MENU)
        if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
}

void RawLoading::Bind(Binder<RawLoading>& b) {
    b.Field("loadingFor", &RawLoading::loadingFor);
    b.Field("eventOnLoading", &RawLoading::eventOnLoading);
    b.Field("beforeAd", &RawLoading::beforeAd);
    b.Field("timeToDestroy", &RawLoading::timeToDestroy);
}

// Filling ring.

void AudiLoading::Start() {
    Image* ring = circleImages.Get();
    if (!ring) return;
    cirl = tween::Fill(*ring, 1, duration);
    // Loops without end, so it runs until OnDisable kills it.
    cirl.SetDelay(delayTimes).SetLoops(-1, loopType).SetEase(ease);
}

void AudiLoading::OnDisable() {
    // Without a ring, Start returned early and there is no tween to kill.
    if (cirl.active()) cirl.Kill(false);
}

void AudiLoading::Bind(Binder<AudiLoading>& b) {
    b.Field("circleImages", &AudiLoading::circleImages);
    b.Field("delayTimes", &AudiLoading::delayTimes);
    b.Field("loopType", &AudiLoading::loopType);
    b.Field("ease", &AudiLoading::ease);
    b.Field("duration", &AudiLoading::duration);
}

// Level-end calls.

void LevelEndCalls::HUD_Status(bool on) {
    // The controller is looked up at the time of the call; with none registered, the call is
    // dropped.
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->HUD_Status(on);
}

void LevelEndCalls::LevelCompleteHandling() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LevelCompleteHandling();
}

void LevelEndCalls::LevelFailHandling() {
    if (GameplayController* gc = ToolsManager::gameplayController.Get()) gc->LevelFailHandling();
}

void LevelEndCalls::Bind(Binder<LevelEndCalls>& b) {
    b.Op("HUD_Status", &LevelEndCalls::HUD_Status);
    b.Op("LevelCompleteHandling", &LevelEndCalls::LevelCompleteHandling);
    b.Op("LevelFailHandling", &LevelEndCalls::LevelFailHandling);
}

} // namespace vq
