#pragma once
// The cross-promotion list: the house's other games, read from the promotions file of the data
// folder when the service object is created (the built-in games without one), with their store
// links and icons as parallel lists. The promotional icon, the loading screen, the more-games
// page and the pause panel's strip read it; it does nothing by itself.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "packages/ads/HousePromotions.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vq {

class AdIconHandler final : public Component {
public:
    std::vector<ads::PromotedGame> games; // the promoted games, in the file's order
    std::vector<std::string> GameLinks;   // store links, one per game
    std::vector<ads::PromoIcon> GameIcon; // icons, one per link

    void Awake() override;

    /// Promotes the games of `file` (see ads::LoadPromotions).
    void Load(const std::filesystem::path& file);
    /// Promotes `list`, in that order.
    void Set(std::vector<ads::PromotedGame> list);
    /// Game `index`, or nullptr when there is no such game.
    const ads::PromotedGame* Game(int index) const;

    static void Bind(Binder<AdIconHandler>& b);
};

} // namespace vq
