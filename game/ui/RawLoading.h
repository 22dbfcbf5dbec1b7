#pragma once
// The ad-break overlay of the game scene.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// The ad-break overlay: banner for `beforeAd` real seconds, then the transition bound in
/// `eventOnLoading`, then an interstitial when the ads are on.
class RawLoading final : public Component {
public:
    enum class LoadingFor : int { PAUSE = 0, COMPLETE = 1, FAIL = 2, MENU = 3 };

    LoadingFor loadingFor = LoadingFor::PAUSE;
    Event eventOnLoading;
    float beforeAd = 1;
    float timeToDestroy = 0; // stored; nothing reads it

    void OnEnable() override;
    void OnDisable() override;
    static void Bind(Binder<RawLoading>& b);

private:
    Task CR_AdBreak();
};

} // namespace vq
