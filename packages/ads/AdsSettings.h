#pragma once
// What the local ads provider shows, from ads.json in the data folder. A missing file is
// written with the defaults so the player can find and change it; a broken one is reported
// and the defaults are used.

#include <filesystem>

namespace vq::ads {

struct AdsSettings {
    bool interstitials = false;    // full-screen breaks between screens; off on desktop
    bool rectBanners = true;       // the house banner on some panels
    bool rewarded = true;          // sponsor breaks that pay rewards
    double loadDelaySeconds = 1.0; // seconds, real time, before a requested unit is ready
    double initDelaySeconds = 0.5; // seconds, real time, before the provider reports it is up
    double breakSeconds = 5.0;     // seconds, real time, a full-screen break lasts
};

/// The settings file inside the data folder.
std::filesystem::path AdsSettingsFileIn(const std::filesystem::path& dataFolder);

/// Reads the settings from `file`; writes the defaults there when it does not exist.
AdsSettings LoadAdsSettings(const std::filesystem::path& file);

} // namespace vq::ads
