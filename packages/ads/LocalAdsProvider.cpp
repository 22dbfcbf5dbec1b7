#include "packages/ads/LocalAdsProvider.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace vq::ads {

namespace {

GameObject* AddLabel(World& world, GameObject* parent, const std::string& name, const std::string& text,
                     float fontSize) {
    GameObject* label = world.CreateGameObject(name, parent->transform());
    Text* t = label->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    return label;
}

std::string CountdownText(double secondsLeft) {
    return "Back to the race in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, secondsLeft))));
}

} // namespace

Task LocalAdsProvider::CR_After(double seconds, Callback done) {
    co_await WaitRealSeconds(seconds);
    if (done) done();
}

void LocalAdsProvider::Initialize(std::string appId, Callback onInitialized) {
    if (isInitialized || initializing) return;
    initializing = true;
    applicationId = std::move(appId);
    StartCoroutine(CR_After(settings.initDelaySeconds, [this, onInitialized = std::move(onInitialized)] {
        initializing = false;
        isInitialized = true;
        if (onInitialized) onInitialized();
    }));
}

void LocalAdsProvider::LoadRectBanner(const std::string& unitId, Callback onLoaded) {
    if (!settings.rectBanners) return;
    StartCoroutine(CR_After(settings.loadDelaySeconds, [this, unitId, onLoaded = std::move(onLoaded)] {
        loadedRectBanners.insert(unitId);
        if (onLoaded) onLoaded();
    }));
}

bool LocalAdsProvider::ShowRectBanner(const std::string& unitId) {
    if (!loadedRectBanners.count(unitId)) return false;
    if (bannerPanel) return true;
    World& w = world();
    GameObject* panel = w.CreateGameObject("HouseBanner", transform());
    Image* backdrop = panel->AddComponent<Image>();
    backdrop->color = {0.09f, 0.12f, 0.2f, 0.95f};
    backdrop->sprite = "rounded";
    AddLabel(w, panel, "Heading", "VELQUOR", 40);
    AddLabel(w, panel, "Body", "New tracks and cars every season", 24);
    bannerPanel = panel;
    return true;
}

void LocalAdsProvider::HideRectBanner() {
    if (GameObject* panel = bannerPanel.Get()) world().Destroy(panel);
    bannerPanel = {};
}

bool LocalAdsProvider::rectBannerShown() const { return static_cast<bool>(bannerPanel); }

void LocalAdsProvider::LoadInterstitial(const std::string& unitId, Callback onLoaded) {
    if (!settings.interstitials) return;
    StartCoroutine(CR_After(settings.loadDelaySeconds, [this, unitId, onLoaded = std::move(onLoaded)] {
        loadedInterstitials.insert(unitId);
        if (onLoaded) onLoaded();
    }));
}

bool LocalAdsProvider::ShowInterstitial(const std::string& unitId, Callback onPresented, Callback onClosed) {
    if (!loadedInterstitials.count(unitId) || breakShowing()) return false;
    loadedInterstitials.erase(unitId);
    return StartBreak(BreakKind::Interstitial, std::move(onPresented), std::move(onClosed));
}

void LocalAdsProvider::LoadRewarded(Callback onReady) {
    if (!settings.rewarded || rewardedIsReady || rewardedLoading) return;
    rewardedLoading = true;
    StartCoroutine(CR_After(settings.loadDelaySeconds, [this, onReady = std::move(onReady)] {
        rewardedLoading = false;
        rewardedIsReady = true;
        if (onReady) onReady();
    }));
}

bool LocalAdsProvider::ShowRewarded(Callback onPresented, Callback onClosed) {
    if (!rewardedIsReady || breakShowing()) return false;
    rewardedIsReady = false;
    return StartBreak(BreakKind::Rewarded, std::move(onPresented), std::move(onClosed));
}

bool LocalAdsProvider::breakShowing() const { return static_cast<bool>(breakPanel); }

double LocalAdsProvider::breakSecondsLeft() const {
    if (!breakShowing()) return 0;
    return std::max(0.0, breakEndsAt - world().time.unscaledTime);
}

bool LocalAdsProvider::StartBreak(BreakKind kind, Callback onPresented, Callback onClosed) {
    World& w = world();
    GameObject* panel = w.CreateGameObject("SponsorBreak", transform());
    panel->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.97f};
    if (kind == BreakKind::Rewarded) {
        AddLabel(w, panel, "Heading", "SPONSORED BREAK", 64);
        AddLabel(w, panel, "Body", "Thanks for supporting Velquor. Your reward is already yours.", 30);
    } else {
        AddLabel(w, panel, "Heading", "VELQUOR PRESENTS", 64);
        AddLabel(w, panel, "Body", "Thirty tracks, two modes, one stopwatch.", 30);
    }
    GameObject* countdown = AddLabel(w, panel, "Countdown", CountdownText(settings.breakSeconds), 36);
    countdownLabel = countdown->GetComponent<Text>();
    breakPanel = panel;
    breakEndsAt = w.time.unscaledTime + settings.breakSeconds;
    onBreakClosed = std::move(onClosed);
    if (onPresented) onPresented();
    return true;
}

void LocalAdsProvider::EndBreak() {
    if (GameObject* panel = breakPanel.Get()) world().Destroy(panel);
    breakPanel = {};
    countdownLabel = {};
    Callback closed = std::move(onBreakClosed);
    onBreakClosed = nullptr;
    if (closed) closed();
}

void LocalAdsProvider::Update() {
    if (!breakShowing()) return;
    const double left = breakSecondsLeft();
    if (Text* label = countdownLabel.Get()) label->text = CountdownText(left);
    if (left <= 0) EndBreak();
}

} // namespace vq::ads
