#include "game/levelplay/BotDriver.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/DataBase.h"
#include "game/core/Saturating.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/levelplay/LevelCompleteListner.h"
#include "game/levelplay/LevelContent.h"
#include "game/levelplay/TrackPath.h"
#include "game/ui/ScoreCount.h"
#include "packages/vehicle/CarController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vq {

BotOutcome BotDriver::outcome;

std::string BotOutcome::Line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "level %d:%d %s time %.2f s coins paid %d retries %d", mode, level,
                  completed ? "completed" : "failed", static_cast<double>(seconds), coinsPaid, retries);
    return buf;
}

bool BotDriver::PaymentExpected() const {
    const AssetCatalogue* assets = world().assets();
    return assets && assets->Exists(std::string("UI/") + std::string(Constants::uiName_LevelComplete));
}

void BotDriver::SetSteer(int s) {
    HUDListner* hud = ToolsManager::hudListner.Get();
    if (!hud || s == steer) return;
    // Let go of the side held, then press the other, as two thumbs on the two buttons do.
    if (steer < 0) hud->OnRelease_Steer1();
    else if (steer > 0) hud->OnRelease_Steer2();
    if (s < 0) hud->OnPress_LeftSteer();
    else if (s > 0) hud->OnPress_RightSteer();
    steer = s;
}

void BotDriver::SetGas(bool on) {
    HUDListner* hud = ToolsManager::hudListner.Get();
    if (!hud || on == gas) return;
    if (on) hud->OnPress_Gas();
    else hud->OnRelease_Gas();
    gas = on;
}

void BotDriver::SetBoost(bool on) {
    HUDListner* hud = ToolsManager::hudListner.Get();
    if (!hud || on == boosting) return;
    if (on) hud->OnPress_NOS();
    else hud->OnRelease_NOS();
    boosting = on;
}

void BotDriver::SetBrake(bool on) {
    HUDListner* hud = ToolsManager::hudListner.Get();
    if (!hud || on == braking) return;
    if (on) hud->OnPress_Brake();
    else hud->OnRelease_Brake();
    braking = on;
}

std::string BotOutcome::UnfinishedLine(std::string_view gameSeconds) const {
    return "level " + std::to_string(mode) + ":" + std::to_string(level) + " unfinished after " +
           std::string(gameSeconds) +
           " s of game time: " + (waitingFor.empty() ? std::string("the game scene never loaded") : waitingFor);
}

void BotDriver::Finish(bool completed, float seconds, int paid) {
    outcome.finished = true;
    outcome.completed = completed;
    outcome.seconds = seconds;
    outcome.coinsPaid = std::max(paid, 0);
    outcome.waitingFor.clear();
}

void BotDriver::Update() {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    DataBase* db = ToolsManager::DB();
    if (outcome.finished) {
        // A run that ended stays ended until the game scene is loaded again (Next, Restart, or a
        // level picked later): the windowed game goes on, and the autopilot drives that run too.
        // Headless callers stop at the first outcome.
        if (!gc || runController.Get() == gc) return;
        outcome = {};
        completedAt = -1;
        runStarted = hudSeen = drivingSeen = false;
    }
    if (!db) {
        outcome.waitingFor = "the save record is missing";
        return;
    }
    World& w = world();
    if (!gc) {
        if (completedAt >= 0) {
            // The level-complete panel has led out of the game scene (Home): the run is over.
            outcome.paymentExpected = PaymentExpected();
            Finish(true, outcome.seconds, ClampToInt(int64_t{db->allData.goldCoins} - coinsAtStart));
            return;
        }
        if (!runStarted) {
            // Not started yet: the level the save selects is the one a run would drive.
            outcome.mode = db->allData.lastSelectedGameMode;
            outcome.level = CurrentLevelIndex(db->allData);
        }
        outcome.waitingFor =
            runStarted ? "the game scene closed before the level ended" : "the game scene never loaded";
        return;
    }
    if (runController.Get() != gc) {
        if (completedAt >= 0) {
            // Next (or Restart) has loaded the game scene again: the completed run is over.
            outcome.paymentExpected = PaymentExpected();
            Finish(true, outcome.seconds, ClampToInt(int64_t{db->allData.goldCoins} - coinsAtStart));
            return;
        }
        // A new run of the game scene.
        runController = gc;
        runStarted = true;
        levelStart = w.time.time;
        coinsAtStart = db->allData.goldCoins;
        outcome.mode = db->allData.lastSelectedGameMode;
        outcome.level = CurrentLevelIndex(db->allData);
        gas = boosting = braking = false;
        steer = 0;
        lastIndex = 0;
        retryShownAt = completedAt = cardShownAt = -1;
    }
    const double now = w.time.time;
    if (gc->levelFail) {
        Finish(false, static_cast<float>(now - levelStart), 0);
        return;
    }
    if (gc->levelComplete) {
        if (completedAt < 0) {
            completedAt = now;
            HUDListner* hud = ToolsManager::hudListner.Get();
            outcome.seconds = Preferences::GetFloat("time", hud ? hud->timeRemaining : 0.0f);
        }
        const int paid = ClampToInt(int64_t{db->allData.goldCoins} - coinsAtStart);
        outcome.paymentExpected = PaymentExpected();
        if (!outcome.paymentExpected || paid > 0) {
            Finish(true, outcome.seconds, paid);
            return;
        }
        LeaveCompletePanel();
        return;
    }
    Drive();
}

