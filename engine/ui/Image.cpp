/*
 * Binds the image's fields under their names, and splits the prefab path off a model sprite's
 * name.
 */
#include "engine/ui/Image.h"

namespace vq {

std::optional<std::string_view> ModelSpritePrefab(std::string_view sprite) {
    constexpr std::string_view prefix = "model:";
    if (!sprite.starts_with(prefix)) return std::nullopt;
    // The result still points into the caller's characters, so it must not outlive them.
    sprite.remove_prefix(prefix.size());
    return sprite;
}

void Image::Bind(Binder<Image>& b) {
    b.Field("color", &Image::color);
    b.Field("fillAmount", &Image::fillAmount);
    b.Field("sprite", &Image::sprite);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("cornerRadius", &Image::cornerRadius);
    b.Field("raycastTarget", &Image::raycastTarget);
}

} // namespace vq
