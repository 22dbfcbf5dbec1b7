#pragma once
// How screens and level objects send analytics events: through this component, next to them,
// which drops every event until the analytics client is initialised. Nothing is queued.
// The names of the game's events are built here, so every sender spells them alike.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

class AnalyticsEvents final : public Component {
public:
    /// Sends `eventName` when the analytics client is initialised; otherwise drops it.
    void TriggerAnalyticsEvent(const std::string& eventName);

    // Event names. `mode` is the game mode (0 RAMP, 1 STUNT; other modes send no level events
    // and get an empty name); `levelIndex` is zero-based, `vehicleIndex` too.
    static std::string LevelStartedEvent(int mode, int levelIndex);
    static std::string LevelCompletedEvent(int mode, int levelIndex);
    static std::string LevelFailEvent(int mode, int levelIndex);
    static std::string LevelSkipEvent();
    static std::string VehicleUnlockedAdEvent(int vehicleIndex);
    static std::string VehicleUnlockedCoinsEvent(int vehicleIndex);

    static void Bind(Binder<AnalyticsEvents>& b);
};

} // namespace vq
