/*
 * Binds the label's words, size, colour, alignment, wrapping and pointer blocking under their
 * field names.
 */
#include "engine/ui/Text.h"

namespace vq {

void Text::Bind(Binder<Text>& b) {
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize);
    b.Field("color", &Text::color);
    b.Field("alignment", &Text::alignment);
    b.Field("wrap", &Text::wrap);
    b.Field("raycastTarget", &Text::raycastTarget);
}

} // namespace vq