void BotDriver::LeaveCompletePanel() {
    // Wait for the reward's count-up to end, then leave as a player would (leaving earlier pays
    // only what has been counted so far): by Next, or where a mode's last level offers none, by
    // Home, the way back to the menu.
    World& w = world();
    bool counted = false;
    for (ScoreCount* count : w.FindObjectsOfType<ScoreCount>())
        if (count->targetScore > 0 && !count->counting()) counted = true;
    Button* next = nullptr;
    Button* home = nullptr;
    for (Button* b : w.FindObjectsOfType<Button>())
        for (const EventCall& call : b->onClick.calls) {
            if (!b->interactable) continue;
            // The rate prompt comes first on some levels: close it, the panel follows.
            if (call.operation == "OnPress_Close" &&
                b->gameObject()->transform()->root()->gameObject()->name == "RateUs") {
                b->Click();
                return;
            }
            // The panel's own ways out (the answer Next of a level-fail panel is not one).
            GameObject* target = call.target.Get();
            if (!target || !target->GetComponent<LevelCompleteListner>()) continue;
            if (call.operation == "OnPress_Next") next = b;
            if (call.operation == "OnPress_Home") home = b;
        }
    if (!next && !home) {
        outcome.waitingFor = "the level-complete panel never offered Next or Home";
        return;
    }
    if (!counted) {
        outcome.waitingFor = "the level-complete panel never finished counting the reward";
        return;
    }
    outcome.waitingFor = "the level-complete panel did not pay the reward";
    if (home && (leaveByHome || !next)) home->Click();
    else if (next) next->Click();
}

bool BotDriver::ReadTutorial() {
    HUDListner* hud = ToolsManager::hudListner.Get();
    GameObject* panel = hud ? hud->tutorialPanel.Get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) {
        cardShownAt = -1;
        return false;
    }
    SetSteer(0);
    SetGas(false);
    SetBoost(false);
    SetBrake(false);
    const double now = world().time.time;
    if (cardShownAt < 0) cardShownAt = now;
    outcome.waitingFor = "reading the tutorial's card";
    // Game time: the first card pops up a moment after it opens, and each voice-over has begun.
    constexpr double readSeconds = 1.5;
    if (now - cardShownAt < readSeconds) return true;
    for (Button* b : panel->GetComponentsInChildren<Button>())
        for (const EventCall& call : b->onClick.calls)
            if (call.operation == "OnPress_Okay" && b->interactable && b->isActiveAndEnabled()) {
                cardShownAt = now; // the next card is read afresh
                b->Click();
                return true;
            }
    outcome.waitingFor = "the tutorial's card offers no OKAY";
    return true;
}

