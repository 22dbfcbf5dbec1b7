#pragma once
// A small-banner ad unit. The local provider has no small banners, so it never loads.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class BannerAdReference final : public Component {
public:
    bool isBannerLoaded = false;

    void HandleOnBannerAdLoaded() { isBannerLoaded = true; }

    static void Bind(Binder<BannerAdReference>& b);
};

} // namespace vq
