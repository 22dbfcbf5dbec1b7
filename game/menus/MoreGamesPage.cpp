#include "game/menus/MoreGamesPage.h"

#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menus/MenuKeys.h"
#include "game/services/AdIconHandler.h"
#include "game/ui/PanelCalls.h"

#include <string>

namespace vq {

namespace {

const std::vector<std::string>* Links() {
    const AdIconHandler* promo = ToolsManager::adIconHandler.Get();
    return promo ? &promo->GameLinks : nullptr;
}

} // namespace

void MoreGamesPage::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
    // A card without a game behind it is no dead button: it is not shown.
    const std::vector<std::string>* links = Links();
    for (size_t i = 0; i < cards.size(); ++i)
        if (GameObject* card = cards[i].Get()) card->SetActive(links && i < links->size());
}

void MoreGamesPage::OnDisable() { panel::RemoveActive(gameObject()); }

void MoreGamesPage::Update() {
    if (world().time.frameCount != shownFrame && menu::BackPressed() && menu::OnTop(gameObject())) OnPress_Back();
}

void MoreGamesPage::OnPress_Game(int index) {
    panel::Click();
    const std::vector<std::string>* links = Links();
    if (!links || index < 0 || index >= static_cast<int>(links->size())) {
        Debug::LogWarning("there is no promoted game " + std::to_string(index));
        return;
    }
    Application::OpenURL((*links)[static_cast<size_t>(index)]);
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
