/*
 * Scales the image's starting alpha down by unscaled time, so it fades even while the game is
 * paused.
 */
#include "game/ui/FlashFade.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace vq {

void FlashFade::Start() {
    if (Image* i = image.Get()) startAlpha = i->color.a;
}

void FlashFade::Update() {
    elapsed += static_cast<float>(world().time.unscaledDeltaTime);
    // At 0.14 of 0.35 s, left is 0.6. A duration of zero ends the flash on the first Update.
    const float left = duration > 0 ? std::max(0.0f, 1 - elapsed / duration) : 0.0f;
    if (Image* i = image.Get()) i->color.a = startAlpha * left;
    if (left <= 0) world().Destroy(gameObject());
}

void FlashFade::Bind(Binder<FlashFade>& b) {
    b.Field("image", &FlashFade::image);
    b.Field("duration", &FlashFade::duration);
}

} // namespace vq
