/*
 * Shows one vehicle at a time on a spot shared with the garage and lets the player step through
 * the list. OnEnable takes the saved index, loads the vehicles and shows one; Previous and Next go
 * through Browse to ShowVehicle. Only Play writes the index back to the save before moving to the
 * next panel.
 */
#include "game/menus/MenuListner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/UIManager.h"
#include "game/menus/GarageVehicles.h"
#include "game/menus/MenuKeys.h"
#include "game/menus/StuntUnlock.h"
#include "game/menus/VehicleSelectionListner.h"
#include "game/ui/PanelCalls.h"

#include <string>

namespace vq {

void MenuListner::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
    // Without save data the index keeps its present value, which is 2 on a fresh component.
    if (const AllData* data = panel::Data()) curVehicleIndex = data->lastSelectedVehicle;
    // Must come before ShowVehicle, which wraps the index against the size of `vehicles`.
    garage::LoadVehicles(world(), vehiclesData, vehicles);
    ShowVehicle(curVehicleIndex);
    UpdateTxts();
}

void MenuListner::Start() {
    menu::ApplyStuntProgressRule(ClassicModeOpenTimeTxt.Get());
    eventToCall.Invoke();
}

void MenuListner::Update() {
    // Only while no box or dialog lies over the menu.
    if (menu::BackPressedFor(*this, shownFrame)) OnPress_Back();
}

void MenuListner::OnDisable() { panel::RemoveActive(gameObject()); }

void MenuListner::ShowVehicle(int _index) {
    // Browse adds its step unchecked: Previous at index 0 asks for -1, and Next on the last of 5
    // asks for 5. Wrap is the one place that deals with such values, so callers need no range
    // check.
    curVehicleIndex = garage::Wrap(_index, static_cast<int>(vehicles.size()));
    VehicleSelectionListner* garageListner = vehicleSelection.Get();
    // The garage's own model handle goes along by address, so that whichever of the two filled the
    // spot, its model can be dealt with. It is null when no garage is linked.
    garage::ShowOnSpot(world(), vehicles, curVehicleIndex, vehicleSpawnPosition.Get(), spawnedVehicleObj,
                       garageListner ? &garageListner->spawnedVehicleObj : nullptr);
}

void MenuListner::Browse(int step) {
    panel::PlayOnce(&SoundManager::Menu_Enter);
    // Browsing leaves the save alone, so hiding the menu without Play and showing it again returns
    // to the saved vehicle.
    ShowVehicle(curVehicleIndex + step);
}

void MenuListner::OnPress_Prev() { Browse(-1); }
void MenuListner::OnPress_Next() { Browse(1); }

void MenuListner::OnPress_Play() {
    panel::PlayOnce(&SoundManager::Start_Race_Sound);
    // The vehicle shown goes on as the selected one, owned or not: the garage shows it next.
    if (AllData* data = panel::Data()) data->lastSelectedVehicle = curVehicleIndex;
    // Comes after the index is stored, so a panel that reads the selection as it appears finds the
    // new one.
    if (UIManager* switcher = UIManager::Enclosing(gameObject())) switcher->ShowNextUI();
}

// Plays the sound only; storing the vehicle and moving on belong to OnPress_Play.
void MenuListner::OnPress_Start() { panel::PlayOnce(&SoundManager::Start_Race_Sound); }

void MenuListner::OnPress_Back() {
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_Quit();
    if (AdsManager* ads = panel::Ads()) {
        // The banner is requested whenever there is an ads manager, the interstitial only while
        // `adOn` is set.
        ads->ShowRectBannerAd();
        if (ads->adOn) ads->ShowInterstitialAd();
    }
}

void MenuListner::OnPress_Store() {
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_Shop();
}

void MenuListner::UpdateTxts() { panel::ShowBalance(coinsTxt, totalStarText); }

void MenuListner::Bind(Binder<MenuListner>& b) {
    b.Field("coinsTxt", &MenuListner::coinsTxt);
    b.Field("totalStarText", &MenuListner::totalStarText);
    b.Field("vehicleSpawnPosition", &MenuListner::vehicleSpawnPosition);
    b.Field("curVehicleIndex", &MenuListner::curVehicleIndex);
    b.Field("ClassicModeOpenTimeTxt", &MenuListner::ClassicModeOpenTimeTxt);
    b.Field("eventToCall", &MenuListner::eventToCall);
    b.Field("vehicleSelection", &MenuListner::vehicleSelection);
    b.Op("ShowVehicle", &MenuListner::ShowVehicle);
    b.Op("OnPress_Prev", &MenuListner::OnPress_Prev);
    b.Op("OnPress_Next", &MenuListner::OnPress_Next);
    b.Op("OnPress_Play", &MenuListner::OnPress_Play);
    b.Op("OnPress_Start", &MenuListner::OnPress_Start);
    b.Op("OnPress_Back", &MenuListner::OnPress_Back);
    b.Op("OnPress_Store", &MenuListner::OnPress_Store);
    b.Op("UpdateTxts", &MenuListner::UpdateTxts);
}

} // namespace vq
