#pragma once
// Finds out, when it starts, whether the analytics client can be used, and if so opens the
// gate of every event sent through AnalyticsEvents (GameManager::analyticsInitialized).

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class AnalyticsInit final : public Component {
public:
    void Awake() override;
    void Start() override;

    static void Bind(Binder<AnalyticsInit>& b);

private:
    /// Starts the client's dependency check and continues here, on the main thread, with its result.
    Task CR_Initialize();
};

} // namespace vq
