#pragma once
// The endlessly filling ring of the loading overlays.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/tween/Ease.h"
#include "packages/tween/Tween.h"

namespace vq {

class Image;

/// A ring whose fill runs to full again and again.
class AudiLoading final : public Component {
public:
    Handle<Image> circleImages;
    float delayTimes = 0;
    tween::LoopType loopType = tween::LoopType::Restart;
    tween::Ease ease = tween::Ease::Linear;
    float duration = 1;
    tween::Tween cirl;

    void Start() override;
    void OnDisable() override;
    static void Bind(Binder<AudiLoading>& b);
};

} // namespace vq
