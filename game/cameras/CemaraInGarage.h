#pragma once
// The garage's turntable: a few seconds after the garage opens it switches the orbit camera on
// the same object off and turns the rig slowly about the upright axis through the rig's own
// origin, for as long as the garage is shown. The rig's pitch stays as the orbit camera left it,
// so a lens on a child of the rig circles the shown vehicle at one height.
//
// The player may take the view meanwhile (GarageCameraDrag): Hold stops the turntable and hands
// the rig back to the orbit camera from its present pose; Release gives it back to the turntable
// from wherever the player left it, once the wait is over. Showing the garage again starts over.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class VehicleSelCameraHandler;

class CemaraInGarage final : public Component {
public:
    float speed = 1;        // content; degrees per second, of the turntable
    float wait = 2;         // content; seconds, game time, after start before the turntable takes over
    bool rotate = false;    // the turntable is turning
    float maxSpeed = 100;   // content; degrees per second, bound on the magnitude of speed
    float maxReachTime = 1; // stored setting

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

    /// The player takes the view: the turntable stops where it is, and the orbit camera goes on
    /// from the rig's present pose.
    void Hold();
    /// The player let go: the turntable takes the rig back from where it is, or at the end of
    /// the wait when that is still to come.
    void Release();
    /// Whether the player holds the view.
    bool held() const { return holding; }

    static void Bind(Binder<CemaraInGarage>& b);

private:
    Task CR_TakeOver();
    void TakeOver();
    VehicleSelCameraHandler* Orbit() const;
    bool begun = false;   // the first start ran: a later enable is the garage shown again
    bool waited = false;  // the wait of this showing is over
    bool holding = false; // the player holds the view
};

} // namespace vq
