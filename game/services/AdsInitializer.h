#pragma once
// The remote switch: reads the boolean "AdsOn" from the remote configuration a few seconds
// after start-up. Without a network connection the client is never initialised and the switch
// stays off.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/remoteconfig/RemoteConfig.h"

namespace vq {

class AdsInitializer final : public Component {
public:
    bool adOn = false; // the last value of "AdsOn"

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Subscribes to the fetch result and asks for the configuration.
    void ConfigRemote();
    /// Reads "AdsOn" from the fetched configuration (false when absent or not a boolean; the
    /// latter is warned about once).
    void SetAdBool(const remoteconfig::ConfigResponse& response);

    static void Bind(Binder<AdsInitializer>& b);

private:
    int subscription = 0;
    bool warnedNotBool = false;
};

} // namespace vq