void BotDriver::Drive() {
    GameplayController* gc = ToolsManager::gameplayController.Get();
    HUDListner* hud = ToolsManager::hudListner.Get();
    World& w = world();
    if (!hud) {
        outcome.waitingFor = hudSeen ? "the HUD went away" : "the HUD never appeared";
        return;
    }
    hudSeen = true;
    if (!hud->gameObject()->activeInHierarchy()) {
        outcome.waitingFor = "the HUD is hidden";
        return;
    }
    if (ReadTutorial()) return;
    // Off the track: retry once the ring has been seen.
    if (hud->retry && hud->retry->activeInHierarchy()) {
        if (retryShownAt < 0) retryShownAt = w.time.time;
        if (w.time.time - retryShownAt > 0.8) {
            SetSteer(0);
            SetBoost(false);
            hud->OnPress_Retry();
            ++outcome.retries;
            retryShownAt = -1;
            lastIndex = 0;
        }
        return;
    }
    if (!hud->carControlsPanel || !hud->carControlsPanel->activeInHierarchy()) {
        // Not driving yet (start show, countdown) or the finish has taken the controls.
        SetSteer(0);
        outcome.waitingFor = drivingSeen ? "the car controls went away before the finish"
                                         : "the car controls never appeared after the start show";
        return;
    }
    drivingSeen = true;
    GameObject* car = gc->spawnedVehicle.Get();
    TrackPath* path = w.FindObjectOfType<TrackPath>();
    if (!car || !car->activeInHierarchy() || !path || path->points.size() < 2) {
        SetGas(true);
        outcome.waitingFor =
            !car || !car->activeInHierarchy() ? "there is no car to drive" : "the level has no centre line to follow";
        return;
    }
    const glm::mat4 toWorld = path->transform()->localToWorldMatrix();
    const Transform* t = car->transform();
    const glm::vec3 p = t->position();
    // The nearest point, searched near the last one so that crossings (loops) do not confuse it.
    size_t best = lastIndex;
    float bestD = 1e30f;
    const size_t n = path->points.size();
    const size_t from = lastIndex > 5 ? lastIndex - 5 : 0, to = std::min(n, lastIndex + 40);
    for (size_t i = from; i < to; ++i) {
        const glm::vec3 q = glm::vec3(toWorld * glm::vec4(path->points[i], 1));
        const float d = glm::length(q - p);
        if (d < bestD) bestD = d, best = i;
    }
    if (bestD > 25) { // lost (after a retry, say): search the whole line
        for (size_t i = 0; i < n; ++i) {
            const float d = glm::length(glm::vec3(toWorld * glm::vec4(path->points[i], 1)) - p);
            if (d < bestD) bestD = d, best = i;
        }
    }
    lastIndex = best;
    char where[96];
    std::snprintf(where, sizeof where, "still driving, at point %zu of %zu of the centre line", best, n);
    outcome.waitingFor = where;
    if (std::getenv("VELQUOR_BOT_TRACE") && w.time.frameCount % 30 == 0)
        std::fprintf(stderr, "bot t=%.1f at %.1f %.1f %.1f v=%.1f point %zu\n", w.time.time, static_cast<double>(p.x),
                     static_cast<double>(p.y), static_cast<double>(p.z),
                     static_cast<double>(car->GetComponent<CarController>()->speed()), best);
    size_t aim = best;
    float ahead = 0;
    const float speedNow = car->GetComponent<CarController>() ? car->GetComponent<CarController>()->speed() : 0.0f;
    const float reach = std::max(path->lookAhead, 0.5f * speedNow);
    while (aim + 1 < n && ahead < reach) {
        ahead += glm::length(path->points[aim + 1] - path->points[aim]);
        ++aim;
    }
    const glm::vec3 target = glm::vec3(toWorld * glm::vec4(path->points[aim], 1));
    const glm::vec3 local = glm::inverse(t->rotation()) * (target - p);
    const float want = std::clamp(3.0f * std::atan2(local.x, local.z), -1.0f, 1.0f);
    // The buttons are on or off: press them for a share of the frames that matches the wanted lock.
    steerDebt += want;
    int s = 0;
    if (steerDebt >= 0.5f) s = 1, steerDebt -= 1;
    else if (steerDebt <= -0.5f) s = -1, steerDebt += 1;
    SetSteer(s);
    const float limit = best < path->speedLimit.size() ? path->speedLimit[best] : 0.0f;
    const float speed = car->GetComponent<CarController>() ? car->GetComponent<CarController>()->speed() : 0.0f;
    const bool over = limit > 0 && speed > limit;
    SetBoost(!over && best < path->boost.size() && path->boost[best] != 0);
    SetGas(!over);
    SetBrake(limit > 0 && speed > limit + 3);
}

} // namespace vq
