#pragma once
// The garage's rewarded-break buttons: free coins, and the shown vehicle free. Each reward is
// granted before the break plays; without a break to show, a box says so and nothing changes.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class VehicleSelectionListner;

class RewardSystem final : public Component {
public:
    Handle<VehicleSelectionListner> vehicleSelection; // content: the garage

    void OnPress_FreeCoins();
    void OnPress_FreeVehicle();

    static void Bind(Binder<RewardSystem>& b);

private:
    /// A break can be shown now; otherwise the "not available" box opens.
    bool BreakReady() const;
};

} // namespace vq
