/*
 * Adds ten component types to the given class database, each under a string equal to its C++ class
 * name. The template argument selects the type and the string names it, so a rename has to change
 * both. A new component here needs its header included above and its own line below.
 */
#include "game/services/RegisterTypes.h"

#include "game/services/AdIconHandler.h"
#include "game/services/AdsInitializer.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/BannerAdReference.h"
#include "game/services/InterstitialReference.h"
#include "game/services/IntroAd.h"
#include "game/services/RectBannerAdReference.h"
#include "game/services/TestPaa.h"

namespace vq {

void RegisterServicesTypes(ClassDB& db) {
    db.RegisterComponent<TestPaa>("TestPaa");
    db.RegisterComponent<AdsManager>("AdsManager");
    db.RegisterComponent<RectBannerAdReference>("RectBannerAdReference");
    db.RegisterComponent<InterstitialReference>("InterstitialReference");
    db.RegisterComponent<BannerAdReference>("BannerAdReference");
    db.RegisterComponent<AdsInitializer>("AdsInitializer");
    db.RegisterComponent<IntroAd>("IntroAd");
    db.RegisterComponent<AdIconHandler>("AdIconHandler");
    db.RegisterComponent<AnalyticsInit>("AnalyticsInit");
    db.RegisterComponent<AnalyticsEvents>("AnalyticsEvents");
}

} // namespace vq
