// Mutated copies of small content files of every kind, loaded through the catalogue and copied
// into a world: whatever the bytes, nothing crashes or hangs, and a file that does not load is
// reported by name. The seeds live in tests/fixtures/fuzz/content; a crash leaves the catalogue
// that caused it in the temporary folder. Half the rounds mutate bytes, which mostly breaks the
// syntax; the other half keep the file valid JSON, so that they reach the compiler and the copy.

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/World.h"
#include "game/core/RegisterTypes.h"
#include "tests/support/GameClasses.h"
#include "tests/support/Mutator.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vq {
namespace {

struct Seed {
    std::string asset; // "Prefabs/Panel"
    std::string text;
};

std::vector<Seed> ReadSeeds(const std::filesystem::path& root) {
    std::vector<Seed> seeds;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string rel = std::filesystem::relative(e.path(), root).generic_string();
        seeds.push_back({rel.substr(0, rel.size() - 5), text.str()});
    }
    std::sort(seeds.begin(), seeds.end(), [](const Seed& a, const Seed& b) { return a.asset < b.asset; });
    return seeds;
}

using json = nlohmann::json;

// Values content gets wrong: edges of each number width, empty and foreign structures, paths
// that lead back into the seeds themselves (nesting cycles) or out of the catalogue.
const json& Odd(test::Mutator& m) {
    static const json values[] = {0,
                                  -1,
                                  1,
                                  0.5,
                                  -0.0,
                                  1e39,
                                  -1e39,
                                  1e308,
                                  2147483648LL,
                                  -2147483649LL,
                                  18446744073709551615ULL,
                                  "",
                                  "Prefabs/Panel",
                                  "Prefabs/Widgets/Button",
                                  "Scenes/Menu",
                                  "../..",
                                  "No/Arm/../..",
                                  nullptr,
                                  true,
                                  json::array(),
                                  json::object(),
                                  {0, 0},
                                  {1e39, 0, 0},
                                  {-1, -1, -1},
                                  {{"ref", ""}},
                                  {{"ref", "No/Arm"}},
                                  {{"asset", "Prefabs/Panel"}},
                                  {{"prefab", "Prefabs/Panel"}},
                                  {{"name", "X"}}};
    return values[m.Below(std::size(values))];
}

// A valid JSON copy of `text` with one value replaced, removed or copied elsewhere.
std::string MutateStructure(const std::string& text, test::Mutator& m) {
    json doc = json::parse(text);
    std::vector<json*> values;
    for (std::vector<json*> open{&doc}; !open.empty();) {
        json* v = open.back();
        open.pop_back();
        values.push_back(v);
        if (v->is_structured())
            for (json& child : *v) open.push_back(&child);
    }
    json& at = *values[m.Below(values.size())];
    switch (m.Below(4)) {
    case 0: at = Odd(m); break;
    case 1: { // another part of the file in its place (perhaps one that holds it)
        json copy = *values[m.Below(values.size())];
        at = std::move(copy);
        break;
    }
    case 2: // a member or element less
        if (at.is_object() && !at.empty()) {
            auto it = at.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(m.Below(at.size())));
            at.erase(it);
        } else if (at.is_array() && !at.empty()) {
            at.erase(m.Below(at.size()));
        }
        break;
    default: // an element more: a copy of one already there, or an odd one
        if (at.is_array()) {
            json extra = !at.empty() && m.Below(2) ? at[m.Below(at.size())] : Odd(m);
            at.push_back(std::move(extra));
        }
        break;
    }
    return doc.dump();
}

bool Reported(const AssetCatalogue& assets, const std::string& asset) {
    const std::string file = asset + ".json";
    return std::any_of(assets.Problems().begin(), assets.Problems().end(),
                       [&](const ContentProblem& p) { return p.fatal && p.file == file; });
}

TEST(ContentFuzz, MutatedContentLoadsOrIsReportedByName) {
    const std::vector<Seed> seeds = ReadSeeds(std::string(VELQUOR_TEST_FIXTURES) + "/fuzz/content");
    ASSERT_GE(seeds.size(), 7u);
    test::TempDir folder;
    for (const Seed& s : seeds) folder.WriteAsset(s.asset, s.text);
    {
        ConsoleCapture console;
        AssetCatalogue assets(folder.path(), test::GameClasses());
        for (const ContentProblem& p : assets.CheckAll()) ADD_FAILURE() << "seed: " << p.ToString();
    }

    test::Mutator mutator(test::FuzzSeed(20261223));
    const int rounds = test::FuzzIterations(1500);
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        const Seed& target = seeds[mutator.Below(seeds.size())];
        if (round % 2) {
            folder.WriteAsset(target.asset, MutateStructure(target.text, mutator));
        } else {
            const std::vector<uint8_t> bytes = mutator.Mutate(target.text);
            folder.WriteAsset(target.asset,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        {
            ConsoleCapture console;
            AssetCatalogue assets(folder.path(), test::GameClasses());
            World world(&assets);
            for (const Seed& s : seeds)
                EXPECT_TRUE(assets.Loads(s.asset) || Reported(assets, s.asset))
                    << s.asset << " did not load and no problem names it (round " << round << ", " << target.asset
                    << " mutated)";
            if (assets.HasScene(0)) assets.InstantiateScene(0, world);
            for (const Seed& s : seeds)
                if (assets.Exists(s.asset) && s.asset.starts_with("Prefabs/"))
                    if (auto prefab = assets.LoadPrefab(s.asset)) assets.Instantiate(*prefab, world);
            world.Frame(1.0 / 30.0); // starts, a fixed step or two, updates
        }
        folder.WriteAsset(target.asset, target.text);
    }
}

} // namespace
} // namespace vq
