#include "game/menus/DailyRewardListner.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "game/menus/DailyClock.h"
#include "game/menus/DailyRewardButton.h"
#include "game/menus/GarageVehicles.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

#include <cctype>

namespace vq {

namespace {

constexpr int cycleDays = static_cast<int>(Constants::dailyReward.size());
constexpr int lastDay = cycleDays - 1;
constexpr glm::vec4 claimColour{0, 1, 1, 1};
constexpr glm::vec4 plainColour{1, 1, 1, 1};

void Show(const Handle<GameObject>& object, bool on) {
    if (GameObject* go = object.Get()) go->SetActive(on);
}

bool Shown(const Handle<GameObject>& object) {
    const GameObject* go = object.Get();
    return go && go->activeSelf();
}

bool Locked(const AllData& data, int vehicle) {
    return vehicle >= 0 && static_cast<size_t>(vehicle) < data.unlockedVehicles.size() &&
           !data.unlockedVehicles[static_cast<size_t>(vehicle)];
}

/// The day of the cycle the record is on. A day outside the seven (a save from elsewhere) starts
/// the cycle again rather than paying from outside the table.
int CycleDay(AllData& data) {
    if (data.dailyRewardDay >= 0 && data.dailyRewardDay <= lastDay) return data.dailyRewardDay;
    Debug::LogWarning("daily reward day " + std::to_string(data.dailyRewardDay) +
                      " is outside the seven-day cycle; the cycle starts again at day 1");
    data.dailyRewardDay = 0;
    data.dynamicDailyRewardItemNumber1 = -1;
    return 0;
}

} // namespace

void DailyRewardListner::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
}

void DailyRewardListner::OnDisable() { panel::RemoveActive(gameObject()); }

void DailyRewardListner::Start() {
    rewardButtons.clear();
    AllData* data = panel::Data();
    if (!data) return;
    const int day = CycleDay(*data);
    // Days 6 and 7 bring the end of the strip into view (a scroll view keeps it from passing
    // its end on a screen that shows more tiles).
    if (day > 4) {
        GameObject* parent = buttonsParent.Get();
        if (RectTransform* rt = parent ? parent->GetComponent<RectTransform>() : nullptr) {
            const int64_t pitch = int64_t{tileWidth} + tileSpacing;
            rt->anchoredPosition = {-static_cast<float>(day * pitch), 0};
        }
    }
    const bool due = daily::Due(*data, DateTime::Now());
    Show(claimBtn, due);
    Show(closeBtn, !due);
    HandleRewardedVideoBtn();
    HandleDynamicRewardItems();
    UpdateButtons();
    UpdateTxts();
}

void DailyRewardListner::Update() {
    // The back key leaves the panel whether or not the day's reward was taken; it stays for later.
    if (menu::BackPressedFor(*this, shownFrame)) OnPress_Close();
}

bool DailyRewardListner::VideoClaimAllowed(const AllData& data, DateTime now) const {
    return !daily::Due(data, now) && daily::WithinADay(now, data.nextDailyRewardTime) && data.dailyRewardDay >= 0 &&
           data.dailyRewardDay < lastDay;
}

void DailyRewardListner::HandleRewardedVideoBtn() {
    const AllData* data = panel::Data();
    if (!data) return;
    const DateTime now = DateTime::Now();
    // Tomorrow's tile may be taken early while it is at most a day away and is not the last one.
    if (daily::WithinADay(now, data->nextDailyRewardTime) && data->dailyRewardDay < lastDay) {
        if (Shown(claimBtn)) return;
        Show(nextDayRewardVideoBtn, true);
    } else {
        Show(nextDayRewardVideoBtn, false);
    }
}

void DailyRewardListner::UpdateButtons() {
    rewardButtons.clear();
    const AllData* data = panel::Data();
    GameObject* parent = buttonsParent.Get();
    if (!data || !parent) return;
    const int day = data->dailyRewardDay;
    const bool claimable = Shown(claimBtn);
    Transform* strip = parent->transform();
    // Only the seven days have an amount; anything after them is left as it is.
    for (int i = 0; i < strip->childCount() && i < cycleDays; ++i) {
        auto* tile = strip->GetChild(i)->gameObject()->GetComponent<DailyRewardButton>();
        if (!tile) {
            Debug::LogError("daily reward tile " + std::to_string(i + 1) + " has no DailyRewardButton");
            continue;
        }
        Text* status = tile->statusTxt.Get();
        // Each state sets every part, so a tile taken earlier in this panel's life (or last
        // week, before the strip started again) shows no tick or highlight it no longer has.
        std::string text = "Locked";
        glm::vec4 colour = plainColour;
        if (i < day) text = "Claimed";
        else if (i == day && claimable) {
            text = "Claim";
            colour = claimColour;
        }
        if (status) {
            status->text = text;
            status->color = colour;
        }
        Show(tile->claimedImg, i < day);
        Show(tile->claimNowObj, i == day && claimable);
        if (Text* coins = tile->coinsTxt.Get())
            coins->text = std::to_string(Constants::dailyReward[static_cast<size_t>(i)]) + "Coins";
        rewardButtons.emplace_back(tile);
    }
}

