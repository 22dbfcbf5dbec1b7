#include "game/menus/ModeSelectionListner.h"

#include "game/menus/DailyClock.h"
#include "game/menus/MenuKeys.h"
#include "game/menus/StuntUnlock.h"

#include "engine/anim/Animation.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/Saturating.h"
#include "game/core/UIManager.h"
#include "game/ui/PanelCalls.h"

#include <random>

namespace vq {

namespace {

std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

} // namespace

std::string ModeSelectionListner::CountdownString(DateTime target, DateTime now) {
    int64_t span = 0;
    if (__builtin_sub_overflow(target.ticks, now.ticks, &span))
        span = target.ticks > now.ticks ? DateTime::maxTicks : -DateTime::maxTicks;
    span = std::clamp(span, -DateTime::maxTicks, DateTime::maxTicks);
    // Components of the span truncate toward zero, so a passed target counts down in negatives.
    const int64_t seconds = span / DateTime::ticksPerSecond;
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds / 60 % 60;
    return std::to_string(hours) + "H " + std::to_string(minutes) + "M " + std::to_string(seconds % 60) + "S";
}

std::string ModeSelectionListner::Get_DailyRewardTimeString() const {
    const AllData* data = panel::Data();
    return data ? CountdownString(data->nextDailyRewardTime, DateTime::Now()) : std::string();
}

std::string ModeSelectionListner::Get_ClassicModeTimeString() const {
    const AllData* data = panel::Data();
    return data ? CountdownString(data->classicMode_unlockDateTime, DateTime::Now()) : std::string();
}

void ModeSelectionListner::OnEnable() {
    panel::AddActive(gameObject());
    shownFrame = world().time.frameCount;
    UpdateTxts();
    ShowGiftState();
    ApplyMode2TimeRule();
}

void ModeSelectionListner::OnDisable() {
    // The sequences end with the panel; forget them so that the next show starts afresh.
    if (giftCountdown) StopCoroutine(giftCountdown);
    if (mode2Countdown) StopCoroutine(mode2Countdown);
    giftCountdown = {};
    mode2Countdown = {};
    panel::RemoveActive(gameObject());
}

void ModeSelectionListner::Update() {
    // Only while no box or dialog lies over the panel.
    if (!menu::BackPressedFor(*this, shownFrame)) return;
    if (Button* back = backButton.Get(); back && back->isActiveAndEnabled() && back->interactable) back->Click();
}

void ModeSelectionListner::ShowGiftState() {
    const AllData* data = panel::Data();
    if (!data) return;
    Animation* anim = giftImage ? giftImage->gameObject()->GetComponent<Animation>() : nullptr;
    if (daily::Due(*data, DateTime::Now())) {
        if (Text* t = dailyRewardTimeTxt.Get()) t->text = "Your Gift";
        if (anim) {
            // Not woken yet, it starts by itself as it is enabled next.
            anim->playAutomatically = true;
            if (anim->HasDefaultClip()) anim->Play();
        }
        return;
    }
    if (anim) anim->playAutomatically = false;
    StopGiftAnimation();
    if (giftCountdown) StopCoroutine(giftCountdown);
    giftCountdown = StartCoroutine(CR_GiftCountdown());
}

void ModeSelectionListner::StopGiftAnimation() {
    Animation* anim = giftImage ? giftImage->gameObject()->GetComponent<Animation>() : nullptr;
    if (!anim || !anim->HasDefaultClip()) return;
    // Back to the clip's first pose, so the gift rests as it looks before it starts to pulse.
    if (anim->Play()) anim->SetNormalizedTime(0);
    anim->Stop();
}

void ModeSelectionListner::ApplyMode2TimeRule() {
    AllData* data = panel::Data();
    if (!data) return;
    if (!data->mode2Unlocked) {
        if (DateTime::Now().ticks >= data->classicMode_unlockDateTime.ticks) {
            data->mode2Unlocked = true;
            panel::Message("You have unlocked After 48 HoursSTUNT Mode.", "Congratulations", false);
        } else {
            menu::OpenStuntByProgress(*data);
        }
    }
    if (data->mode2Unlocked) {
        if (mode2Countdown) StopCoroutine(mode2Countdown);
        mode2Countdown = {};
    } else if (!mode2Countdown) {
        mode2Countdown = StartCoroutine(CR_Mode2Countdown());
    }
    if (GameObject* lock = mode2LockObj.Get()) lock->SetActive(!data->mode2Unlocked);
}

Task ModeSelectionListner::CR_GiftCountdown() {
    // Ticks on past the gift's time (into negatives) until the panel is shown again.
    while (true) {
        if (Text* t = dailyRewardTimeTxt.Get()) t->text = Get_DailyRewardTimeString();
        co_await WaitRealSeconds(1);
    }
}

Task ModeSelectionListner::CR_Mode2Countdown() {
    while (true) {
        if (Text* t = ClassicModeOpenTimeTxt.Get()) t->text = Get_ClassicModeTimeString();
        co_await WaitRealSeconds(1);
    }
}

void ModeSelectionListner::OnPress_Mode1() {
    panel::PlayOnce(&SoundManager::Menu_Enter);
    if (AllData* data = panel::Data()) data->lastSelectedGameMode = Constants::gameModeIndex_Mode1;
}

void ModeSelectionListner::OnPress_Mode2() {
    panel::PlayOnce(&SoundManager::Menu_Enter);
    AllData* data = panel::Data();
    if (!data) return;
    // Open, or opened early by three daily rewards of this cycle: on to the level selection.
    // The button binds no step of its own, since a locked STUNT must not move the menu on.
    if (data->mode2Unlocked || data->dailyRewardDay >= 3) {
        data->lastSelectedGameMode = Constants::gameModeIndex_Mode2;
        if (UIManager* m = UIManager::Enclosing(gameObject())) {
            m->directShowingShop = false;
            m->ShowNextUI();
        }
        return;
    }
    if (GameManager* shell = ToolsManager::GameManager())
        shell->Instantiate_ModeLockedMessage("Mode 2 is locked. Complete " + std::to_string(levelsToUnlockMode2) +
                                                 " levels of Orvanta to unlock this mode or After 48 hours.",
                                             "LOCKED");
}

void ModeSelectionListner::OnPress_Mode3() {
    panel::PlayOnce(&SoundManager::Menu_Enter);
    if (UIManager* m = UIManager::Enclosing(gameObject())) m->directShowingShop = false;
    if (AllData* data = panel::Data()) data->lastSelectedGameMode = Constants::gameModeIndex_Mode3;
}

void ModeSelectionListner::Show_ComingSoon() {
    if (GameManager* shell = ToolsManager::GameManager())
        shell->Instantiate_ModeLockedMessage("New stunts are being built. This mode opens in a coming update.",
                                             "COMING SOON");
}

void ModeSelectionListner::OnPress_DailyReward() {
    panel::Click();
    AllData* data = panel::Data();
    if (!data) return;
    const DateTime now = DateTime::Now();
    if (!daily::Due(*data, now)) {
        panel::Message("SORRY", "Next reward will be available in  " + Get_DailyRewardTimeString(), true);
        return;
    }
    std::uniform_int_distribution<size_t> pick(0, Constants::dailyReward.size() - 1);
    const int amount = Constants::dailyReward[pick(Rng())];
    // The next time is set before the coins move, so nothing the coin refresh sets off can take
    // the same gift again. It stops at the calendar's end on a clock set far ahead. Both reach
    // the disk at once, as the seven-day reward's claims do.
    daily::Restart(*data, now);
    data->GoldCoins(SaturatingAdd(data->goldCoins, amount));
    daily::SaveClaim();
    if (GameManager* shell = ToolsManager::GameManager()) shell->Instantiate_CoinEffect();
    panel::PlayOnce(&SoundManager::dailyrewardVocalSoundEffect);
    panel::PlayOnce(&SoundManager::CheckPoint);
    StopGiftAnimation();
    if (giftCountdown) StopCoroutine(giftCountdown);
    giftCountdown = StartCoroutine(CR_GiftCountdown());
}

void ModeSelectionListner::OnPress_Shop() {
    panel::Click();
    if (UIManager* m = UIManager::Enclosing(gameObject())) m->DirectShowShop();
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_FakeLoading();
}

void ModeSelectionListner::UpdateTxts() {
    const AllData* data = panel::Data();
    if (!data) return;
    if (Text* t = coinsTxt.Get()) t->text = std::to_string(data->goldCoins);
    if (Text* t = starsTxt.Get()) {
        // As the level selection counts them: the stars of every open RAMP level.
        const int stars = panel::UnlockedStars(data->unlockedLevels_Mode1, data->levelsStars_Mode1);
        t->text = std::to_string(stars) + "/" + std::to_string(3 * data->levelsStars_Mode1.size());
    }
}

void ModeSelectionListner::Bind(Binder<ModeSelectionListner>& b) {
    b.Field("dailyRewardTimeTxt", &ModeSelectionListner::dailyRewardTimeTxt);
    b.Field("ClassicModeOpenTimeTxt", &ModeSelectionListner::ClassicModeOpenTimeTxt);
    b.Field("giftImage", &ModeSelectionListner::giftImage);
    b.Field("coinsTxt", &ModeSelectionListner::coinsTxt);
    b.Field("starsTxt", &ModeSelectionListner::starsTxt);
    b.Field("mode2LockObj", &ModeSelectionListner::mode2LockObj);
    b.Field("backButton", &ModeSelectionListner::backButton);
    b.Op("OnPress_Mode1", &ModeSelectionListner::OnPress_Mode1);
    b.Op("OnPress_Mode2", &ModeSelectionListner::OnPress_Mode2);
    b.Op("OnPress_Mode3", &ModeSelectionListner::OnPress_Mode3);
    b.Op("Show_ComingSoon", &ModeSelectionListner::Show_ComingSoon);
    b.Op("OnPress_DailyReward", &ModeSelectionListner::OnPress_DailyReward);
    b.Op("OnPress_Shop", &ModeSelectionListner::OnPress_Shop);
    b.Op("Mode2UnlockCheck", &ModeSelectionListner::Mode2UnlockCheck);
    b.Op("UpdateTxts", &ModeSelectionListner::UpdateTxts);
}

} // namespace vq
