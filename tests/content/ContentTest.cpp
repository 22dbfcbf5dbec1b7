// Every content file the game ships must load without a problem; broken content is reported
// by file and JSON path.

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Level.h"
#include "game/core/RegisterTypes.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "tests/support/GameClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace vq {
namespace {

TEST(Content, EveryShippedAssetLoadsCleanly) {
    AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, test::GameClasses());
    ConsoleCapture console;
    const auto problems = assets.CheckAll();
    for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
    EXPECT_FALSE(assets.List("Scenes/").empty());
    for (int scene : {0, 1, 2, 4}) EXPECT_FALSE(assets.ScenePath(scene).empty()) << "scene " << scene;
}

TEST(Content, CatalogueFoldersHoldEveryLevelAndVehicleInOrder) {
    AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, test::GameClasses());
    // A folder load has one entry per file, empty for a file that did not load.
    const auto loaded = [](const auto& all) { return std::count(all.begin(), all.end(), nullptr) == 0; };
    for (const auto& [records, models, count] : {std::tuple{"Scriptable/Levels/Mode_1/", "Prefabs/Levels/Mode_1/", 20u},
                                                 std::tuple{"Scriptable/Levels/Mode_2/", "Prefabs/Levels/Mode_2/", 10u},
                                                 std::tuple{"Scriptable/Vehicles/", "Prefabs/Vehicles/", 28u}}) {
        SCOPED_TRACE(models);
        const auto all = assets.LoadAllPrefabs(models);
        EXPECT_EQ(all.size(), count);
        EXPECT_TRUE(loaded(all));
        EXPECT_EQ(assets.List(records).size(), count);
    }
    EXPECT_TRUE(loaded(assets.LoadAllRecords<Level>("Scriptable/Levels/Mode_1/")));
    EXPECT_TRUE(loaded(assets.LoadAllRecords<Level>("Scriptable/Levels/Mode_2/")));
    const auto vehicles = assets.LoadAllRecords<VehicleSelection_Vehicle>("Scriptable/Vehicles/");
    ASSERT_EQ(vehicles.size(), 28u);
    ASSERT_TRUE(loaded(vehicles));
    EXPECT_EQ(vehicles[0]->name, "Sedan");
    EXPECT_EQ(vehicles[0]->cost, 0);
    EXPECT_EQ(vehicles[22]->name, "Rocket") << "the trial vehicle of the try-car reward";
    EXPECT_EQ(vehicles[27]->name, "Legend");
    for (const auto* v : vehicles) {
        SCOPED_TRACE(v->name);
        EXPECT_FALSE(v->discription.empty());
        EXPECT_FALSE(v->power.empty());
        for (float rating : {v->speed, v->accel, v->brake}) {
            EXPECT_GT(rating, 0.0f);
            EXPECT_LE(rating, 1.0f);
        }
    }
}

TEST(Content, TriggerVolumesAreNeverDrawn) {
    // A trigger is a volume the player drives into: drawn, it tints the whole screen from inside
    // (a checkpoint after a retry). What a player is meant to see of a zone (a checkpoint's gate,
    // the finish arch, a boost pad's arrows, the net under a jump) is a child piece of its own.
    AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, test::GameClasses());
    ConsoleCapture console;
    int triggers = 0;
    auto check = [&](World& world, const std::string& asset) {
        for (GameObject* go : world.AllObjects()) {
            const auto* zone = go->GetComponent<Collider>();
            if (!zone || !zone->isTrigger) continue;
            ++triggers;
            EXPECT_EQ(go->GetComponent<MeshRenderer>(), nullptr) << asset << ": " << go->name << " draws its volume";
        }
    };
    for (const char* folder :
         {"Prefabs/Levels/Mode_1/", "Prefabs/Levels/Mode_2/", "Prefabs/Vehicles/", "Prefabs/Effects/"})
        for (const std::string& path : assets.List(folder)) {
            World world{&assets};
            ASSERT_NE(assets.Instantiate(path, world), nullptr) << path;
            check(world, path);
        }
    for (int scene : {0, 1, 2, 4}) {
        World world{&assets};
        ASSERT_TRUE(assets.InstantiateScene(scene, world)) << scene;
        check(world, assets.ScenePath(scene));
    }
    EXPECT_GT(triggers, 100) << "the levels' zones were seen";
}

TEST(Content, MalformedFileIsNamedWithItsJsonPath) {
    AssetCatalogue assets(std::string(VELQUOR_TEST_FIXTURES) + "/broken-content", test::GameClasses());
    ConsoleCapture console;
    EXPECT_EQ(assets.LoadPrefab("UI/Broken"), nullptr);
    ASSERT_EQ(assets.Problems().size(), 1u);
    const ContentProblem& p = assets.Problems()[0];
    EXPECT_EQ(p.file, "UI/Broken.json");
    EXPECT_EQ(p.jsonPath, "/root/components/1/fields/interactable");
    EXPECT_NE(p.message.find("expected"), std::string::npos) << p.message;
    EXPECT_TRUE(console.Contains("UI/Broken.json")) << "the console names the file";
    EXPECT_TRUE(console.Contains("/root/components/1/fields/interactable"));
    // Asking again reports nothing new and still gives nothing.
    EXPECT_EQ(assets.LoadPrefab("UI/Broken"), nullptr);
    EXPECT_EQ(assets.Problems().size(), 1u);
}

} // namespace
} // namespace vq
