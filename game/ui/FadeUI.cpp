/*
 * Starts a tween to alpha 1 for each target that is both switched on by its flag and present;
 * duration and delay are shared, and the starting alpha is not reset here.
 */
#include "game/ui/FadeUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vq {

void FadeUI::OnEnable() {
    if (textFade)
        if (Text* x = text.Get()) t = tween::Fade(*x, 1, duration).SetDelay(delay);
    if (imageFade)
        if (Image* i = image.Get()) t = tween::Fade(*i, 1, duration).SetDelay(delay);
}

void FadeUI::OnDisable() { t.Kill(); }

void FadeUI::Bind(Binder<FadeUI>& b) {
    b.Field("image", &FadeUI::image);
    b.Field("text", &FadeUI::text);
    b.Field("duration", &FadeUI::duration);
    b.Field("delay", &FadeUI::delay);
    b.Field("textFade", &FadeUI::textFade);
    b.Field("imageFade", &FadeUI::imageFade);
}

} // namespace vq