void DailyRewardListner::HandleDynamicRewardItems() {
    AllData* data = panel::Data();
    if (!data) return;
    const int day = data->dailyRewardDay;
    const int first = data->GetLockedItemIndex(1);
    const int second = data->GetLockedItemIndex(2);
    hasDynamicReward = first >= 0 && !data->AreAllCarsUnlocked();

    // The first vehicle day's promise follows the garage until that day is taken: the first
    // vehicle still locked, or none once every vehicle is owned (the day pays coins then). A
    // vehicle bought meanwhile is not the one the tile gives.
    int& promised = data->dynamicDailyRewardItemNumber1;
    if (day <= dynamicRewardDay1) {
        if (!hasDynamicReward) promised = -1;
        else if (day < dynamicRewardDay1 || !Locked(*data, promised)) promised = first;
    }
    ShowVehicle(1, promised);

    // The second vehicle day gives the first vehicle still locked then: the one after the first
    // day's while that day is still to come. Once taken, the tile keeps what it showed.
    if (day <= dynamicRewardDay2) {
        int vehicle = -1;
        if (hasDynamicReward) vehicle = day <= dynamicRewardDay1 && first == promised ? second : first;
        ShowVehicle(2, vehicle);
    }
}

void DailyRewardListner::ShowVehicle(int tile, int vehicle) {
    const Handle<GameObject>& overlay = tile == 1 ? dynamicRewardObj1 : dynamicRewardObj2;
    const Handle<GameObject>& coins = tile == 1 ? inPlaceOfDynamicRewardObj1 : inPlaceOfDynamicRewardObj2;
    if (vehicle < 0) {
        Show(overlay, false);
        Show(coins, true);
        return;
    }
    if (Image* picture = (tile == 1 ? dynamicRewardImg1 : dynamicRewardImg2).Get()) {
        if (static_cast<size_t>(vehicle) < dynamicRewardImages.size())
            picture->sprite = dynamicRewardImages[static_cast<size_t>(vehicle)];
        else
            Debug::LogError("the daily reward has no picture for vehicle " + std::to_string(vehicle) + " (" +
                            std::to_string(dynamicRewardImages.size()) + " in dynamicRewardImages)");
    }
    if (Text* name = (tile == 1 ? dynamicRewardName1 : dynamicRewardName2).Get()) name->text = VehicleName(vehicle);
    Show(overlay, true);
    Show(coins, false);
}

