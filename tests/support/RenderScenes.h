/*
 * Fills a caller's World with fixed content, so the same arguments lay out the same scene. Small
 * helpers create an object in the world, set its placement, add one component and return a plain
 * pointer for further changes. The two scene builders combine these helpers and add components
 * directly where no helper covers them, such as fog, particles and canvases. A builder makes the
 * Canvas object first, because its transform is the parent handed to the interface elements.
 * Neither builder clears the world beforehand, so whatever it already holds stays.
 */
#pragma once
// Scenes for the renderer's tests and benchmarks: a small lit scene with an interface panel, and a
// level-sized track of a few thousand static pieces with a HUD.

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace vq::test {

// Meshes are static unless told otherwise, so a prop meant to move has to pass false for
// `isStatic`. `position` is stored as a local position, which makes it an offset when a `parent`
// is given.
inline GameObject* AddMesh(World& world, const std::string& name, MeshShape shape, glm::vec3 size, glm::vec3 position,
                           glm::vec4 color, bool isStatic = true, Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->transform()->localPosition = position;
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    r->isStatic = isStatic;
    return go;
}

// `lookAt` is a point, not a direction. It must differ from `position`, or normalize divides by
// zero, and must not lie straight above or below it, where the fixed up vector gives no sideways
// axis.
inline Camera* AddCamera(World& world, glm::vec3 position, glm::vec3 lookAt, float fov = 60) {
    GameObject* go = world.CreateGameObject("Main Camera");
    go->transform()->localPosition = position;
    const glm::vec3 f = glm::normalize(lookAt - position);
    go->transform()->localRotation = glm::quatLookAtLH(f, glm::vec3(0, 1, 0));
    auto* c = go->AddComponent<Camera>();
    c->fieldOfView = fov;
    return c;
}

// Takes a direction rather than a target point. Its length does not matter because it is
// normalized, but it must not be zero.
inline Light* AddSun(World& world, glm::vec3 towardsGround = {-0.4f, -0.8f, -0.45f}) {
    GameObject* go = world.CreateGameObject("Sun");
    go->transform()->localRotation = glm::quatLookAtLH(glm::normalize(towardsGround), glm::vec3(0, 1, 0));
    auto* l = go->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = {1.0f, 0.95f, 0.85f};
    l->intensity = 1.1f;
    return l;
}

inline GameObject* AddUi(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
    GameObject* go = world.CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Both anchors get the same point, so the element hangs from one spot of its parent and
    // `position` is the offset from there.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

/// A ground plate, a red box, a ramp and a sphere under the sun, with a panel that has a heading
/// and two buttons in the lower half of the screen.
inline void BuildSmallScene(World& world) {
    AddCamera(world, {0, 6, -14}, {0, 1, 0});
    AddSun(world);
    // Lowering the plate by 0.5, half its thickness of 1, puts the top of a centred box at height
    // 0, where the props stand.
    GameObject* ground = AddMesh(world, "Ground", MeshShape::Box, {40, 1, 40}, {0, -0.5f, 0}, {0.35f, 0.6f, 0.3f, 1});
    auto* g = ground->GetComponent<MeshRenderer>();
    g->pattern = TexturePattern::Checker;
    g->patternColor = {0.25f, 0.45f, 0.22f, 1};
    g->textureScale = {0.25f, 0.25f};
    AddMesh(world, "Crate", MeshShape::RoundedBox, {2, 2, 2}, {-3, 1, 0}, {0.85f, 0.12f, 0.1f, 1}, false);
    AddMesh(world, "Ramp", MeshShape::Wedge, {3, 1.5f, 4}, {3, 0.75f, 0}, {0.9f, 0.75f, 0.2f, 1});
    AddMesh(world, "Ball", MeshShape::Sphere, {1.2f, 0, 0}, {0, 1.2f, 4}, {0.2f, 0.4f, 0.95f, 1});

    GameObject* panel = world.CreateGameObject("Panel");
    panel->AddComponent<Canvas>();
    Transform* root = panel->transform();
    GameObject* card = AddUi(world, "Card", root, {0.5f, 0}, {0, 230}, {1000, 380});
    card->AddComponent<Image>()->color = {0.06f, 0.08f, 0.14f, 0.95f};
    // The assignment above yields the colour, not the component, so the Image has to be fetched
    // again.
    card->GetComponent<Image>()->sprite = "rounded";
    GameObject* heading = AddUi(world, "Heading", card->transform(), {0.5f, 1}, {0, -70}, {900, 90});
    auto* text = heading->AddComponent<Text>();
    text->text = "READY?";
    text->fontSize = 72;
    // The buttons sit at -230 and 230, 460 apart; with a width of 360 each, that leaves a gap of
    // 100.
    GameObject* yes = AddUi(world, "Yes", card->transform(), {0.5f, 0}, {-230, 110}, {360, 130});
    yes->AddComponent<Image>()->color = {0.16f, 0.7f, 0.3f, 1};
    yes->AddComponent<Button>();
    GameObject* no = AddUi(world, "No", card->transform(), {0.5f, 0}, {230, 110}, {360, 130});
    no->AddComponent<Image>()->color = {0.75f, 0.2f, 0.2f, 1};
    no->AddComponent<Button>();
}

/// A track of `pieces` static pieces (road plates with kerbs, ramps, pillars, loops and pipes) laid
/// along a winding line, with a few moving props, lights and a HUD of texts, bars and buttons.
inline void BuildLevelScene(World& world, int pieces) {
    AddCamera(world, {0, 8, -16}, {0, 2, 20});
    AddSun(world);
    auto* settings = world.CreateGameObject("Look")->AddComponent<RenderSettings>();
    // Five pieces in ten move the track on by 4 units, so 3000 pieces run for 6000 units and most
    // of them lie beyond the fog's end.
    settings->fogStart = 80;
    settings->fogEnd = 350;
    glm::vec3 at{0, 0, 0};
    float heading = 0;
    for (int i = 0; i < pieces; ++i) {
        const int kind = i % 10;
        // The heading sums a slow sine with a period of about 126 pieces. It swings between 0 and
        // roughly 1.2 radians, so the track winds but never turns back on itself.
        heading += 0.03f * std::sin(static_cast<float>(i) * 0.05f);
        const glm::vec3 dir{std::sin(heading), 0, std::cos(heading)};
        // `side` is `dir` turned a quarter in the ground plane: at heading 0, `dir` is +z and
        // `side` is +x. Both have length 1, so the factors below are plain distances.
        const glm::vec3 side{dir.z, 0, -dir.x};
        const glm::vec4 colour = kind % 2 ? glm::vec4(0.3f, 0.32f, 0.36f, 1) : glm::vec4(0.85f, 0.85f, 0.9f, 1);
        GameObject* go = nullptr;
        if (kind < 5) {
            go = AddMesh(world, "Road", MeshShape::Box, {12, 0.5f, 4}, at, colour);
            // Only road plates advance `at`, and only after being placed. Kinds 5 to 9 therefore
            // decorate the point one step past the fifth plate, and ten pieces cover 20 units of
            // track.
            at += dir * 4.0f;
        } else if (kind < 7) {
            // 6.3 is half the road's width of 12 plus half the kerb's 0.6, so the kerb touches the
            // road's edge; kind 5 takes one side and kind 6 the other.
            go = AddMesh(world, "Kerb", MeshShape::Box, {0.6f, 0.8f, 4}, at + side * 6.3f * (kind == 5 ? 1.0f : -1.0f),
                         {0.9f, 0.15f, 0.1f, 1});
        } else if (kind == 7) {
            go = AddMesh(world, "Pillar", MeshShape::Cylinder, {0.8f, 10, 0}, at + side * 9.0f - glm::vec3(0, 5, 0),
                         {0.6f, 0.6f, 0.65f, 1});
            go->GetComponent<MeshRenderer>()->segments = 10;
        } else if (kind == 8) {
            go = AddMesh(world, "Ramp", MeshShape::Wedge, {10, 1.2f, 3}, at + side * 20.0f, {0.95f, 0.7f, 0.1f, 1});
        } else {
            go = AddMesh(world, "Block", MeshShape::Box, {3, 3, 3}, at - side * 18.0f + glm::vec3(0, 1.5f, 0),
                         {0.3f, 0.5f, 0.9f, 1});
        }
        go->transform()->localRotation = glm::angleAxis(heading, glm::vec3(0, 1, 0));
        // Loops and pipes come on top of `pieces`, at i = 250, 750, 1250 and so on. A track of 250
        // pieces or fewer has none, and one of 3000 has six of each.
        if (i % 500 == 250) {
            GameObject* loop = AddMesh(world, "Loop", MeshShape::Loop, {12, 10, 360}, at + glm::vec3(0, 0.3f, 0),
                                       {0.8f, 0.8f, 0.85f, 1});
            loop->transform()->localRotation = glm::angleAxis(heading, glm::vec3(0, 1, 0));
            GameObject* pipe =
                AddMesh(world, "Pipe", MeshShape::Pipe, {8, 30, 180}, at + side * 40.0f, {0.5f, 0.75f, 0.95f, 1});
            pipe->transform()->localRotation = glm::angleAxis(heading, glm::vec3(0, 1, 0));
        }
    }
    // Moving things: the car, some coins and spinning hazards near the start.
    AddMesh(world, "Car", MeshShape::Box, {2, 1.2f, 4}, {0, 1, 4}, {0.9f, 0.1f, 0.1f, 1}, false);
    for (int i = 0; i < 40; ++i)
        AddMesh(world, "Coin", MeshShape::Cylinder, {0.5f, 0.1f, 0}, {0, 1.5f, 10.0f + 4.0f * static_cast<float>(i)},
                {1, 0.85f, 0.1f, 1}, false);
    for (int i = 0; i < 4; ++i) {
        GameObject* lamp = world.CreateGameObject("Lamp");
        // Lamps alternate sides: x is -6, 6, -6, 6 at z 12, 24, 36 and 48.
        lamp->transform()->localPosition = {i % 2 ? 6.0f : -6.0f, 4, 12.0f * static_cast<float>(i + 1)};
        auto* l = lamp->AddComponent<Light>();
        l->color = {1, 0.6f, 0.2f};
        l->intensity = 2;
        l->range = 14;
    }
    GameObject* sparks = world.CreateGameObject("Sparks");
    sparks->transform()->localPosition = {0, 0.5f, 6};
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->burstCount = 200;
    ps->Play();

    // HUD.
    GameObject* hud = world.CreateGameObject("HUD");
    hud->AddComponent<Canvas>();
    Transform* root = hud->transform();
    const char* labels[] = {"LEVEL 12", "00:42.17", "x 125", "3/5"};
    for (int i = 0; i < 4; ++i) {
        // The anchors step across the top edge at 0.1, 0.35, 0.6 and 0.85 of the width.
        GameObject* t = AddUi(world, "Label", root, {0.1f + 0.25f * static_cast<float>(i), 1}, {0, -60}, {400, 80});
        t->AddComponent<Text>()->text = labels[i];
    }
    GameObject* boost = AddUi(world, "Boost", root, {0.5f, 0}, {0, 60}, {600, 36});
    boost->AddComponent<Image>()->fillAmount = 0.6f;
    const glm::vec2 pads[] = {{150, 150}, {380, 150}, {1770, 150}, {1540, 150}, {1770, 380}};
    for (glm::vec2 p : pads) {
        GameObject* b = AddUi(world, "Pad", root, {0, 0}, p, {180, 180});
        auto* img = b->AddComponent<Image>();
        img->sprite = "circle";
        img->color = {1, 1, 1, 0.35f};
        b->AddComponent<Button>();
    }
}

} // namespace vq::test
