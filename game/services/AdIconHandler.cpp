/*
 * Loads the promoted games and mirrors each one's link and icon into two parallel lists, so that
 * one index addresses the same game in all three.
 */
#include "game/services/AdIconHandler.h"

#include "engine/platform/DataFolder.h"

#include <utility>

namespace vq {

void AdIconHandler::Awake() { Load(ads::PromotionsFileIn(PersistentDataPath())); }

void AdIconHandler::Load(const std::filesystem::path& file) { Set(ads::LoadPromotions(file)); }

void AdIconHandler::Set(std::vector<ads::PromotedGame> list) {
    games = std::move(list);
    // Emptied first, so a second call replaces the old entries instead of adding to them.
    GameLinks.clear();
    GameIcon.clear();
    for (const ads::PromotedGame& game : games) {
        GameLinks.push_back(game.link);
        GameIcon.push_back(game.icon);
    }
}

const ads::PromotedGame* AdIconHandler::Game(int index) const {
    if (index < 0 || index >= static_cast<int>(games.size())) return nullptr;
    return &games[static_cast<size_t>(index)];
}

void AdIconHandler::Bind(Binder<AdIconHandler>&) {}

} // namespace vq