std::string DailyRewardListner::VehicleName(int vehicle) const {
    const auto records = garage::LoadRecords(world());
    if (vehicle < 0 || static_cast<size_t>(vehicle) >= records.size() || !records[static_cast<size_t>(vehicle)])
        return {};
    std::string name = records[static_cast<size_t>(vehicle)]->name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

int DailyRewardListner::VehicleOfDay(const AllData& data, int day) const {
    const int first = data.GetLockedItemIndex(1);
    if (first < 0) return -1;
    if (day == dynamicRewardDay1) {
        const int promised = data.dynamicDailyRewardItemNumber1;
        return Locked(data, promised) ? promised : first;
    }
    return day == dynamicRewardDay2 ? first : -1;
}

void DailyRewardListner::OnPress_Claim() {
    AllData* data = panel::Data();
    if (!data) return;
    const DateTime now = DateTime::Now();
    // Once taken the clock has moved on: a second press in the same frame (a click and a key,
    // two fingers) finds nothing to take.
    if (!daily::Due(*data, now)) return;
    Claim(now);
}

void DailyRewardListner::OnPress_WatchVideo() {
    panel::Click();
    AllData* data = panel::Data();
    if (!data) return;
    const DateTime now = DateTime::Now();
    if (!VideoClaimAllowed(*data, now)) return;
    AdsManager* ads = panel::Ads();
    if (!ads || !ads->CanShowRewarded) {
        panel::Message("Rewarded Ad not available. Please try again later.", "Message", true);
        return;
    }
    isNextDayVideoReward = true;
    Show(nextDayRewardVideoBtn, false);
    // Paid before the video starts: the reward does not depend on watching it to the end.
    Claim(now);
    ads->ShowRewardedVideoAd();
}

void DailyRewardListner::Claim(DateTime now) {
    AllData* data = panel::Data();
    if (!data) return;
    panel::PlayOnce(&SoundManager::dailyrewardVocalSoundEffect);
    panel::PlayOnce(&SoundManager::CheckPoint);
    const int day = CycleDay(*data);
    // The clock moves on before anything is paid, so nothing the payment sets off (the coin
    // labels' refresh) can take the same day again.
    daily::Restart(*data, now);
    Show(claimBtn, false);
    Show(closeBtn, true);
    isNextDayVideoReward = false;

    if (const int vehicle = VehicleOfDay(*data, day); vehicle >= 0) {
        data->unlockedVehicles[static_cast<size_t>(vehicle)] = true;
    } else {
        data->GoldCoins(SaturatingAdd(data->goldCoins, Constants::dailyReward[static_cast<size_t>(day)]));
        if (GameManager* shell = ToolsManager::GameManager()) shell->Instantiate_CoinEffect();
    }
    if (day + 1 > lastDay) {
        // A new week: the strip starts again and the next promise is made afresh.
        data->dailyRewardDay = 0;
        data->dynamicDailyRewardItemNumber1 = -1;
    } else {
        data->dailyRewardDay = day + 1;
    }

    // What the panel shows follows the day just reached: the video button is never offered for
    // the last tile, and the vehicle tiles promise what the next days give.
    HandleDynamicRewardItems();
    HandleRewardedVideoBtn();
    UpdateButtons();
    UpdateTxts();
    daily::SaveClaim();
}

void DailyRewardListner::OnPress_Close() {
    if (closed) return;
    closed = true;
    world().Destroy(gameObject());
}

void DailyRewardListner::OnPress_Shop() {
    panel::Click();
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_Shop();
    OnPress_Close();
}

void DailyRewardListner::UpdateTxts() {
    const AllData* data = panel::Data();
    if (!data) return;
    if (Text* t = coinsTxt.Get()) t->text = std::to_string(data->goldCoins);
}

void DailyRewardListner::Bind(Binder<DailyRewardListner>& b) {
    b.Field("isNextDayVideoReward", &DailyRewardListner::isNextDayVideoReward);
    b.Field("coinsTxt", &DailyRewardListner::coinsTxt);
    b.Field("nextDayRewardVideoBtn", &DailyRewardListner::nextDayRewardVideoBtn);
    b.Field("buttonsParent", &DailyRewardListner::buttonsParent);
    b.Field("dynamicRewardImg1", &DailyRewardListner::dynamicRewardImg1);
    b.Field("dynamicRewardImg2", &DailyRewardListner::dynamicRewardImg2);
    b.Field("dynamicRewardName1", &DailyRewardListner::dynamicRewardName1);
    b.Field("dynamicRewardName2", &DailyRewardListner::dynamicRewardName2);
    b.Field("dynamicRewardObj1", &DailyRewardListner::dynamicRewardObj1);
    b.Field("dynamicRewardObj2", &DailyRewardListner::dynamicRewardObj2);
    b.Field("inPlaceOfDynamicRewardObj1", &DailyRewardListner::inPlaceOfDynamicRewardObj1);
    b.Field("inPlaceOfDynamicRewardObj2", &DailyRewardListner::inPlaceOfDynamicRewardObj2);
    b.Field("claimBtn", &DailyRewardListner::claimBtn);
    b.Field("closeBtn", &DailyRewardListner::closeBtn);
    b.Field("tileWidth", &DailyRewardListner::tileWidth);
    b.Field("tileSpacing", &DailyRewardListner::tileSpacing);
    b.Field("hasDynamicReward", &DailyRewardListner::hasDynamicReward);
    b.Field("dynamicRewardDay1", &DailyRewardListner::dynamicRewardDay1);
    b.Field("dynamicRewardDay2", &DailyRewardListner::dynamicRewardDay2);
    b.Field("dynamicRewardImages", &DailyRewardListner::dynamicRewardImages);
    b.Op("OnPress_Claim", &DailyRewardListner::OnPress_Claim);
    b.Op("OnPress_WatchVideo", &DailyRewardListner::OnPress_WatchVideo);
    b.Op("OnPress_Close", &DailyRewardListner::OnPress_Close);
    b.Op("OnPress_Shop", &DailyRewardListner::OnPress_Shop);
    b.Op("UpdateTxts", &DailyRewardListner::UpdateTxts);
    b.Op("HandleRewardedVideoBtn", &DailyRewardListner::HandleRewardedVideoBtn);
    b.Op("UpdateButtons", &DailyRewardListner::UpdateButtons);
    b.Op("HandleDynamicRewardItems", &DailyRewardListner::HandleDynamicRewardItems);
}

} // namespace vq
