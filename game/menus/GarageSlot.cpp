/*
 * Shows the selected vehicle's text and passes Back and Play on to the enclosing UIManager. Each
 * enable registers the panel as active and refills the labels, and disabling unregisters it. The
 * selection is read only in Refresh, so a change made while the panel is open needs another call.
 */
#include "game/menus/GarageSlot.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Constants.h"
#include "game/core/UIManager.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

#include <string>
#include <vector>

namespace vq {

void GarageSlot::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
    Refresh();
}

void GarageSlot::OnDisable() { panel::RemoveActive(gameObject()); }

void GarageSlot::Update() {
    // The key that brought the panel up is not also the one that takes it away.
    if (world().time.frameCount != shownFrame && menu::BackPressed() && menu::OnTop(gameObject())) OnPress_Back();
}

void GarageSlot::Refresh() {
    const UIManager* switcher = UIManager::Enclosing(gameObject());
    // Play is hidden only when an enclosing switcher is in shop mode; without a switcher it stays
    // visible.
    if (GameObject* play = playButton.Get()) play->SetActive(!(switcher && switcher->directShowingShop));

    const AllData* data = panel::Data();
    AssetCatalogue* assets = world().assets();
    // Stays null when the save, the catalogue or a valid index is lacking; both labels are then
    // emptied, so no earlier vehicle's text remains.
    const VehicleSelection_Vehicle* record = nullptr;
    if (data && assets) {
        const std::string folder = std::string(Constants::folderPath_Scriptables) +
                                   std::string(Constants::folderPath_Scriptables_VehicleSelection_Vehicles);
        const std::vector<const VehicleSelection_Vehicle*> all =
            assets->LoadAllRecords<VehicleSelection_Vehicle>(folder);
        // The saved selection is a position in the loaded list, so the order of the records
        // decides which vehicle is shown.
        const int index = data->lastSelectedVehicle;
        if (index >= 0 && index < static_cast<int>(all.size())) record = all[static_cast<size_t>(index)];
    }
    if (Text* name = vehicleName.Get()) name->text = record ? record->name : std::string();
    if (Text* info = vehicleInfo.Get()) {
        std::string lines;
        if (record) {
            lines = record->discription;
            // The line break goes in only after a description, so a record with power alone does
            // not start with a blank line.
            if (!record->power.empty()) lines += (lines.empty() ? "" : "\n") + record->power;
        }
        info->text = lines;
    }
}

void GarageSlot::OnPress_Back() {
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    // Without an enclosing switcher the press only plays its sound; the same holds for Play.
    if (UIManager* switcher = UIManager::Enclosing(gameObject())) switcher->ShowPrevUIFromGarage();
}

void GarageSlot::OnPress_Play() {
    panel::PlayOnce(&SoundManager::Start_Race_Sound);
    if (UIManager* switcher = UIManager::Enclosing(gameObject())) switcher->ShowNextUI();
}

void GarageSlot::Bind(Binder<GarageSlot>& b) {
    b.Field("vehicleName", &GarageSlot::vehicleName);
    b.Field("vehicleInfo", &GarageSlot::vehicleInfo);
    b.Field("playButton", &GarageSlot::playButton);
    b.Op("OnPress_Back", &GarageSlot::OnPress_Back);
    b.Op("OnPress_Play", &GarageSlot::OnPress_Play);
    b.Op("Refresh", &GarageSlot::Refresh);
}

} // namespace vq
