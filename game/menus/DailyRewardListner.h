#pragma once
// The seven-day daily reward: a strip of seven tiles, one reward per day along it. Each tile pays
// the day's coins; two vehicle days give the next locked vehicle instead while one is left. The
// reward shares its 24-hour clock with the mode selection's gift (DailyClock.h), and a rewarded
// video takes the next tile early.
//
// The strip, the tiles and the vehicle tiles are worked out when the panel opens and after each
// claim; a reward that comes due while the panel waits shows the next time it opens. Each claim
// is written to the save at once.

#include "engine/platform/DateTime.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class AllData;
class DailyRewardButton;
class Image;
class Text;

class DailyRewardListner final : public Component {
public:
    bool isNextDayVideoReward = false;        // true while a claim comes from the rewarded video
    Handle<Text> coinsTxt;                    // the coin balance
    Handle<GameObject> nextDayRewardVideoBtn; // watch a video to take tomorrow's tile now
    Handle<GameObject> buttonsParent;         // the tiles in day order; moved left for the late days
    Handle<Image> dynamicRewardImg1;          // the vehicle pictures of the two vehicle tiles
    Handle<Image> dynamicRewardImg2;
    Handle<Text> dynamicRewardName1; // the vehicles' names under them
    Handle<Text> dynamicRewardName2;
    Handle<GameObject> dynamicRewardObj1; // the vehicle tiles' vehicle overlays
    Handle<GameObject> dynamicRewardObj2;
    Handle<GameObject> inPlaceOfDynamicRewardObj1; // what they show when they give no vehicle
    Handle<GameObject> inPlaceOfDynamicRewardObj2;
    Handle<GameObject> claimBtn; // shown while a reward can be taken
    Handle<GameObject> closeBtn; // shown otherwise
    int tileWidth = 347;         // content; the tiles' pitch for the late-day shift, canvas units
    int tileSpacing = 20;
    bool hasDynamicReward = false; // a vehicle is left to give on the vehicle days
    int dynamicRewardDay1 = 2;     // content: the tiles that give a vehicle (0 = day 1)
    int dynamicRewardDay2 = 6;
    std::vector<std::string> dynamicRewardImages;         // content: one picture per vehicle index
    std::vector<Handle<DailyRewardButton>> rewardButtons; // the tiles, as the last update found them

    int DynamicRewardDay1() const { return dynamicRewardDay1; }
    void DynamicRewardDay1(int value) { dynamicRewardDay1 = value; }
    int DynamicRewardDay2() const { return dynamicRewardDay2; }
    void DynamicRewardDay2(int value) { dynamicRewardDay2 = value; }

    void OnEnable() override;
    void OnDisable() override;
    /// The opening: the strip's shift, Claim or Close, the video button, the tiles, the coins.
    void Start() override;
    void Update() override;

    void OnPress_Claim();
    void OnPress_WatchVideo();
    void OnPress_Close();
    void OnPress_Shop();
    void UpdateTxts();

    /// Shows the video button while tomorrow's tile may be taken early.
    void HandleRewardedVideoBtn();
    /// The tiles' states and amounts.
    void UpdateButtons();
    /// The two vehicle tiles: the vehicle each promises, or coins when none is left.
    void HandleDynamicRewardItems();

    static void Bind(Binder<DailyRewardListner>& b);

private:
    /// Takes tile dailyRewardDay at `now`, by Claim or by video.
    void Claim(DateTime now);
    /// Whether the video may take tomorrow's tile at `now`: what shows its button.
    bool VideoClaimAllowed(const AllData& data, DateTime now) const;
    /// The vehicle tile `day` gives now, or -1 when it pays coins.
    int VehicleOfDay(const AllData& data, int day) const;
    void ShowVehicle(int tile, int vehicle);
    std::string VehicleName(int vehicle) const;

    uint64_t shownFrame = 0; // the key that opened the panel must not also close it
    bool closed = false;
};

} // namespace vq
