#pragma once
// Sends custom events through the host's own analytics service. Its object survives scene loads.
// The host's events are kept in the analytics file while the player consents, marked as the host's.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

class TestPaa final : public Component {
public:
    static Handle<TestPaa> _instance;

    /// The live instance, looked up among the live objects of `world` when the slot is empty.
    static TestPaa* Instance(const World& world);

    void Awake() override;
    /// Sends the custom event `Message`, without any gate.
    void LogEvent(const std::string& Message);

    static void Bind(Binder<TestPaa>& b);
};

} // namespace vq
