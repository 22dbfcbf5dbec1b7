/*
 * Shows what a vehicle costs against the player's balance and offers three ways out, each of which
 * destroys the box. Enabling it registers the panel and notes the frame, Start fills the texts
 * from `curVehicle`, and Update turns the back key into a close. The unlock and store handlers
 * find the garage in the world and pass the work on to it or to the reward system.
 */
#include "game/menus/LowCoinVehicleBuy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "game/menus/GarageVehicles.h"
#include "game/menus/MenuKeys.h"
#include "game/menus/RewardSystem.h"
#include "game/menus/VehicleSelectionListner.h"
#include "game/ui/PanelCalls.h"

#include <string>

namespace vq {

void LowCoinVehicleBuy::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
}

// The shell sets the vehicle after the box is created: the texts follow before its first frame.
void LowCoinVehicleBuy::Start() { UpdateTxts(); }

void LowCoinVehicleBuy::Update() {
    if (menu::BackPressedFor(*this, shownFrame)) OnPress_Close();
}

void LowCoinVehicleBuy::OnDisable() { panel::RemoveActive(gameObject()); }

// Assigning `curVehicle` does not refresh anything by itself, so a change made after Start needs
// another call of this.
void LowCoinVehicleBuy::UpdateTxts() {
    const VehicleSelectionListner* garageListner = world().FindObjectOfType<VehicleSelectionListner>();
    const VehicleSelection_Vehicle* record = nullptr;
    // `record` stays null when there is no garage or the index lies outside its list; the name is
    // then blank and the message gives the balance alone.
    if (garageListner && curVehicle >= 0 && static_cast<size_t>(curVehicle) < garageListner->vehiclesData.size())
        record = garageListner->vehiclesData[static_cast<size_t>(curVehicle)];
    const AllData* data = panel::Data();
    const int have = data ? data->GoldCoins() : 0;
    if (Text* t = vehicleName.Get()) t->text = record ? record->name : std::string();
    if (Text* t = message.Get()) {
        // With a cost of 500 and 120 coins this reads "This ride costs 500 coins and you have
        // 120."
        t->text = record ? "This ride costs " + std::to_string(record->cost) + " coins and you have " +
                               std::to_string(have) + "."
                         : "You have " + std::to_string(have) + " coins.";
    }
    // An empty sprite name leaves the picture as it was.
    if (Image* i = picture.Get())
        if (std::string sprite = garage::PictureOf(world(), curVehicle); !sprite.empty()) i->sprite = std::move(sprite);
}

void LowCoinVehicleBuy::OnPress_Close() {
    panel::Click();
    world().Destroy(gameObject());
}

void LowCoinVehicleBuy::OnPress_Unlock() {
    panel::Click();
    VehicleSelectionListner* garageListner = world().FindObjectOfType<VehicleSelectionListner>();
    RewardSystem* rewards = world().FindObjectOfType<RewardSystem>();
    // The break unlocks the vehicle the box speaks of, which is the one the garage shows.
    if (garageListner && garageListner->curVehicleIndex != curVehicle) garageListner->ShowVehicle(curVehicle);
    world().Destroy(gameObject());
    // `rewards` was looked up before Destroy and is held in a local, so this call needs nothing
    // from the box.
    if (rewards) rewards->OnPress_FreeVehicle();
}

void LowCoinVehicleBuy::OnPress_Store() {
    panel::Click();
    if (VehicleSelectionListner* garageListner = world().FindObjectOfType<VehicleSelectionListner>())
        garageListner->OnPress_Store();
    world().Destroy(gameObject());
}

void LowCoinVehicleBuy::Bind(Binder<LowCoinVehicleBuy>& b) {
    b.Field("curVehicle", &LowCoinVehicleBuy::curVehicle);
    b.Field("message", &LowCoinVehicleBuy::message);
    b.Field("vehicleName", &LowCoinVehicleBuy::vehicleName);
    b.Field("picture", &LowCoinVehicleBuy::picture);
    b.Op("OnPress_Close", &LowCoinVehicleBuy::OnPress_Close);
    b.Op("OnPress_Unlock", &LowCoinVehicleBuy::OnPress_Unlock);
    b.Op("OnPress_Store", &LowCoinVehicleBuy::OnPress_Store);
    b.Op("UpdateTxts", &LowCoinVehicleBuy::UpdateTxts);
}

} // namespace vq
