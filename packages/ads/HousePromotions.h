#pragma once
// The house's other games that the game promotes (the more-games page, the ad icon, the loading
// screen and the pause panel's strip), from promotions.json in the data folder, next to ads.json:
//
//   {"games": [{"name": "SKYLINE DRIFT",
//               "pitch": "Slide through neon city bends high above the rooftops.",
//               "color": [0.55, 0.2, 0.85],        (optional: the icon's colour, 0..1, alpha optional)
//               "mark": "star",                    (optional: the picture on the icon)
//               "link": "https://velquor.game/more/skyline-drift"}]}
//
// A missing file means the built-in list. A file that cannot be read or is not such an object is
// reported on the console and the built-in list is used. A game without a name, or whose link is
// not an http or https link the system opener accepts, is refused with a console line and left
// out; when every game is refused the built-in list is used. An empty list promotes nothing.

#include <glm/vec4.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vq::ads {

/// How a promoted game's icon looks: a rounded tile of its colour with a white mark on it.
struct PromoIcon {
    glm::vec4 color{0.1f, 0.75f, 0.9f, 1};
    std::string mark = "star"; // one of PromoMarks()
};

struct PromotedGame {
    std::string name;  // short, capitals, as on the game's own title
    std::string pitch; // one line
    PromoIcon icon;
    std::string link; // the store page: http or https only
};

/// Longest name and pitch the promotion cards have room for; longer ones are cut.
inline constexpr std::size_t maxPromoNameLength = 20;
inline constexpr std::size_t maxPromoPitchLength = 64;

/// The interface's pictures a promoted game's icon may carry.
const std::vector<std::string>& PromoMarks();

/// The games promoted when the data folder has no promotions file.
std::vector<PromotedGame> DefaultPromotions();

/// The promotions file inside the data folder.
std::filesystem::path PromotionsFileIn(const std::filesystem::path& dataFolder);

/// Reads the promoted games from `file`, as the header says. Never throws.
std::vector<PromotedGame> LoadPromotions(const std::filesystem::path& file);

/// True for a link a promotion may hand to the system opener: http:// or https://, and accepted
/// by Application::IsOpenableURL.
bool IsPromotionLink(std::string_view link);

} // namespace vq::ads
