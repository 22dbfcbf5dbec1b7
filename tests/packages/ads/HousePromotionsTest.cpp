// The promotions file: the built-in games without one, a broken one reported and replaced by
// them, and only web links let through to the system opener.

#include "engine/platform/Console.h"
#include "packages/ads/HousePromotions.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

// Reduces a list to its names in file order, so a whole list compares in one EXPECT_EQ and a
// failure prints the names that differ.
std::vector<std::string> Names(const std::vector<ads::PromotedGame>& games) {
    std::vector<std::string> names;
    for (const auto& g : games) names.push_back(g.name);
    return names;
}

TEST(HousePromotions, MissingOrBrokenFilePromotesTheBuiltInGamesAndSaysWhy) {
    test::TempDir dir;
    const auto file = ads::PromotionsFileIn(dir.path());
    const std::vector<std::string> builtIn = Names(ads::DefaultPromotions());
    // Guards the comparisons below: were the built-in list empty, a loader that returned nothing
    // would pass them all.
    ASSERT_EQ(builtIn.size(), 2u);
    {
        // The inner block ends this capture before the loop opens one for each case.
        ConsoleCapture console;
        EXPECT_EQ(Names(ads::LoadPromotions(file)), builtIn);
        EXPECT_TRUE(console.Lines().empty()) << "no file is no fault";
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written for the player";
    }
    struct Case {
        const char* text;
        const char* says;
    };
    // The first two texts share a message because the top level has to be an object: cut-off JSON
    // and a valid array fail alike. In the last one the list itself is fine, but a file link and a
    // bare number leave no usable entry, so the built-in games step in.
    for (const Case& c : {Case{"{\"games\": [", "not a JSON object"}, Case{"[1, 2]", "not a JSON object"},
                          Case{R"({"games": {"name": "X"}})", "\"games\" list"},
                          Case{R"({"games": [{"name": "X", "link": "file:///etc/passwd"}, 7]})", "no game that can"}}) {
        SCOPED_TRACE(c.text);
        dir.Write("promotions.json", c.text);
        ConsoleCapture console;
        EXPECT_EQ(Names(ads::LoadPromotions(file)), builtIn);
        EXPECT_TRUE(console.Contains(c.says));
        EXPECT_TRUE(console.Contains("built-in games"));
    }
}

TEST(HousePromotions, OnlyWebLinksArePromotedAndTheRestOfTheListStays) {
    test::TempDir dir;
    // Nine entries, two of them usable. Five have a link that is refused, one has no link and one
    // has no name. SPACED shows that an https scheme alone is not enough, and PLAIN that the
    // scheme may be in capitals.
    dir.Write("promotions.json", R"json({"games": [
        {"name": "HARBOUR RUN", "pitch": "Boats.", "color": [0.1, 0.6, 0.4], "mark": "ring",
         "link": "https://games.example/harbour"},
        {"name": "SCRIPTED", "link": "javascript:alert(1)"},
        {"name": "LOCAL", "link": "file:///home/player/.bashrc"},
        {"name": "MAIL", "link": "mailto:someone@example.com"},
        {"name": "STORE APP", "link": "market://details?id=game"},
        {"name": "SPACED", "link": "https://games.example/a b"},
        {"name": "NO LINK"},
        {"link": "https://games.example/nameless"},
        {"name": "PLAIN", "link": "HTTP://games.example/plain", "color": "red", "mark": "skull"}
    ]})json");
    ConsoleCapture console;
    const auto games = ads::LoadPromotions(ads::PromotionsFileIn(dir.path()));
    EXPECT_EQ(Names(games), (std::vector<std::string>{"HARBOUR RUN", "PLAIN"}));
    for (const char* refused : {"SCRIPTED", "LOCAL", "MAIL", "STORE APP", "SPACED"}) {
        // The name and the reason have to stand on the same line. Two separate Contains checks
        // would also pass if the reason belonged to another entry.
        bool said = false;
        for (const LogLine& line : console.Lines())
            said = said || (line.text.find(refused) != std::string::npos &&
                            line.text.find("link is refused") != std::string::npos);
        EXPECT_TRUE(said) << refused;
    }
    EXPECT_TRUE(console.Contains("has no \"link\""));
    EXPECT_TRUE(console.Contains("has no \"name\""));
    EXPECT_FALSE(console.Contains("built-in games")) << "a list with a usable game is kept";

    ASSERT_EQ(games.size(), 2u);
    // The file gives three numbers; the fourth component, alpha, is filled in as 1.
    EXPECT_EQ(games[0].icon.color, glm::vec4(0.1f, 0.6f, 0.4f, 1));
    EXPECT_EQ(games[0].icon.mark, "ring");
    EXPECT_EQ(games[0].pitch, "Boats.");
    // A look that cannot be drawn keeps the house look, and says so.
    EXPECT_EQ(games[1].icon.color, ads::PromoIcon{}.color);
    EXPECT_EQ(games[1].icon.mark, ads::PromoIcon{}.mark);
    EXPECT_TRUE(console.Contains("\"color\" should be"));
    EXPECT_TRUE(console.Contains("\"mark\" should be one of"));
}

TEST(HousePromotions, AnEmptyListPromotesNothingAndLongTextsAreCut) {
    test::TempDir dir;
    const auto file = ads::PromotionsFileIn(dir.path());
    dir.Write("promotions.json", R"({"games": []})");
    // An empty list is a valid choice and stays empty, unlike the list above whose entries were
    // all unusable.
    EXPECT_TRUE(ads::LoadPromotions(file).empty());

    // Inside a raw string the \n is a JSON escape, so it becomes a real line break only when the
    // file is parsed, and the loader then turns it into a space. The name is 27 characters long,
    // which is over the limit.
    dir.Write("promotions.json", std::string(R"({"games": [{"name": "A VERY LONG NAME FOR A CARD", )") +
                                     R"("pitch": "one\ntwo", "link": "https://games.example/long"}]})");
    ConsoleCapture console;
    const auto games = ads::LoadPromotions(file);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].name.size(), ads::maxPromoNameLength);
    EXPECT_EQ(games[0].pitch, "one two") << "one line";
    EXPECT_TRUE(console.Contains("is cut"));
}

} // namespace
} // namespace vq
