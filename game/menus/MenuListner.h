#pragma once
// The main menu's showcase: the selected vehicle on the turntable spot behind the menu, browsed
// with Previous and Next without prices; Play takes the vehicle shown (owned or not) on to the
// mode selection. The back key asks whether to quit. It shares the spot with the garage: one
// model stands there at a time, whichever of the two put it there.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace vq {

class Text;
class VehicleSelectionListner;
class VehicleSelection_Vehicle;
struct Prefab;

class MenuListner final : public Component {
public:
    Handle<Text> coinsTxt, totalStarText;   // content
    Handle<Transform> vehicleSpawnPosition; // content: the turntable spot
    Handle<GameObject> spawnedVehicleObj;   // the model standing on it now
    int curVehicleIndex = 2;                // the vehicle shown
    Handle<Text> ClassicModeOpenTimeTxt;    // content: hidden once STUNT is open
    std::vector<const VehicleSelection_Vehicle*> vehiclesData;
    std::vector<std::shared_ptr<const Prefab>> vehicles;
    Event eventToCall;                                // content: run once when the showcase first starts
    Handle<VehicleSelectionListner> vehicleSelection; // content: the garage sharing the spot

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ShowVehicle(int _index);
    void OnPress_Prev();
    void OnPress_Next();
    void OnPress_Play();
    void OnPress_Start();
    void OnPress_Back();
    void OnPress_Store();
    /// The coin and star labels; also the receiver of the shell's coin-change broadcast.
    void UpdateTxts();

    static void Bind(Binder<MenuListner>& b);

private:
    void Browse(int step);
    uint64_t shownFrame = 0; // a key that showed the menu must not also act on it
};

} // namespace vq
