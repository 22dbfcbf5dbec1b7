#include "packages/ads/LocalAdsProvider.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace vq::ads {

namespace {

// Full-screen breaks cover every panel, the loading screens included; the house banner sits
// above the panels it is shown with (level complete, pause, settings) and below message boxes.
constexpr int breakSortingOrder = 100;
constexpr int bannerSortingOrder = 28;

RectTransform* AddRect(GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform* rt = object->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

/// A root of its own, so that its sorting order places it among the panels, kept across scene
/// loads as the provider is; the provider removes it when it goes.
GameObject* AddPanel(World& world, const std::string& name, int sortingOrder) {
    GameObject* panel = world.CreateGameObject(name);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    world.DontDestroyOnLoad(panel);
    return panel;
}

GameObject* AddLabel(World& world, GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                     glm::vec2 position, glm::vec2 size) {
    GameObject* label = world.CreateGameObject(name, parent->transform());
    AddRect(label, {0.5f, 0.5f}, position, size);
    Text* t = label->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    return label;
}

std::string CountdownText(double secondsLeft) {
    return "Back to the game in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, secondsLeft))));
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
    GameObject* root = AddPanel(w, "HouseBanner", bannerSortingOrder);
    // A strip along the bottom edge, below the cards of the panels it comes with: heading on
    // the first line, the line of copy under it.
    GameObject* strip = w.CreateGameObject("Strip", root->transform());
    AddRect(strip, {0.5f, 0}, {0, 8}, {820, 84});
    Image* backdrop = strip->AddComponent<Image>();
    backdrop->color = {0.09f, 0.12f, 0.2f, 0.95f};
    backdrop->sprite = "rounded";
    AddLabel(w, strip, "Heading", "VELQUOR", 30, {0, 16}, {780, 38});
    AddLabel(w, strip, "Body", "New tracks and cars every season", 22, {0, -21}, {780, 30});
    bannerPanel = root;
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
    GameObject* panel = AddPanel(w, "SponsorBreak", breakSortingOrder);
    // Opaque, a pointer target over the whole screen and modal: nothing below shows through or
    // takes a press or the keyboard selection while the break is up.
    panel->GetComponent<Canvas>()->modal = true;
    panel->AddComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 1.0f};
    // Heading, body (room for two lines at the narrowest screen) and countdown one under the
    // other, in canvas units from the middle of the screen.
    const bool rewarded = kind == BreakKind::Rewarded;
    GameObject* card = w.CreateGameObject("Card", panel->transform());
    AddRect(card, {0.5f, 0.5f}, {0, 0}, {1240, 520});
    Image* cardImage = card->AddComponent<Image>();
    cardImage->color = {0.08f, 0.11f, 0.2f, 1};
    cardImage->sprite = "rounded";
    AddLabel(w, card, "Heading", rewarded ? "SPONSORED BREAK" : "VELQUOR PRESENTS", 64, {0, 150}, {1160, 90})
        ->GetComponent<Text>()
        ->color = {1, 0.82f, 0.2f, 1};
    AddLabel(w, card, "Body",
             rewarded ? "Thanks for supporting Velquor. Your reward is already yours."
                      : "Thirty tracks, two modes, one stopwatch.",
             30, {0, 20}, {1100, 100});
    GameObject* countdown =
        AddLabel(w, card, "Countdown", CountdownText(settings.breakSeconds), 36, {0, -150}, {1000, 56});
    countdown->GetComponent<Text>()->color = {0.45f, 0.85f, 1, 1};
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

void LocalAdsProvider::OnDestroy() {
    // The panels are roots of their own: they go with the provider, and no callback runs.
    if (GameObject* panel = breakPanel.Get()) world().Destroy(panel);
    if (GameObject* panel = bannerPanel.Get()) world().Destroy(panel);
    onBreakClosed = nullptr;
}

void LocalAdsProvider::Update() {
    if (!breakShowing()) return;
    const double left = breakSecondsLeft();
    if (Text* label = countdownLabel.Get()) label->text = CountdownText(left);
    if (left <= 0) EndBreak();
}

} // namespace vq::ads
