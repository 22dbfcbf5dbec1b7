#pragma once
// One rectangle-banner ad unit of the facade's waterfall. Its first successful load starts the
// load of the next unit; later reloads of the same unit start nothing.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

class RectBannerAdReference final : public Component {
public:
    std::string rectBannerID; // content: the ad unit
    bool isBannerLoaded = false;
    bool loadToNextRect = false;

    /// Asks the ads provider to load this unit.
    void RequestRectBanner();
    /// The provider reports that this unit's banner has loaded.
    void HandleOnRectBannerAdLoaded();

    static void Bind(Binder<RectBannerAdReference>& b);
};

} // namespace vq
