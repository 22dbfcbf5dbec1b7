#pragma once
// The garage: one vehicle at a time on the turntable spot of the menu's backdrop, its name,
// price, description, power and three rating bars; Previous and Next browse round the
// catalogue, a locked vehicle is bought with coins or unlocked by a rewarded break, and Play
// takes the shown vehicle into the level. While the garage is browsed as a shop, Play stays
// hidden.
//
// A coin purchase changes the balance and the vehicle's flag together and saves at once, so the
// save file never holds one without the other. The garage camera films the spot while the
// panel is shown; Left and Right browse, the back key steps back.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace vq {

class AnalyticsEvents;
class Button;
class Canvas;
class Image;
class MenuListner;
class ParticleSystem;
class Text;
class VehicleSelection_Vehicle;
struct Prefab;

class VehicleSelectionListner final : public Component {
public:
    Handle<ParticleSystem> spark; // content: plays on every show, purchase and free unlock
    Handle<Button> unlockVehicle; // content: buy with coins
    Handle<Button> play;          // content
    Handle<GameObject> lockPanel; // content: the lock over a locked vehicle
    Handle<GameObject> unlockBtn; // content: the rewarded break that unlocks it free
    Handle<Text> vehicleName, vehicleCost, vehicleDiscription, vehiclePower; // content
    Handle<Text> coinsTxt, totalStarText;                                    // content
    std::vector<Handle<Image>> attributeFillImg;                             // content: speed, acceleration, brake
    std::vector<Handle<Text>> attributeValue;                                // content: the same, as numbers out of 10
    Handle<Transform> vehicleSpawnPosition;                                  // content: the turntable spot
    Handle<GameObject> spawnedVehicleObj;                                    // the model standing on it now
    int curVehicleIndex = 2;                                                 // the vehicle shown
    Handle<Text> ClassicModeOpenTimeTxt;                                     // content: hidden once STUNT is open
    std::vector<const VehicleSelection_Vehicle*> vehiclesData;
    std::vector<std::shared_ptr<const Prefab>> vehicles;
    Handle<MenuListner> menuListner;         // content: the showcase sharing the spot
    Event eventToCall;                       // content: run once when the garage first starts
    Handle<AnalyticsEvents> analyticsEvents; // content
    Handle<GameObject> garageCamera;         // content: on while the garage is shown
    Handle<GameObject> selectedBadge;        // content: the shown vehicle is the one selected
    Handle<GameObject> ownedBadge;           // content: owned, not the one selected
    Handle<GameObject> purchaseCard;         // content: pulses when a vehicle is unlocked

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ShowVehicle(int _index);
    void SetButtonState(bool _vehicleUnlocked);
    void OnPress_Prev();
    void OnPress_Next();
    void OnPress_UnlockVehicle();
    void OnPress_UnlockVehicleFree();
    void OnPress_Play();
    void OnPress_Back();
    void OnPress_Store();
    /// The coin and star labels; also the receiver of the shell's coin-change broadcast.
    void UpdateTxts();

    /// The record of the vehicle shown, or nullptr.
    const VehicleSelection_Vehicle* ShownRecord() const;
    /// Whether the save has vehicle `index` unlocked.
    static bool Owned(int index);

    static void Bind(Binder<VehicleSelectionListner>& b);

private:
    void Browse(int step);
    void Celebrate();
    Canvas* MenuCanvas() const;

    uint64_t shownFrame = 0;     // a key that showed the panel must not also act on it
    bool arrowsWereOn = true;    // the menu canvas's arrow navigation before the garage took the arrows
    Handle<Canvas> arrowsCanvas; // the canvas whose arrows the garage holds
};

} // namespace vq
