#pragma once
// The local ads provider: house promotions and sponsor breaks instead of network ads.
//
// Units "load" a configurable moment after they are asked for (real time) and then report
// through the callback given with the request. Full-screen breaks (interstitials and rewarded
// breaks) cover the screen with a sponsor panel and a countdown, and close by themselves; the
// rectangle banner is a house promotion strip along the bottom edge. Each panel is an interface
// root of its own (its sorting order puts a break above every panel and the banner above the
// panels it accompanies), kept across scene loads and removed when the provider goes. What is
// on is read from the settings (AdsSettings).
//
// Callbacks run on the main thread, inside the frame, and never after the provider is gone.

#include "engine/scene/Component.h"
#include "packages/ads/AdsSettings.h"

#include <functional>
#include <set>
#include <string>

namespace vq {
class Text;
}

namespace vq::ads {

class LocalAdsProvider final : public Component {
public:
    using Callback = std::function<void()>;

    AdsSettings settings;

    /// Starts the provider; `onInitialized` runs once it is up (after initDelaySeconds).
    void Initialize(std::string appId, Callback onInitialized);
    bool initialized() const { return isInitialized; }
    const std::string& appId() const { return applicationId; }

    /// Asks for a rectangle banner unit; `onLoaded` runs when it is ready. Nothing is ever
    /// ready while banners are switched off.
    void LoadRectBanner(const std::string& unitId, Callback onLoaded);
    /// Shows the house banner for a loaded unit; false when the unit has not loaded.
    bool ShowRectBanner(const std::string& unitId);
    void HideRectBanner();
    bool rectBannerShown() const;

    /// Asks for an interstitial unit; `onLoaded` runs when it is ready (never while interstitials
    /// are switched off).
    void LoadInterstitial(const std::string& unitId, Callback onLoaded);
    bool interstitialLoaded(const std::string& unitId) const { return loadedInterstitials.count(unitId) > 0; }
    /// Starts the break of a loaded unit, which is used up; false when it has not loaded or a
    /// break is already on screen.
    bool ShowInterstitial(const std::string& unitId, Callback onPresented, Callback onClosed);

    /// Asks for a rewarded break; `onReady` runs when one can be shown.
    void LoadRewarded(Callback onReady);
    bool rewardedReady() const { return rewardedIsReady; }
    /// Starts the ready rewarded break, which is used up; false when none is ready.
    bool ShowRewarded(Callback onPresented, Callback onClosed);

    /// A full-screen break is on screen.
    bool breakShowing() const;
    /// Seconds, real time, left on the break's countdown; 0 when none is on.
    double breakSecondsLeft() const;

    void Update() override;
    void OnDestroy() override;

private:
    enum class BreakKind { Interstitial, Rewarded };
    /// Runs `done` after `seconds` of real time, unless the provider goes first.
    Task CR_After(double seconds, Callback done);
    bool StartBreak(BreakKind kind, Callback onPresented, Callback onClosed);
    void EndBreak();

    bool isInitialized = false;
    bool initializing = false;
    std::string applicationId;
    std::set<std::string> loadedRectBanners;
    std::set<std::string> loadedInterstitials;
    bool rewardedIsReady = false;
    bool rewardedLoading = false;

    Handle<GameObject> breakPanel;
    Handle<Text> countdownLabel;
    double breakEndsAt = 0; // real time
    Callback onBreakClosed;
    Handle<GameObject> bannerPanel;
};

} // namespace vq::ads
