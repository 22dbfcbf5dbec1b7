#pragma once
// Fades a text and/or an image in to full opacity, from the alpha they have, when enabled.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/tween/Tween.h"

namespace vq {

class Image;
class Text;

class FadeUI final : public Component {
public:
    Handle<Image> image;
    Handle<Text> text;
    float duration = 1;
    float delay = 0;
    bool textFade = false;
    bool imageFade = false;
    tween::Tween t; // the last fade started

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(Binder<FadeUI>& b);
};

} // namespace vq
