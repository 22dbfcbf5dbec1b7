#pragma once
// The vehicles for the panel pictures: every vehicle template's picture as the interface draws
// it ("model:" sprites) on a sheet of cards, and every template standing in 3D on a plate of
// asphalt, so that a look at two pictures shows whether all of them read as different cars.

#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace vq::panels {

inline constexpr const char* vehicleFolder = "Prefabs/Vehicles/";

/// A world with a sheet of every vehicle's picture and file name, seven to a row; nullptr when
/// there are no vehicle templates.
inline std::unique_ptr<World> VehicleSheet(AssetCatalogue& assets) {
    const std::vector<std::string> vehicles = assets.List(vehicleFolder);
    if (vehicles.empty()) return nullptr;
    auto world = std::make_unique<World>(&assets);
    GameObject* canvas = world->CreateGameObject("Sheet");
    canvas->AddComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
    auto box = [&world](const std::string& name, Transform* parent, glm::vec2 at, glm::vec2 size) {
        GameObject* go = world->CreateGameObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return go;
    };
    box("Backdrop", canvas->transform(), {0, 0}, {4000, 2000})->AddComponent<Image>()->color = {0.05f, 0.08f, 0.16f, 1};
    const glm::vec2 card{262, 252};
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const float col = static_cast<float>(i % 7), row = static_cast<float>(i / 7);
        GameObject* c = box("Card", canvas->transform(), {(col - 3) * (card.x + 8), (1.5f - row) * (card.y + 8)}, card);
        auto* tile = c->AddComponent<Image>();
        tile->color = {0.1f, 0.15f, 0.28f, 1};
        tile->sprite = "rounded";
        box("Picture", c->transform(), {0, 24}, {252, 196})->AddComponent<Image>()->sprite = "model:" + vehicles[i];
        auto* label = box("Name", c->transform(), {0, -100}, {250, 44})->AddComponent<Text>();
        label->text = vehicles[i].substr(vehicles[i].rfind('/') + 1);
        label->fontSize = 28;
    }
    return world;
}

/// A world with every vehicle template standing on a plate of asphalt in rows of seven, under the
/// sun, seen from the front and above; run it a moment for the cars to settle on their wheels.
/// nullptr when there are no vehicle templates or one does not load.
inline std::unique_ptr<World> VehicleLineup(AssetCatalogue& assets) {
    const std::vector<std::string> vehicles = assets.List(vehicleFolder);
    if (vehicles.empty()) return nullptr;
    auto world = std::make_unique<World>(&assets);
    world->CreateGameObject("Look")->AddComponent<RenderSettings>()->fog = false;
    GameObject* sun = world->CreateGameObject("Sun");
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = {1, 0.93f, 0.8f};
    light->intensity = 1.15f;
    light->shadows = true;
    GameObject* ground = world->CreateGameObject("Ground");
    ground->transform()->localPosition = {0, -0.5f, -9};
    ground->AddComponent<BoxCollider>()->size = {60, 1, 50};
    auto* plate = ground->AddComponent<MeshRenderer>();
    plate->size = {60, 1, 50};
    plate->color = {0.16f, 0.17f, 0.19f, 1};
    plate->isStatic = true;
    for (size_t i = 0; i < vehicles.size(); ++i) {
        GameObject* car = assets.Instantiate(vehicles[i], *world);
        if (!car) return nullptr;
        const float col = static_cast<float>(i % 7), row = static_cast<float>(i / 7);
        car->transform()->SetPosition({(col - 3) * 4.2f, 1.1f, -row * 7.5f});
        if (auto* body = car->GetComponent<Rigidbody>()) body->SetKinematic(false); // templates are placed kinematic
    }
    GameObject* eye = world->CreateGameObject("Camera");
    eye->transform()->localPosition = {0, 17, 14};
    eye->transform()->SetLocalEulerAngles({44, 180, 0});
    eye->AddComponent<Camera>()->fieldOfView = 45;
    return world;
}

} // namespace vq::panels
