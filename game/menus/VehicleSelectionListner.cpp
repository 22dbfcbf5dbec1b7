/*
 * Shows one vehicle of a wrapping catalogue at a time and lets the player browse, unlock or drive
 * it. OnEnable takes the index from the save, loads the catalogue and hands over to ShowVehicle,
 * through which browsing passes as well; it sets the model, labels and bars, then lets
 * SetButtonState choose the buttons and badges by ownership. Both unlock methods change the save
 * first and then refresh those buttons. The menu canvas's arrow navigation is borrowed while the
 * panel is enabled and given back in OnDisable.
 */
#include "game/menus/VehicleSelectionListner.h"

#include "engine/anim/Animation.h"
#include "engine/input/Input.h"
#include "engine/platform/Console.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIManager.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "game/menus/GarageVehicles.h"
#include "game/menus/MenuKeys.h"
#include "game/menus/MenuListner.h"
#include "game/menus/StuntUnlock.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/PanelCalls.h"
#include "packages/tween/Tween.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vq {

namespace {

// Accepts a null object, so content that leaves an optional button or badge unset needs no check
// at each call.
void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

/// A rating out of 10 with one decimal, as the bars' numbers read ("7.5").
std::string Rating(float fraction) {
    // A fraction of 0.75 is multiplied by 10 and printed as "7.5".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(fraction) * 10);
    return text;
}

/// Plays the clip of `anim` from its start; one not woken yet plays it by itself as it wakes.
void Replay(Animation* anim) {
    if (!anim || anim->clip.path.empty()) return;
    if (anim->HasDefaultClip()) anim->Play();
    else anim->playAutomatically = true;
}

} // namespace

void VehicleSelectionListner::OnEnable() {
    shownFrame = world().time.frameCount;
    // Shown: the panel joins the open panels, so its balance follows every coin change and the
    // boxes opened over it come out on top.
    panel::AddActive(gameObject());
    if (GameObject* cam = garageCamera.Get()) cam->SetActive(true);
    // Left and Right browse the vehicles here rather than walk between the buttons.
    if (Canvas* canvas = MenuCanvas()) {
        // The canvas and its former setting are kept so that OnDisable restores what was there
        // rather than simply switching the arrows on.
        arrowsCanvas = canvas;
        arrowsWereOn = canvas->arrowNavigation;
        canvas->arrowNavigation = false;
    }
    // The index must be read before ShowVehicle uses it; without a save the panel keeps the index
    // it already has.
    if (const AllData* data = panel::Data()) curVehicleIndex = data->lastSelectedVehicle;
    // The catalogue has to be loaded before the first ShowVehicle, which wraps the index by the
    // number of vehicles and reads the record from the same lists.
    garage::LoadVehicles(world(), vehiclesData, vehicles);
    ShowVehicle(curVehicleIndex);
    UpdateTxts();
}

void VehicleSelectionListner::Start() {
    menu::ApplyStuntProgressRule(ClassicModeOpenTimeTxt.Get());
    eventToCall.Invoke();
}

void VehicleSelectionListner::Update() {
    // Only while no box or dialog lies over the garage.
    if (world().time.frameCount == shownFrame || !menu::OnTop(gameObject())) return;
    // Back returns at once, so an arrow pressed in the same frame does not also change the vehicle
    // of a garage being left.
    if (menu::BackPressed()) {
        OnPress_Back();
        return;
    }
    using Pad = Input::GamepadButton;
    // One step a frame at most: when both directions go down together, the left one wins.
    if (Input::GetKeyDown(KeyCode::Left) || Input::GetGamepadButtonDown(Pad::DpadLeft)) OnPress_Prev();
    else if (Input::GetKeyDown(KeyCode::Right) || Input::GetGamepadButtonDown(Pad::DpadRight)) OnPress_Next();
}

void VehicleSelectionListner::OnDisable() {
    panel::RemoveActive(gameObject());
    if (GameObject* cam = garageCamera.Get()) cam->SetActive(false);
    // The handle is looked up again because the canvas may be gone by now; resetting it afterwards
    // ends the loan, so a later disable cannot write an old setting back.
    if (Canvas* canvas = arrowsCanvas.Get()) canvas->arrowNavigation = arrowsWereOn;
    arrowsCanvas.Reset();
}

