/*
 * Fills a card from the promotion list each time it is enabled and, on a click, opens the link
 * held in `openingUrl`.
 */
#include "game/ui/PromotionCard.h"

#include "engine/scene/GameObject.h"
#include "game/ui/PanelCalls.h"
#include "game/ui/PromotionCalls.h"

namespace vq {

void PromotionCard::OnEnable() {
    if (gameIndex < 0) return;
    const ads::PromotedGame* game = promo::Game(gameIndex);
    if (!game) {
        // Fewer games than cards: the spare card is not shown.
        gameObject()->SetActive(false);
        // Leaves before the copies below, so `cardName` and `openingUrl` keep their earlier
        // values.
        return;
    }
    cardName = game->name;
    // Copied here because the click handler reads this field, not the list.
    openingUrl = game->link;
    promo::FillCard(gameObject(), *game);
}

void PromotionCard::OnClickFunc() {
    panel::Click();
    promo::OpenLink(openingUrl);
}

void PromotionCard::Bind(Binder<PromotionCard>& b) {
    b.Field("cardName", &PromotionCard::cardName);
    b.Field("openingUrl", &PromotionCard::openingUrl);
    b.Field("gameIndex", &PromotionCard::gameIndex);
    b.Op("OnClickFunc", &PromotionCard::OnClickFunc);
}

} // namespace vq
