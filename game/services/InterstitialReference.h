#pragma once
// One interstitial ad unit of the facade's waterfall. Like the rectangle units, its first
// successful load starts the load of the next unit; once shown and closed it loads again.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

class InterstitialReference final : public Component {
public:
    std::string interstitialId; // content: the ad unit
    bool isInterstitialLoaded = false;
    bool _loadNextOnce = false;

    /// Asks the ads provider to load this unit.
    void RequestInterstitialAd();
    /// The provider reports that this unit has loaded.
    void HandleOnInterstitialAdLoaded();
    /// The unit's break has closed: it is used up and loads again.
    void HandleOnInterstitialAdClosed();

    static void Bind(Binder<InterstitialReference>& b);
};

} // namespace vq
