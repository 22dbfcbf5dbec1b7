#pragma once
// The not-enough-coins box of the garage: what the vehicle costs and what the player has, with
// the ways on: close, the store, or a rewarded break that unlocks this vehicle free.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class Image;
class Text;

class LowCoinVehicleBuy final : public Component {
public:
    int curVehicle = 0;       // the vehicle the box was opened for; set by the shell
    Handle<Text> message;     // content: the price and the balance
    Handle<Text> vehicleName; // content
    Handle<Image> picture;    // content: the vehicle's picture

    int CurVehicle() const { return curVehicle; }
    void CurVehicle(int value) { curVehicle = value; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnPress_Close();
    /// The garage's free unlock by a rewarded break, for this vehicle; then the box closes.
    void OnPress_Unlock();
    void OnPress_Store();
    /// Fills the texts for `curVehicle`.
    void UpdateTxts();

    static void Bind(Binder<LowCoinVehicleBuy>& b);

private:
    uint64_t shownFrame = 0;
};

} // namespace vq
