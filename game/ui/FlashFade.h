#pragma once
// A flash over the screen: its image fades out over `duration` seconds of real time, then the
// object removes itself.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

class Image;

class FlashFade final : public Component {
public:
    Handle<Image> image;
    float duration = 0.35f;

    void Start() override;
    void Update() override;
    static void Bind(Binder<FlashFade>& b);

private:
    float startAlpha = 1;
    float elapsed = 0;
};

} // namespace vq
