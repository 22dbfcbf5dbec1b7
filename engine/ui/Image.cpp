#include "engine/ui/Image.h"

namespace vq {

void Image::Bind(Binder<Image>& b) {
    b.Field("color", &Image::color);
    b.Field("fillAmount", &Image::fillAmount);
    b.Field("sprite", &Image::sprite);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("cornerRadius", &Image::cornerRadius);
    b.Field("raycastTarget", &Image::raycastTarget);
}

} // namespace vq
