/*
 * Sends named events once the shell's analytics flag is set, and builds the names. The level names
 * come from one helper that joins a mode prefix, a number and a suffix; a mode without a prefix
 * gives an empty name.
 */
#include "game/services/AnalyticsEvents.h"

#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "packages/analytics/AnalyticsClient.h"

namespace vq {

void AnalyticsEvents::TriggerAnalyticsEvent(const std::string& eventName) {
    GameManager* shell = ToolsManager::GameManager();
    // No shell counts the same as an uninitialised client: the event is lost.
    if (!shell || !shell->analyticsInitialized) return;
    // A failed send is not retried.
    analytics::AnalyticsClient::LogEvent(eventName);
}

namespace {

const char* ModePrefix(int mode) {
    switch (mode) {
    case 0: return "ramp_mode_level";
    case 1: return "hurdle_mode_level";
    default: return nullptr;
    }
}

std::string LevelEvent(int mode, int n, const char* suffix) {
    const char* prefix = ModePrefix(mode);
    if (!prefix) return {};
    return prefix + std::to_string(n) + suffix;
}

} // namespace

// Started events count levels from 0, completed and fail events from 1.
std::string AnalyticsEvents::LevelStartedEvent(int mode, int levelIndex) {
    return LevelEvent(mode, levelIndex, "_started");
}

// Shifts the zero-based index by one: mode 0 with index 4 gives "ramp_mode_level5_completed",
// while the same level's started event is "ramp_mode_level4_started".
std::string AnalyticsEvents::LevelCompletedEvent(int mode, int levelIndex) {
    return LevelEvent(mode, levelIndex + 1, "_completed");
}

std::string AnalyticsEvents::LevelFailEvent(int mode, int levelIndex) {
    return LevelEvent(mode, levelIndex + 1, "_fail");
}

std::string AnalyticsEvents::LevelSkipEvent() { return "level_skip_button"; }

// Vehicle names count from 1, so index 0 gives "Car_1_Unlocked_Ad".
std::string AnalyticsEvents::VehicleUnlockedAdEvent(int vehicleIndex) {
    return "Car_" + std::to_string(vehicleIndex + 1) + "_Unlocked_Ad";
}

std::string AnalyticsEvents::VehicleUnlockedCoinsEvent(int vehicleIndex) {
    return "Car_" + std::to_string(vehicleIndex + 1) + "_Unlocked_Coins";
}

void AnalyticsEvents::Bind(Binder<AnalyticsEvents>& b) {
    b.Op("TriggerAnalyticsEvent", &AnalyticsEvents::TriggerAnalyticsEvent);
}

} // namespace vq
