// The 28 vehicle templates read as 28 different cars, their looks are drawn only (the handling
// stays what the records' ratings give), and the vehicle-received box shows each one's picture.

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPicture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/VehicleSelection_Vehicle.h"
#include "game/ui/UnlockMsgListner.h"
#include "packages/vehicle/CarController.h"
#include "tests/support/GameClasses.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <vector>

namespace vq {
namespace {

constexpr const char* vehicles = "Prefabs/Vehicles/";

class VehicleTemplates : public ::testing::Test {
protected:
    /// A copy of each template, as content made it: under a switched-off holder nothing wakes.
    std::vector<GameObject*> Copies() {
        std::vector<GameObject*> out;
        GameObject* holder = world.CreateGameObject("Holder");
        holder->SetActive(false);
        for (const std::string& path : assets.List(vehicles)) {
            GameObject* copy = assets.Instantiate(path, world, holder->transform());
            EXPECT_NE(copy, nullptr) << path;
            if (copy) out.push_back(copy);
        }
        EXPECT_EQ(out.size(), 28u);
        return out;
    }
    /// Every object below `root`, depth first.
    static std::vector<GameObject*> Below(GameObject* root) {
        std::vector<GameObject*> out;
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            GameObject* child = root->transform()->GetChild(i)->gameObject();
            out.push_back(child);
            for (GameObject* g : Below(child)) out.push_back(g);
        }
        return out;
    }

    AssetCatalogue assets{VELQUOR_DEFAULT_ASSET_DIR, test::GameClasses()};
    World world{&assets};
};

TEST_F(VehicleTemplates, NoTwoShareTheirPaintAndTheirParts) {
    // A vehicle's look: the paint of its body and the parts it is made of. Two vehicles whose
    // paints a glance cannot tell apart must be built of different parts.
    struct Look {
        std::string name;
        glm::vec3 paint{0};
        std::set<std::string> parts;
    };
    std::vector<Look> looks;
    for (GameObject* car : Copies()) {
        Look look{car->name, {}, {}};
        bool painted = false;
        for (GameObject* part : Below(car)) {
            const auto* mesh = part->GetComponent<MeshRenderer>();
            if (!mesh) continue;
            look.parts.insert(part->name);
            if (part->name == "Body" && !painted) {
                look.paint = glm::vec3(mesh->color);
                painted = true;
            }
        }
        EXPECT_TRUE(painted) << car->name << " has no body";
        looks.push_back(look);
    }
    constexpr float glance = 0.2f; // distance in RGB below which two paints look the same
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            const bool samePaint = glm::distance(looks[a].paint, looks[b].paint) < glance;
            EXPECT_FALSE(samePaint && looks[a].parts == looks[b].parts)
                << looks[a].name << " and " << looks[b].name << " look alike";
        }
}

TEST_F(VehicleTemplates, LooksAreDrawnOnlyAndTheHandlingFollowsTheRatings) {
    const std::vector<const VehicleSelection_Vehicle*> records =
        assets.LoadAllRecords<VehicleSelection_Vehicle>("Scriptable/Vehicles/");
    const std::vector<GameObject*> cars = Copies();
    ASSERT_EQ(records.size(), cars.size());
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(cars[i]->name);
        ASSERT_NE(records[i], nullptr);
        // Only the chassis collides and carries the body.
        EXPECT_NE(cars[i]->GetComponent<Collider>(), nullptr);
        EXPECT_NE(cars[i]->GetComponent<Rigidbody>(), nullptr);
        for (GameObject* part : Below(cars[i])) {
            EXPECT_EQ(part->GetComponent<Collider>(), nullptr) << part->name;
            EXPECT_EQ(part->GetComponent<Rigidbody>(), nullptr) << part->name;
        }
        for (const char* wheel : {"WheelFrontL", "WheelFrontR", "WheelRearL", "WheelRearR"})
            EXPECT_NE(cars[i]->transform()->Find(wheel), nullptr) << wheel;
        // The content plan's ratings: 0..1 each, to top speed 30..55 m/s (boost 1.4 times that),
        // pull 4..12 kN and braking 5..15 kN.
        const CarController* car = cars[i]->GetComponent<CarController>();
        ASSERT_NE(car, nullptr);
        const VehicleSelection_Vehicle& r = *records[i];
        EXPECT_NEAR(car->topSpeed, 30 + 25 * r.speed, 1e-3f);
        EXPECT_NEAR(car->boostTopSpeed, (30 + 25 * r.speed) * 1.4f, 1e-3f);
        EXPECT_NEAR(car->engineForce, 4000 + 8000 * r.accel, 1e-2f);
        EXPECT_NEAR(car->brakeForce, 5000 + 10000 * r.brake, 1e-2f);
    }
}

TEST_F(VehicleTemplates, TheVehicleReceivedBoxShowsThePictureOfEachInCatalogueOrder) {
    GameObject* holder = world.CreateGameObject("Holder");
    holder->SetActive(false);
    GameObject* box = assets.Instantiate("UI/UnlockCarMsg", world, holder->transform());
    ASSERT_NE(box, nullptr);
    const std::vector<std::string>& pictures = box->GetComponent<UnlockMsgListner>()->productImg;
    const std::vector<std::string> templates = assets.List(vehicles);
    ASSERT_EQ(pictures.size(), templates.size());
    for (size_t i = 0; i < templates.size(); ++i) {
        EXPECT_EQ(pictures[i], "model:" + templates[i]);
        ModelMeshes model;
        std::string why;
        EXPECT_TRUE(CollectModelMeshes(assets, templates[i], model, why)) << templates[i] << ": " << why;
    }
}

} // namespace
} // namespace vq
