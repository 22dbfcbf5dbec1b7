#pragma once
// The one place the game asks for advertising: interstitial breaks between screens, the
// rectangle banner on some panels and rewarded breaks. Screens call these operations and read
// the flags; only this facade talks to the ads provider. It also carries the facade's own path
// to the analytics client (LogEvent), gated on device memory and the client being ready.
//
// Placements never fail and never block: an ad that is not loaded is simply not shown.
// Rewards are granted by the callers before ShowRewardedVideoAd; nothing here grants anything.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/analytics/AnalyticsClient.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace vq {

namespace ads {
class LocalAdsProvider;
}
class RectBannerAdReference;
class InterstitialReference;
class BannerAdReference;
class Canvas;

class AdsManager final : public Component {
public:
    /// The live facade.
    static Handle<AdsManager> Instance;

    float memorySize = 0;         // megabytes, read from the device when created
    bool CanShowRewarded = false; // content; a rewarded break can be shown now
    bool adOn = false;            // content; gate of the conditional interstitials
    bool canShowAd = true;
    bool isShowingAd = false;
    bool adsSdkLoaded = false;
    std::vector<Handle<RectBannerAdReference>> rectBannerReference; // content, waterfall order
    int _loadIndexRectAD = 0;
    std::vector<Handle<InterstitialReference>> interstitialReferences; // content, waterfall order
    int _loadIndex = 0;
    std::vector<Handle<BannerAdReference>> bannerReferences; // content
    std::string adsAppID = "game.velquor.local";             // content

    /// The analytics client's dependency status as last reported; written by the client's
    /// thread, read here.
    analytics::DependencyStatus _dependencyStatus() const { return analyticsStatus->dependencyStatus; }
    /// The analytics client initialised through this facade.
    bool analyticsClientReady() const { return analyticsStatus->clientReady; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The ads start-up sequence, once the provider reports that it is up.
    void InitializeAds();

    // Waterfalls: each call requests the next configured unit, in list order, one at a time.
    void LoadRectAdNext();
    void RequestRectBannerAd();
    void LoadNextAd();
    void RequestInterstitialAd();

    // Placements.
    void ShowInterstitialAd();
    void ShowRectBannerAd();
    void HideRectBannerAd();
    void ShowRewardedVideoAd();

    // Provider hooks and bookkeeping.
    void CheckIfCanShowVideo();
    void HandleAdDidPresentFullScreenContent();
    void RequestRewardedVideoAd();
    void RequestBannerAd();
    void LoadNextBannerAd();
    void RequestOpenAD();
    void OnAdFullScreenContentClosed();
    void Reward();
    void HideLoadingAdPanel();
    void ShowBanner();

    // Analytics through the facade.
    void AnalyticsInitialization();
    void LogEvent(const std::string& message);

    /// The ads provider on this object.
    ads::LocalAdsProvider* provider() const;

    static void Bind(Binder<AdsManager>& b);

private:
    // Shared with the client's worker thread, which may outlive this component.
    struct AnalyticsStatus {
        std::atomic<analytics::DependencyStatus> dependencyStatus{analytics::DependencyStatus::UnavailableOther};
        std::atomic<bool> clientReady{false};
    };

    Task CR_InitializeAds();
    Task CR_AnalyticsAfterStart();
    Task CR_ShowBanner();
    /// A full-screen break over a level holds it as a phone does under an ad: game time stops
    /// (the countdown, the stopwatch and the level's timers wait for the player) and the HUD is
    /// hidden by switching its canvas off, so nothing of it is drawn or pressed while the HUD
    /// keeps its held inputs. The break's end brings both back as they were, unless the game has
    /// moved on meanwhile (another scene, a panel that set the time scale itself).
    void HoldGameForBreak();
    void ReleaseGameAfterBreak();

    std::shared_ptr<AnalyticsStatus> analyticsStatus = std::make_shared<AnalyticsStatus>();
    bool readyLogged = false;
    bool duplicate = false;
    Handle<ads::LocalAdsProvider> adsProvider;
    Handle<Canvas> hiddenHUDCanvas;
    bool holdingTime = false;
    float heldTimeScale = 1;
};

} // namespace vq
