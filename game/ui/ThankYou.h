#pragma once
// The thank-you note of the rate prompt.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace vq {

/// A note inside the rate prompt: each time it is shown it removes `rateUsParent` after
/// `stayTime` seconds of game time (without the prompt's Close).
class ThankYou final : public Component {
public:
    float stayTime = 1.5f;
    Handle<GameObject> rateUsParent;

    void OnEnable() override;
    static void Bind(Binder<ThankYou>& b);

private:
    Task CR_Stay();
};

} // namespace vq
