/*
 * Builds the list of promoted games from a JSON file, with a built-in list to fall back on.
 * LoadPromotions checks the outer shape and passes each entry to GameFrom, which refuses one
 * without a usable name and link; a bad pitch, colour or mark costs only that detail. Refused
 * entries are reported and skipped, so the others keep their order.
 */
#include "packages/ads/HousePromotions.h"

#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace vq::ads {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

/// `text` on one line and at most `most` bytes long, cut between characters; says so when cut.
std::string Fitted(std::string text, std::size_t most, const std::string& what) {
    // Line breaks, tabs and other control bytes become spaces. Without the cast, bytes of UTF-8
    // letters would be negative where char is signed, and would be blanked too.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (text.size() <= most) return text;
    // text[cut] is the first byte to go. If it continues a letter, the cut steps back to that
    // letter's first byte: with a limit of 20 and a two-byte letter at bytes 19 and 20, it moves
    // from 20 to 19 and the whole letter is dropped.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // not inside a UTF-8 letter
    Debug::LogWarning(what + " is longer than " + std::to_string(most) + " characters; it is cut");
    text.resize(cut);
    return text;
}

// All or nothing: one bad element refuses the whole colour. With three numbers, alpha keeps the 1
// it starts with.
std::optional<glm::vec4> ColorFrom(const nlohmann::json& value) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    glm::vec4 color{1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        const double v = value[i].get<double>();
        // Channels run from 0 to 1, so [255, 0, 0] is refused. The negated form also refuses a
        // NaN, for which both comparisons are false.
        if (!(v >= 0 && v <= 1)) return std::nullopt;
        color[static_cast<int>(i)] = static_cast<float>(v);
    }
    return color;
}

/// One entry of the file's list, or nothing (with the reason on the console) when it is refused.
std::optional<PromotedGame> GameFrom(const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object()) {
        Debug::LogWarning(where + " is not an object with a name and a link; it is left out");
        return std::nullopt;
    }
    const auto name = entry.find("name");
    // The order of the tests matters: get would throw on a value that is not a string, so the type
    // is checked first.
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
        Debug::LogWarning(where + " has no \"name\"; it is left out");
        return std::nullopt;
    }
    PromotedGame game;
    // Taken before the link so that the messages about a bad link can name the game.
    game.name = Fitted(name->get<std::string>(), maxPromoNameLength, where + " \"name\"");
    const auto link = entry.find("link");
    if (link == entry.end() || !link->is_string()) {
        Debug::LogWarning(where + " (" + game.name + ") has no \"link\"; it is left out");
        return std::nullopt;
    }
    game.link = link->get<std::string>();
    if (!IsPromotionLink(game.link)) {
        // Only web links go to the system opener: anything else could start another program.
        Debug::LogWarning(where + " (" + game.name +
                          "): the link is refused, only http and https links to a store page are opened; it is "
                          "left out");
        return std::nullopt;
    }
    // From here on nothing refuses the entry: each optional part that is missing or wrong leaves
    // the value PromotedGame starts with.
    if (const auto pitch = entry.find("pitch"); pitch != entry.end()) {
        if (pitch->is_string())
            game.pitch = Fitted(pitch->get<std::string>(), maxPromoPitchLength, where + " \"pitch\"");
        else Debug::LogWarning(where + " \"pitch\" should be a line of text; it is left empty");
    }
    if (const auto color = entry.find("color"); color != entry.end()) {
        if (const auto c = ColorFrom(*color)) game.icon.color = *c;
        else
            Debug::LogWarning(where + " \"color\" should be three or four numbers from 0 to 1; the icon keeps the "
                                      "house colour");
    }
    if (const auto mark = entry.find("mark"); mark != entry.end()) {
        const auto& marks = PromoMarks();
        // The match is exact, so "Star" is refused. The mark is then still the default, which the
        // message prints.
        if (mark->is_string() && std::find(marks.begin(), marks.end(), mark->get<std::string>()) != marks.end()) {
            game.icon.mark = mark->get<std::string>();
        } else {
            std::string known;
            for (const std::string& m : marks) known += (known.empty() ? "" : ", ") + m;
            Debug::LogWarning(where + " \"mark\" should be one of " + known + "; the icon shows a " + game.icon.mark);
        }
    }
    return game;
}

} // namespace

const std::vector<std::string>& PromoMarks() {
    // Built once, on the first call, so the returned reference stays good for later callers.
    static const std::vector<std::string> marks = {"star", "play", "circle", "ring", "back", "pause", "close"};
    return marks;
}

// These entries do not pass through GameFrom, so nothing here cuts or checks them. A new one must
// itself keep to the length limits, a mark from PromoMarks and a link that IsPromotionLink
// accepts; "SKYLINE DRIFT" takes 13 of the 20 bytes.
std::vector<PromotedGame> DefaultPromotions() {
    return {
        {"SKYLINE DRIFT",
         "Slide through neon city bends high above the rooftops.",
         {{0.55f, 0.2f, 0.85f, 1}, "star"},
         "https://velquor.game/more/skyline-drift"},
        {"CANYON TRIALS",
         "Climb rock and timber across a sunlit desert canyon.",
         {{0.9f, 0.45f, 0.1f, 1}, "play"},
         "https://velquor.game/more/canyon-trials"},
    };
}

std::filesystem::path PromotionsFileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "promotions.json";
}

bool IsPromotionLink(std::string_view link) {
    return (StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://")) &&
           Application::IsOpenableURL(link);
}

std::vector<PromotedGame> LoadPromotions(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code, exists returns false on failure instead of throwing, so a failed check
    // also gives the built-in list, with no console line.
    if (!std::filesystem::exists(file, ec)) return DefaultPromotions();
    const std::string name = file.string();
    std::string error;
    const auto bytes = ReadFileBytes(file, &error);
    if (!bytes) {
        Debug::LogWarning("promotions: cannot read " + name + ": " + error + "; promoting the built-in games");
        return DefaultPromotions();
    }
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    const auto games = json.is_object() ? json.find("games") : json.end();
    // `games` may be followed only once the object and end tests have passed, so is_array has to
    // stay last.
    if (json.is_discarded() || !json.is_object() || games == json.end() || !games->is_array()) {
        Debug::LogWarning("promotions: " + name +
                          " is not a JSON object with a \"games\" list; promoting the built-in games");
        return DefaultPromotions();
    }
    std::vector<PromotedGame> out;
    // The index in the message counts from 0 over the file's entries, refused ones included, so it
    // points at the right one.
    for (size_t i = 0; i < games->size(); ++i)
        if (auto game = GameFrom((*games)[i], "promotions: " + name + " games[" + std::to_string(i) + "]"))
            out.push_back(std::move(*game));
    if (out.empty() && !games->empty()) {
        Debug::LogWarning("promotions: " + name + " lists no game that can be promoted; promoting the built-in games");
        return DefaultPromotions();
    }
    return out;
}

} // namespace vq::ads
