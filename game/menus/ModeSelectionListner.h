#pragma once
// The mode selection: RAMP, STUNT (locked until 48 hours after the first start, 8 completed RAMP
// levels or three daily rewards of the current cycle) and a third mode that has no levels yet;
// the daily gift with its 24-hour countdown, the shop and the way back. While the panel is shown
// two sequences refresh the countdowns once a second; both end when it is hidden.

#include "engine/platform/DateTime.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "game/menus/StuntUnlock.h"

#include <cstdint>
#include <string>

namespace vq {

class Button;
class Image;
class Text;

class ModeSelectionListner final : public Component {
public:
    /// Completed RAMP levels that open STUNT.
    static constexpr int levelsToUnlockMode2 = menu::levelsToOpenStunt;

    Handle<Text> dailyRewardTimeTxt;     // "Your Gift" or the countdown to the next gift
    Handle<Text> ClassicModeOpenTimeTxt; // countdown to STUNT opening by waiting
    Handle<Image> giftImage;             // its animation plays while a gift waits
    Handle<Text> coinsTxt;               // the coin balance
    Handle<Text> starsTxt;               // RAMP stars out of the mode's total
    Handle<GameObject> mode2LockObj;     // STUNT's lock and countdown, shown while it is locked
    Handle<Button> backButton;           // pressed by Escape (and the gamepad's B) while on top

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Mode1();
    void OnPress_Mode2();
    void OnPress_Mode3();
    /// The third mode's card: a box telling that its levels are on the way.
    void Show_ComingSoon();
    void OnPress_DailyReward();
    void OnPress_Shop();
    void Mode2UnlockCheck() {}
    void UpdateTxts();

    std::string Get_DailyRewardTimeString() const;
    std::string Get_ClassicModeTimeString() const;

    /// "{hours}H {minutes}M {seconds}S" from `now` to `target`: whole hours (days included),
    /// minutes and seconds of the span, each negative once the target has passed. Any two
    /// date-times give a readable text; spans beyond the calendar are held at its length.
    static std::string CountdownString(DateTime target, DateTime now);

    static void Bind(Binder<ModeSelectionListner>& b);

private:
    Task CR_GiftCountdown();
    Task CR_Mode2Countdown();
    void ShowGiftState();
    void ApplyMode2TimeRule();
    void StopGiftAnimation();

    TaskRef giftCountdown;
    TaskRef mode2Countdown;
    uint64_t shownFrame = 0; // a key that showed the panel must not also take it back
};

} // namespace vq