Canvas* VehicleSelectionListner::MenuCanvas() const {
    // The canvas at the root of the menu's tree, which decides what the arrows do.
    Canvas* found = nullptr;
    // The climb does not stop at the first canvas: each one found replaces the last, so the
    // outermost is left, or nullptr when no parent has one.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

const VehicleSelection_Vehicle* VehicleSelectionListner::ShownRecord() const {
    // An index outside the loaded records gives nullptr, which ShowVehicle turns into blank labels
    // and zero ratings and the purchase turns into a refusal.
    if (curVehicleIndex < 0 || static_cast<size_t>(curVehicleIndex) >= vehiclesData.size()) return nullptr;
    return vehiclesData[static_cast<size_t>(curVehicleIndex)];
}

bool VehicleSelectionListner::Owned(int index) {
    const AllData* data = panel::Data();
    // A missing save, or an index beyond the save's list, counts as locked. The bounds are tested
    // before the element is read.
    return data && index >= 0 && static_cast<size_t>(index) < data->unlockedVehicles.size() &&
           data->unlockedVehicles[static_cast<size_t>(index)];
}

void VehicleSelectionListner::ShowVehicle(int _index) {
    if (ParticleSystem* p = spark.Get()) p->Play();
    // Callers may pass an index one step past either end. In a catalogue of five, stepping on from
    // 4 shows 0 and stepping back from 0 shows 4.
    curVehicleIndex = garage::Wrap(_index, static_cast<int>(vehicles.size()));

    MenuListner* showcase = menuListner.Get();
    // The showcase's model handle goes along with the garage's own because both put a vehicle on
    // the same spot.
    garage::ShowOnSpot(world(), vehicles, curVehicleIndex, vehicleSpawnPosition.Get(), spawnedVehicleObj,
                       showcase ? &showcase->spawnedVehicleObj : nullptr);

    // Looked up only now, since ShownRecord goes by the wrapped index stored above.
    const VehicleSelection_Vehicle* record = ShownRecord();
    if (Text* t = vehicleName.Get()) {
        t->text = record ? record->name : std::string();
        Replay(t->gameObject()->GetComponentInParent<Animation>());
    }
    if (Text* t = vehicleCost.Get()) t->text = record ? std::to_string(record->cost) : std::string();
    if (Text* t = vehicleDiscription.Get()) t->text = record ? record->discription : std::string();
    if (Text* t = vehiclePower.Get()) t->text = record ? record->power : std::string();
    Debug::Log("Index of vehicle " + std::to_string(curVehicleIndex));

    // The order is that of the bars and numbers in the content: speed, acceleration, brake. Either
    // list may be shorter than three; the missing entries are skipped.
    const float ratings[3] = {record ? record->speed : 0, record ? record->accel : 0, record ? record->brake : 0};
    for (size_t k = 0; k < 3; ++k) {
        if (k < attributeFillImg.size())
            if (Image* bar = attributeFillImg[k].Get()) bar->fillAmount = std::clamp(ratings[k], 0.0f, 1.0f);
        if (k < attributeValue.size())
            if (Text* value = attributeValue[k].Get()) value->text = Rating(ratings[k]);
    }
    SetButtonState(Owned(curVehicleIndex));
}

// A locked vehicle shows the lock, its price and both ways to unlock it. An owned one shows Play,
// unless the garage is open as a shop, and exactly one of the two badges.
void VehicleSelectionListner::SetButtonState(bool _vehicleUnlocked) {
    const UIManager* switcher = UIManager::Enclosing(gameObject());
    const bool shop = switcher && switcher->directShowingShop;
    Show(play ? play->gameObject() : nullptr, _vehicleUnlocked && !shop);
    Show(unlockVehicle ? unlockVehicle->gameObject() : nullptr, !_vehicleUnlocked);
    Show(lockPanel.Get(), !_vehicleUnlocked);
    Show(unlockBtn.Get(), !_vehicleUnlocked);
    Show(vehicleCost ? vehicleCost->gameObject() : nullptr, !_vehicleUnlocked);
    const AllData* data = panel::Data();
    // Compared with the saved selection, which in this class only Play changes. With 2 saved, a
    // newly bought vehicle 4 therefore gets the owned badge, not the selected one.
    const bool selected = data && data->lastSelectedVehicle == curVehicleIndex;
    Show(selectedBadge.Get(), _vehicleUnlocked && selected);
    Show(ownedBadge.Get(), _vehicleUnlocked && !selected);
}

void VehicleSelectionListner::Browse(int step) {
    panel::PlayOnce(&SoundManager::Menu_Enter);
    // The sum may be -1 or one past the end; ShowVehicle wraps it.
    ShowVehicle(curVehicleIndex + step);
}

void VehicleSelectionListner::OnPress_Prev() { Browse(-1); }
void VehicleSelectionListner::OnPress_Next() { Browse(1); }

void VehicleSelectionListner::OnPress_UnlockVehicle() {
    panel::PlayOnce(&SoundManager::Menu_Enter);
    if (ParticleSystem* p = spark.Get()) p->Play();
    AllData* data = panel::Data();
    const VehicleSelection_Vehicle* record = ShownRecord();
    // For a negative index this cast gives a huge number, so i is used only behind the sign test
    // that follows.
    const size_t i = static_cast<size_t>(curVehicleIndex);
    if (!data || !record || curVehicleIndex < 0 || i >= data->unlockedVehicles.size()) {
        Debug::LogWarning("the garage cannot sell vehicle " + std::to_string(curVehicleIndex) +
                          ": it has no record or no place in the save");
        return;
    }
    // A vehicle already owned is never paid for twice.
    if (data->unlockedVehicles[i]) {
        SetButtonState(true);
        return;
    }
    // A negative price counts as zero; otherwise subtracting it would add coins to the balance.
    const int cost = std::max(0, record->cost);
    // A balance equal to the price is enough: 500 coins buy a vehicle costing 500 and leave 0. On
    // a shortage nothing in the save has changed yet, and the box is told which vehicle was
    // wanted.
    if (data->GoldCoins() < cost) {
        if (GameManager* shell = ToolsManager::GameManager()) shell->Instantiate_LowCoinUnlockCar(curVehicleIndex);
        return;
    }
    // The coins and the vehicle change together and reach the disk together, at once: a game
    // closed at any moment after this keeps both or, before the save completes, neither.
    data->unlockedVehicles[i] = true;
    data->GoldCoins(data->GoldCoins() - cost);
    if (DataBase* db = ToolsManager::DB()) db->Save_Binary_Format();
    SetButtonState(true);
    Celebrate();
    if (AnalyticsEvents* events = analyticsEvents.Get())
        events->TriggerAnalyticsEvent(AnalyticsEvents::VehicleUnlockedCoinsEvent(curVehicleIndex));
}

// Grants the shown vehicle without touching the coins and without starting a break itself. It
// needs no record, only a place in the save's list.
void VehicleSelectionListner::OnPress_UnlockVehicleFree() {
    panel::PlayOnce(&SoundManager::Menu_Enter);
    if (ParticleSystem* p = spark.Get()) p->Play();
    AllData* data = panel::Data();
    const size_t i = static_cast<size_t>(curVehicleIndex);
    // An owned vehicle stops here too, so a repeated press neither saves again nor sends a second
    // event.
    if (!data || curVehicleIndex < 0 || i >= data->unlockedVehicles.size() || data->unlockedVehicles[i]) return;
    data->unlockedVehicles[i] = true;
    // Granted before the break plays; saved now, so closing the game during the break keeps it.
    if (DataBase* db = ToolsManager::DB()) db->Save_Binary_Format();
    SetButtonState(true);
    Celebrate();
    if (AnalyticsEvents* events = analyticsEvents.Get())
        events->TriggerAnalyticsEvent(AnalyticsEvents::VehicleUnlockedAdEvent(curVehicleIndex));
}

void VehicleSelectionListner::Celebrate() {
    panel::PlayOnce(&SoundManager::coinEffect);
    if (GameObject* card = purchaseCard.Get()) {
        Transform* t = card->transform();
        // Starting from full size keeps a pulse that interrupts another from taking a half-grown
        // card as its resting size. The two yoyo loops go from 1 to 1.06 and back, 0.12 seconds
        // each way.
        t->localScale = glm::vec3(1);
        tween::Scale(*t, 1.06f, 0.12f).SetLoops(2, tween::LoopType::Yoyo);
    }
}

// Ownership is not tested here: the method relies on SetButtonState having hidden Play for a
// locked vehicle.
void VehicleSelectionListner::OnPress_Play() {
    panel::PlayOnce(&SoundManager::Start_Race_Sound);
    // Stored before the switch to the next screen, so whatever reads the selection from there on
    // finds the vehicle shown here.
    if (AllData* data = panel::Data()) data->lastSelectedVehicle = curVehicleIndex;
    if (UIManager* switcher = UIManager::Enclosing(gameObject())) switcher->ShowNextUI();
}

void VehicleSelectionListner::OnPress_Back() {
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    if (UIManager* switcher = UIManager::Enclosing(gameObject())) switcher->ShowPrevUIFromGarage();
}

void VehicleSelectionListner::OnPress_Store() {
    if (GameManager* shell = ToolsManager::GameManager()) shell->InstantiateUI_Shop();
}

void VehicleSelectionListner::UpdateTxts() { panel::ShowBalance(coinsTxt, totalStarText); }

// The loaded catalogue lists and the model on the spot are not bound, as they are filled at run
// time. The index is bound, but a save's selection replaces it each time the panel is enabled.
void VehicleSelectionListner::Bind(Binder<VehicleSelectionListner>& b) {
    b.Field("spark", &VehicleSelectionListner::spark);
    b.Field("unlockVehicle", &VehicleSelectionListner::unlockVehicle);
    b.Field("play", &VehicleSelectionListner::play);
    b.Field("lockPanel", &VehicleSelectionListner::lockPanel);
    b.Field("unlockBtn", &VehicleSelectionListner::unlockBtn);
    b.Field("vehicleName", &VehicleSelectionListner::vehicleName);
    b.Field("vehicleCost", &VehicleSelectionListner::vehicleCost);
    b.Field("vehicleDiscription", &VehicleSelectionListner::vehicleDiscription);
    b.Field("vehiclePower", &VehicleSelectionListner::vehiclePower);
    b.Field("coinsTxt", &VehicleSelectionListner::coinsTxt);
    b.Field("totalStarText", &VehicleSelectionListner::totalStarText);
    b.Field("attributeFillImg", &VehicleSelectionListner::attributeFillImg);
    b.Field("attributeValue", &VehicleSelectionListner::attributeValue);
    b.Field("vehicleSpawnPosition", &VehicleSelectionListner::vehicleSpawnPosition);
    b.Field("curVehicleIndex", &VehicleSelectionListner::curVehicleIndex);
    b.Field("ClassicModeOpenTimeTxt", &VehicleSelectionListner::ClassicModeOpenTimeTxt);
    b.Field("menuListner", &VehicleSelectionListner::menuListner);
    b.Field("eventToCall", &VehicleSelectionListner::eventToCall);
    b.Field("analyticsEvents", &VehicleSelectionListner::analyticsEvents);
    b.Field("garageCamera", &VehicleSelectionListner::garageCamera);
    b.Field("selectedBadge", &VehicleSelectionListner::selectedBadge);
    b.Field("ownedBadge", &VehicleSelectionListner::ownedBadge);
    b.Field("purchaseCard", &VehicleSelectionListner::purchaseCard);
    b.Op("ShowVehicle", &VehicleSelectionListner::ShowVehicle);
    b.Op("SetButtonState", &VehicleSelectionListner::SetButtonState);
    b.Op("OnPress_Prev", &VehicleSelectionListner::OnPress_Prev);
    b.Op("OnPress_Next", &VehicleSelectionListner::OnPress_Next);
    b.Op("OnPress_UnlockVehicle", &VehicleSelectionListner::OnPress_UnlockVehicle);
    b.Op("OnPress_UnlockVehicleFree", &VehicleSelectionListner::OnPress_UnlockVehicleFree);
    b.Op("OnPress_Play", &VehicleSelectionListner::OnPress_Play);
    b.Op("OnPress_Back", &VehicleSelectionListner::OnPress_Back);
    b.Op("OnPress_Store", &VehicleSelectionListner::OnPress_Store);
    b.Op("UpdateTxts", &VehicleSelectionListner::UpdateTxts);
}

} // namespace vq
