/*
 * Covers the screen for a fixed stretch of game time, with the sound off and promotion cards
 * filled in. OnEnable stamps the time and starts the countdown, Update redraws the bar from that
 * stamp, and the countdown destroys the object. OnDisable undoes the mute and the panel entry.
 */
#include "game/ui/loadingscreen.h"

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/ui/PanelCalls.h"
#include "game/ui/PromotionCalls.h"

#include <algorithm>

namespace vq {

void loadingscreen::OnEnable() {
    // It outlives the scene whose wait it covers: the next scene loads behind it.
    world().DontDestroyOnLoad(gameObject());
    // Set before the ShowProgress call below, which measures from it.
    shownAt = world().time.time;
    StartCoroutine(StartCountdown(countdownStart));
    coolingDown = true;
    panel::AddActive(gameObject());
    AudioListener::setVolume(0);
    // A card without a game behind it is no dead button: it is not shown.
    for (size_t i = 0; i < games.size(); ++i) {
        GameObject* card = games[i].Get();
        if (!card) continue;
        // A card's place in the list picks its game, so card 0 must be the one whose button runs
        // OnPress_CP1.
        const ads::PromotedGame* game = promo::Game(static_cast<int>(i));
        card->SetActive(game != nullptr);
        if (game) promo::FillCard(card, *game);
    }
    ShowProgress();
}

void loadingscreen::Update() { ShowProgress(); }

void loadingscreen::OnDisable() {
    panel::RemoveActive(gameObject());
    AudioListener::setVolume(1);
}

void loadingscreen::OnPress_CP1() {
    panel::Click();
    promo::OpenGame(0);
}

void loadingscreen::OnPress_CP2() {
    panel::Click();
    promo::OpenGame(1);
}

Task loadingscreen::StartCountdown(float countdownValue) {
    currCountdownValue = countdownValue;
    // From 10 down to 4 makes six waits of 0.75 s, 4.5 s in all. The test comes before the wait,
    // so a start value of 4 or less ends the screen at once.
    while (currCountdownValue > countdownEnd) {
        co_await WaitSeconds(countdownStep);
        currCountdownValue -= 1;
    }
    world().Destroy(gameObject());
}

void loadingscreen::ShowProgress() {
    Image* fill = progressFill.Get();
    if (!fill) return;
    const double shown = world().time.time - shownAt;
    // Follows the clock and not the stepped countdown, so the bar moves smoothly: 2.25 s gives
    // 0.5. The clamp holds it at 1 when a frame runs past the end.
    fill->fillAmount = static_cast<float>(std::clamp(shown / countdownSeconds, 0.0, 1.0));
}

void loadingscreen::Bind(Binder<loadingscreen>& b) {
    b.Field("loadingtext", &loadingscreen::loadingtext);
    b.Field("currCountdownValue", &loadingscreen::currCountdownValue);
    b.Field("coolingDown", &loadingscreen::coolingDown);
    b.Field("waitTime", &loadingscreen::waitTime);
    b.Field("progressFill", &loadingscreen::progressFill);
    b.Field("games", &loadingscreen::games);
    b.Op("OnPress_CP1", &loadingscreen::OnPress_CP1);
    b.Op("OnPress_CP2", &loadingscreen::OnPress_CP2);
}

} // namespace vq
