/*
 * Runs the game's ad breaks, and a small analytics path, through one surviving instance. Awake
 * claims Instance and finds or adds the provider; Start initialises it, and its callback begins a
 * staggered sequence of first requests. Full-screen breaks hand the provider two callbacks, one
 * that holds the level on opening and one that releases it on closing. These capture handles
 * instead of raw pointers, because the component may be gone when they run. Analytics results
 * arrive on the client's thread in a shared status object, which the main thread reads.
 */
#include "game/services/AdsManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/services/AnalyticsRouting.h"
#include "game/services/BannerAdReference.h"
#include "game/services/InterstitialReference.h"
#include "game/services/RectBannerAdReference.h"
#include "packages/ads/LocalAdsProvider.h"

#include <exception>

namespace vq {

Handle<AdsManager> AdsManager::Instance;

ads::LocalAdsProvider* AdsManager::provider() const { return adsProvider.Get(); }

void AdsManager::Awake() {
    if (Instance && Instance.Get() != this) {
        // A second facade, e.g. from the start-up scene built again: the first one stays.
        duplicate = true;
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
    memorySize = static_cast<float>(Application::systemMemorySizeMB());
    ConnectAnalyticsToSave();

    ads::LocalAdsProvider* p = gameObject()->GetComponent<ads::LocalAdsProvider>();
    if (!p) {
        p = gameObject()->AddComponent<ads::LocalAdsProvider>();
        // Settings are read only for a provider added here. One already on the object keeps its
        // own, and without a data folder the added one keeps its defaults.
        if (!PersistentDataPath().empty())
            p->settings = ads::LoadAdsSettings(ads::AdsSettingsFileIn(PersistentDataPath()));
    }
    adsProvider = p;
}

void AdsManager::Start() {
    // A duplicate left Awake before it got a provider, and it must not start the analytics client
    // a second time.
    if (duplicate) return;
    StartCoroutine(CR_AnalyticsAfterStart());
    if (ads::LocalAdsProvider* p = provider()) {
        Handle<AdsManager> self(this);
        p->Initialize(adsAppID, [self] {
            if (AdsManager* ads = self.Get()) ads->InitializeAds();
        });
    }
}

void AdsManager::Update() {
    // The client reports readiness on its own thread; the console line is written here.
    if (!readyLogged && analyticsClientReady()) {
        readyLogged = true;
        Debug::Log("Analytics client is ready");
    }
}

void AdsManager::OnDestroy() {
    // The check matters when a duplicate is destroyed: it must not clear the handle of the facade
    // that stays.
    if (Instance.Get() == this) Instance = {};
}

Task AdsManager::CR_AnalyticsAfterStart() {
    co_await WaitSeconds(1.5);
    try {
        AnalyticsInitialization();
    } catch (const std::exception& e) {
        // The next event sent through the facade tries again.
        Debug::LogWarning(std::string("analytics: the client could not start: ") + e.what());
    }
}

void AdsManager::InitializeAds() { StartCoroutine(CR_InitializeAds()); }

// Spreads the first requests out: the rectangle banner follows after a wait of 0.5 seconds, the
// interstitial and the rewarded break after another 0.5.
Task AdsManager::CR_InitializeAds() {
    Debug::Log("Intialization sucessfull");
    adsSdkLoaded = true;
    co_await WaitSeconds(0.5);
    LoadRectAdNext();
    co_await WaitSeconds(0.5);
    LoadNextAd();
    // The provider's own start: get the first rewarded break ready.
    RequestRewardedVideoAd();
}

void AdsManager::LoadRectAdNext() {
    // The index moves on before the request and nothing here resets it, so with two units the
    // third call ends at this check. An empty handle still uses up its turn.
    if (_loadIndexRectAD < 0 || _loadIndexRectAD >= static_cast<int>(rectBannerReference.size())) return;
    RectBannerAdReference* unit = rectBannerReference[static_cast<size_t>(_loadIndexRectAD)].Get();
    ++_loadIndexRectAD;
    if (unit) unit->RequestRectBanner();
}

void AdsManager::RequestRectBannerAd() { LoadRectAdNext(); }

// The same walk as LoadRectAdNext with an index of its own, so the two lists advance
// independently.
void AdsManager::LoadNextAd() {
    if (_loadIndex < 0 || _loadIndex >= static_cast<int>(interstitialReferences.size())) return;
    InterstitialReference* unit = interstitialReferences[static_cast<size_t>(_loadIndex)].Get();
    ++_loadIndex;
    if (unit) unit->RequestInterstitialAd();
}

void AdsManager::RequestInterstitialAd() { LoadNextAd(); }

void AdsManager::ShowInterstitialAd() {
    ads::LocalAdsProvider* p = provider();
    if (!p) return;
    // Only the first loaded unit in list order is tried. With units 0 and 1 not loaded and 2
    // loaded, unit 2 is offered; if the provider declines it, later units are not tried.
    for (const auto& h : interstitialReferences) {
        InterstitialReference* unit = h.Get();
        if (!unit || !unit->isInterstitialLoaded) continue;
        Handle<AdsManager> self(this);
        Handle<InterstitialReference> shown(unit);
        const bool started = p->ShowInterstitial(
            unit->interstitialId,
            [self] {
                if (AdsManager* ads = self.Get()) {
                    ads->HoldGameForBreak();
                    ads->HandleAdDidPresentFullScreenContent();
                }
            },
            [self, shown] {
                if (AdsManager* ads = self.Get()) ads->ReleaseGameAfterBreak();
                if (InterstitialReference* u = shown.Get()) u->HandleOnInterstitialAdClosed();
            });
        // Cleared only when the break started, so a declined unit stays marked as loaded for a
        // later call.
        if (started) unit->isInterstitialLoaded = false;
        return;
    }
}

void AdsManager::ShowRectBannerAd() {
    ads::LocalAdsProvider* p = provider();
    if (!p) return;
    // Unlike the interstitial loop, this one moves on to the next loaded unit when the provider
    // declines, and stops at the first banner that is shown.
    for (const auto& h : rectBannerReference)
        if (RectBannerAdReference* unit = h.Get();
            unit && unit->isBannerLoaded && p->ShowRectBanner(unit->rectBannerID))
            return;
}

void AdsManager::HideRectBannerAd() {
    if (ads::LocalAdsProvider* p = provider()) p->HideRectBanner();
}

void AdsManager::ShowRewardedVideoAd() {
    canShowAd = false;
    ads::LocalAdsProvider* p = provider();
    if (!p) return;
    Handle<AdsManager> self(this);
    p->ShowRewarded(
        [self] {
            if (AdsManager* ads = self.Get()) {
                ads->HoldGameForBreak();
                ads->HandleAdDidPresentFullScreenContent();
            }
        },
        [self] {
            if (AdsManager* ads = self.Get()) {
                // The level is released before the bookkeeping; the close step comes last because
                // it already asks for the next rewarded break.
                ads->ReleaseGameAfterBreak();
                ads->Reward();
                ads->OnAdFullScreenContentClosed();
            }
        });
    // The break is used up whether it started or not; the next one is asked for on close.
    CheckIfCanShowVideo();
}

void AdsManager::CheckIfCanShowVideo() {
    // Stays false until the load callback installed by RequestRewardedVideoAd sets it again.
    CanShowRewarded = false;
    CancelInvoke("CheckIfCanShowVideo");
}

void AdsManager::HandleAdDidPresentFullScreenContent() { isShowingAd = true; }

void AdsManager::HoldGameForBreak() {
    // Only a level waits: the start-up and the menus go on under a break as they were timed.
    World& w = world();
    // The holdingTime test keeps a second hold from saving the stopped clock. At a time scale of
    // 0.5 the first hold stores 0.5 and sets 0; another hold before the release leaves the stored
    // 0.5 alone.
    if (ToolsManager::gameplayController.Get() && !holdingTime) {
        holdingTime = true;
        heldTimeScale = w.time.timeScale;
        w.time.timeScale = 0;
    }
    // Switching the HUD object off instead would run its disable step, which lets go of the
    // held driving inputs and stops the stopwatch for good.
    HUDListner* hud = ToolsManager::hudListner.Get();
    if (!hud) return;
    Canvas* canvas = hud->transform()->root()->gameObject()->GetComponent<Canvas>();
    // A canvas that is already off is not remembered, so the release never switches on one that
    // this method did not switch off.
    if (!canvas || !canvas->enabled()) return;
    canvas->SetEnabled(false);
    hiddenHUDCanvas = canvas;
}

void AdsManager::ReleaseGameAfterBreak() {
    World& w = world();
    // The saved scale goes back only while the clock still stands at 0. If something set it to 1
    // during the break, that 1 is kept. The flag is cleared either way, so the next break records
    // a fresh scale.
    if (holdingTime && w.time.timeScale == 0) w.time.timeScale = heldTimeScale;
    holdingTime = false;
    if (Canvas* canvas = hiddenHUDCanvas.Get()) canvas->SetEnabled(true);
    hiddenHUDCanvas = {};
}

void AdsManager::RequestRewardedVideoAd() {
    ads::LocalAdsProvider* p = provider();
    if (!p) return;
    Handle<AdsManager> self(this);
    p->LoadRewarded([self] {
        if (AdsManager* ads = self.Get()) ads->CanShowRewarded = true;
    });
}

// The local provider has no small banners and no app-open ads.
void AdsManager::RequestBannerAd() {}
void AdsManager::LoadNextBannerAd() {}
void AdsManager::RequestOpenAD() {}

// Ends the showing state and asks for the next rewarded break, which makes CanShowRewarded true
// once it has loaded.
void AdsManager::OnAdFullScreenContentClosed() {
    isShowingAd = false;
    canShowAd = true;
    RequestRewardedVideoAd();
}

void AdsManager::Reward() {}

void AdsManager::HideLoadingAdPanel() {}

void AdsManager::ShowBanner() { StartCoroutine(CR_ShowBanner()); }

Task AdsManager::CR_ShowBanner() { co_await WaitSeconds(0.3); }

void AdsManager::AnalyticsInitialization() {
    // Copied to a local so that the callback shares ownership of the status and does not capture
    // this, which may be destroyed before the client answers.
    std::shared_ptr<AnalyticsStatus> status = analyticsStatus;
    analytics::AnalyticsClient::CheckAndFixDependenciesAsync([status](analytics::DependencyStatus result) {
        // On the client's thread: only the two shared flags and the client's switch are touched.
        status->dependencyStatus = result;
        if (result == analytics::DependencyStatus::Available) {
            analytics::AnalyticsClient::SetAnalyticsCollectionEnabled(true);
            // Set last: a reader that sees this flag true comes after the status was stored and
            // collection was switched on.
            status->clientReady = true;
        }
    });
}

// Drops the event below 1024 megabytes, so 1023 sends nothing and 1024 goes on; memorySize is 0
// until Awake fills it. While the client is not ready the event is also lost, but if a network is
// reachable it triggers another start attempt, so that later events can get through.
void AdsManager::LogEvent(const std::string& message) {
    if (memorySize < 1024) return;
    if (!analyticsClientReady()) {
        if (Application::internetReachability() == NetworkReachability::NotReachable) return;
        try {
            AnalyticsInitialization();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception Generated") + e.what());
        }
        return;
    }
    analytics::AnalyticsClient::LogEvent(message);
}

void AdsManager::Bind(Binder<AdsManager>& b) {
    b.Field("CanShowRewarded", &AdsManager::CanShowRewarded);
    b.Field("adOn", &AdsManager::adOn);
    b.Field("rectBannerReference", &AdsManager::rectBannerReference);
    b.Field("interstitialReferences", &AdsManager::interstitialReferences);
    b.Field("bannerReferences", &AdsManager::bannerReferences);
    b.Field("adsAppID", &AdsManager::adsAppID);
    b.Op("InitializeAds", &AdsManager::InitializeAds);
    b.Op("LoadRectAdNext", &AdsManager::LoadRectAdNext);
    b.Op("RequestRectBannerAd", &AdsManager::RequestRectBannerAd);
    b.Op("LoadNextAd", &AdsManager::LoadNextAd);
    b.Op("RequestInterstitialAd", &AdsManager::RequestInterstitialAd);
    b.Op("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
    b.Op("ShowRectBannerAd", &AdsManager::ShowRectBannerAd);
    b.Op("HideRectBannerAd", &AdsManager::HideRectBannerAd);
    b.Op("ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAd);
    b.Op("CheckIfCanShowVideo", &AdsManager::CheckIfCanShowVideo);
    b.Op("HandleAdDidPresentFullScreenContent", &AdsManager::HandleAdDidPresentFullScreenContent);
    b.Op("RequestRewardedVideoAd", &AdsManager::RequestRewardedVideoAd);
    b.Op("RequestBannerAd", &AdsManager::RequestBannerAd);
    b.Op("LoadNextBannerAd", &AdsManager::LoadNextBannerAd);
    b.Op("RequestOpenAD", &AdsManager::RequestOpenAD);
    b.Op("OnAdFullScreenContentClosed", &AdsManager::OnAdFullScreenContentClosed);
    b.Op("Reward", &AdsManager::Reward);
    b.Op("HideLoadingAdPanel", &AdsManager::HideLoadingAdPanel);
    b.Op("ShowBanner", &AdsManager::ShowBanner);
    b.Op("LogEvent", &AdsManager::LogEvent);
}

} // namespace vq
