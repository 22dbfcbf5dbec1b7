#pragma once
// One card of a promotion panel: it shows a promoted game and opens its store page.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

class PromotionCard final : public Component {
public:
    std::string cardName = "cardName";
    std::string openingUrl; // the store page to open
    /// Content: the promoted game the card shows (its name, pitch, icon and link come from the
    /// promotion list); below 0 the card keeps `openingUrl` and its own look.
    int gameIndex = -1;

    void OnEnable() override;
    void OnClickFunc();

    static void Bind(Binder<PromotionCard>& b);
};

} // namespace vq
