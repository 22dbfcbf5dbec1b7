#include "game/menus/MoreGamesPage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"
#include "game/ui/PromotionCalls.h"

namespace vq {

void MoreGamesPage::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
    // Each card shows its game of the promotion list; a card without a game behind it is no dead
    // button: it is not shown.
    for (size_t i = 0; i < cards.size(); ++i) {
        GameObject* card = cards[i].Get();
        if (!card) continue;
        const ads::PromotedGame* game = promo::Game(static_cast<int>(i));
        card->SetActive(game != nullptr);
        if (game) promo::FillCard(card, *game);
    }
}

void MoreGamesPage::OnDisable() { panel::RemoveActive(gameObject()); }

void MoreGamesPage::Update() {
    if (menu::BackPressedFor(*this, shownFrame)) OnPress_Back();
}

void MoreGamesPage::OnPress_Game(int index) {
    panel::Click();
    promo::OpenGame(index);
}

void MoreGamesPage::OnPress_Back() {
    if (leaving) return;
    leaving = true;
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    panel::LoadScene(1, false, 0);
}

void MoreGamesPage::Bind(Binder<MoreGamesPage>& b) {
    b.Field("cards", &MoreGamesPage::cards);
    b.Op("OnPress_Game", &MoreGamesPage::OnPress_Game);
    b.Op("OnPress_Back", &MoreGamesPage::OnPress_Back);
}

} // namespace vq
