#pragma once
// Asks for an interstitial shortly after start-up.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class IntroAd final : public Component {
public:
    void Start() override;
    /// The start-up interstitial placement.
    void ShowInterstitial();

    static void Bind(Binder<IntroAd>& b);
};

} // namespace vq
