/*
 * Loads the ad settings from a JSON file, beginning with the defaults and replacing them one field
 * at a time. LoadAdsSettings writes the defaults out when it finds no file; otherwise it parses
 * the file and gives each key to Read. Problems are reported on the console, and the caller still
 * gets a full set of values.
 */
#include "packages/ads/AdsSettings.h"

#include "engine/platform/Console.h"
#include "engine/platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vq::ads {

std::filesystem::path AdsSettingsFileIn(const std::filesystem::path& dataFolder) { return dataFolder / "ads.json"; }

namespace {

// Keys here must match those LoadAdsSettings passes to Read, or an edit to the written file would
// have no effect.
nlohmann::json ToJson(const AdsSettings& s) {
    return {{"interstitials", s.interstitials},
            {"rectBanners", s.rectBanners},
            {"rewarded", s.rewarded},
            {"loadDelaySeconds", s.loadDelaySeconds},
            {"initDelaySeconds", s.initDelaySeconds},
            {"breakSeconds", s.breakSeconds}};
}

// Changes `out` only for a value of the right kind, so a missing or bad key keeps the default
// already in it and costs no other setting.
template <class T> void Read(const nlohmann::json& json, const char* key, T& out, const std::string& file) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // Chosen at compile time by the field's type. A switch takes only true or false; 1 is refused.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            out = it->template get<bool>();
            return;
        }
        Debug::LogWarning(file + ": \"" + key + "\" should be true or false; keeping " + (out ? "true" : "false"));
    } else {
        // Whole numbers count too: 2 is read as 2.0 and 0 passes, while -1 or a quoted "2" is
        // refused.
        if (it->is_number() && it->template get<double>() >= 0) {
            out = it->template get<double>();
            return;
        }
        Debug::LogWarning(file + ": \"" + key + "\" should be a number of seconds, zero or more; keeping " +
                          std::to_string(out));
    }
}

} // namespace

AdsSettings LoadAdsSettings(const std::filesystem::path& file) {
    AdsSettings settings;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        const std::string text = ToJson(settings).dump(2) + "\n";
        std::string error;
        // A failed write is only reported: this run uses the defaults all the same.
        if (!WriteFileAtomically(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, false, &error))
            Debug::LogWarning("ads: cannot write the default settings to " + file.string() + ": " + error);
        return settings;
    }
    std::string error;
    const auto bytes = ReadFileBytes(file, &error);
    if (!bytes) {
        Debug::LogWarning("ads: cannot read " + file.string() + ": " + error + "; using the defaults");
        return settings;
    }
    // The final false turns exceptions off, so a syntax error comes back as a discarded value. A
    // valid array or number parses without error, hence the object test as well.
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogWarning("ads: " + file.string() + " is not a JSON object; using the defaults");
        return settings;
    }
    const std::string name = file.string();
    Read(json, "interstitials", settings.interstitials, name);
    Read(json, "rectBanners", settings.rectBanners, name);
    Read(json, "rewarded", settings.rewarded, name);
    Read(json, "loadDelaySeconds", settings.loadDelaySeconds, name);
    Read(json, "initDelaySeconds", settings.initDelaySeconds, name);
    Read(json, "breakSeconds", settings.breakSeconds, name);
    return settings;
}

} // namespace vq::ads
