#include "game/services/TestPaa.h"

#include "engine/platform/HostAnalytics.h"
#include "engine/scene/World.h"
#include "game/services/AnalyticsRouting.h"

namespace vq {

Handle<TestPaa> TestPaa::_instance;

TestPaa* TestPaa::Instance(const World& world) {
    if (!_instance) _instance = world.FindObjectOfType<TestPaa>(true);
    return _instance.Get();
}

void TestPaa::Awake() {
    world().DontDestroyOnLoad(gameObject());
    // The host service's events go to the analytics file, under the same consent as the game's.
    ConnectAnalyticsToSave();
}

void TestPaa::LogEvent(const std::string& Message) { HostAnalytics::LogCustomEvent(Message); }

void TestPaa::Bind(Binder<TestPaa>& b) { b.Op("LogEvent", &TestPaa::LogEvent); }

} // namespace vq
