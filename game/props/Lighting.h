#pragma once
// A light of the scenery that lives: it pulses between two levels, fades out, blinks off once at
// start, reverses its fade, holds, and ends its pulse with a final fade, each step timed from the
// moment it starts (game time).

#include "engine/reflect/ClassDB.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace vq {

/// Drives the intensity of the light on its own object every frame. "Switched on" is the light
/// component being enabled; the renderer skips a light at intensity 0 or below.
class Lighting final : public Component {
public:
    float lighting = 1;             // content; intensity units per second, the sign can be reversed
    Handle<Light> lightPower;       // the light on the same object, found at start
    bool flashFlg = false;          // content; blink the light off once at start
    float flashTimer = 0.3f;        // content; s, game time, length of that blink
    bool lightKeepFlg = false;      // content; the light is held (no fade)
    float revOnTime = 0;            // content; s after start when `lighting` flips sign (0: never)
    float keepOnTime = 0;           // content; s after start when the hold begins (0: never)
    float keepTime = 0;             // content; s, length of the hold (0: it never ends)
    bool flashingFlg = false;       // content; pulse between minLight and maxLight
    float minLight = 0;             // content; lower turning point of the pulse
    float maxLight = 1;             // content; upper turning point of the pulse
    bool lightOffFlg = false;       // content; the pulse is falling (true) or rising (false)
    float flashingOff = 0;          // content; s after start when the pulse ends (0: never)
    float flashingOffPower = 0;     // content; the rate after the pulse (0: keep rate and intensity)
    float flashingOffIntensity = 1; // content; intensity set when the pulse ends with a rate above 0

    void Start() override;
    void Update() override;

    static void Bind(Binder<Lighting>& b);

private:
    Task CR_Flash();
    Task CR_Reverse();
    Task CR_Keep();
    Task CR_FlashingOff();
};

} // namespace vq
