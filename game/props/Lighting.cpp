#include "game/props/Lighting.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace vq {

void Lighting::Start() {
    lightPower = gameObject()->GetComponent<Light>();
    if (!lightPower) {
        Debug::LogWarning("Lighting of " + gameObject()->name + " has no light on its object; it does nothing");
        return;
    }
    // Four timelines side by side, each counted from now.
    if (flashFlg) StartCoroutine(CR_Flash());
    if (revOnTime > 0) StartCoroutine(CR_Reverse());
    if (keepOnTime > 0) StartCoroutine(CR_Keep());
    if (flashingOff > 0) StartCoroutine(CR_FlashingOff());
}

void Lighting::Update() {
    Light* light = lightPower.Get();
    if (!light) return;
    const auto dt = static_cast<float>(world().time.deltaTime);
    float& i = light->intensity;
    if (flashingFlg) {
        // The pulse turns at its bounds whichever sign the rate has: a reversal meant for the fade
        // must not send a pulsing light off for ever. The turning tests come after the change, so
        // the intensity passes each turning point by up to one frame's change.
        const float step = std::abs(lighting) * dt;
        if (lightOffFlg) {
            i -= step;
            if (i <= minLight) lightOffFlg = false;
        } else {
            i += step;
            if (i > maxLight) lightOffFlg = true;
        }
    } else if (i > 0 && light->enabled() && !lightKeepFlg) {
        i -= lighting * dt; // a negative rate brightens
    }
    // A hold stops the fade, not the pulse.
    if (lightKeepFlg && keepTime > 0) {
        keepTime -= dt;
        if (keepTime <= 0) lightKeepFlg = false;
    }
}

Task Lighting::CR_Flash() {
    if (Light* light = lightPower.Get()) light->SetEnabled(false);
    co_await WaitSeconds(flashTimer);
    if (Light* light = lightPower.Get()) light->SetEnabled(true);
}

Task Lighting::CR_Reverse() {
    co_await WaitSeconds(revOnTime);
    lighting = -lighting;
}

Task Lighting::CR_Keep() {
    co_await WaitSeconds(keepOnTime);
    lightKeepFlg = true;
}

Task Lighting::CR_FlashingOff() {
    co_await WaitSeconds(flashingOff);
    flashingFlg = false;
    if (flashingOffPower > 0) {
        if (Light* light = lightPower.Get()) light->intensity = flashingOffIntensity;
        lighting = flashingOffPower;
    }
}

void Lighting::Bind(Binder<Lighting>& b) {
    b.Field("lighting", &Lighting::lighting);
    b.Field("lightPower", &Lighting::lightPower);
    b.Field("flashFlg", &Lighting::flashFlg);
    b.Field("flashTimer", &Lighting::flashTimer);
    b.Field("lightKeepFlg", &Lighting::lightKeepFlg);
    b.Field("revOnTime", &Lighting::revOnTime);
    b.Field("keepOnTime", &Lighting::keepOnTime);
    b.Field("keepTime", &Lighting::keepTime);
    b.Field("flashingFlg", &Lighting::flashingFlg);
    b.Field("minLight", &Lighting::minLight);
    b.Field("maxLight", &Lighting::maxLight);
    b.Field("lightOffFlg", &Lighting::lightOffFlg);
    b.Field("flashingOff", &Lighting::flashingOff);
    b.Field("flashingOffPower", &Lighting::flashingOffPower);
    b.Field("flashingOffIntensity", &Lighting::flashingOffIntensity);
}

} // namespace vq
