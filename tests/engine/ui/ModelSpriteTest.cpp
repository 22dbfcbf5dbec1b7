// "model:<prefab path>" sprites: which names are pictures of prefabs, and what the draw list
// hands the renderer for them.

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace vq {
namespace {

TEST(ModelSprite, OnlyTheModelPrefixNamesAPrefabAndTheRestOfTheNameIsItsPath) {
    const struct {
        std::string_view sprite;
        std::optional<std::string_view> prefab;
    } rows[] = {
        {"model:Prefabs/Vehicles/05- Roadster", "Prefabs/Vehicles/05- Roadster"},
        {"model: Spaced/Name ", " Spaced/Name "}, // names keep their spaces, as asset paths do
        {"model:", ""},                           // a picture of nothing: drawn as a missing prefab
        {"rounded", std::nullopt},
        {"", std::nullopt},
        {"Model:Prefabs/A", std::nullopt},
        {"modelPrefabs/A", std::nullopt},
        {"star", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(ModelSpritePrefab(row.sprite), row.prefab) << row.sprite;
}

TEST(ModelSprite, TheDrawListCarriesThePrefabPathTintAndWholeRectangle) {
    World world;
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* card = world.CreateGameObject("Card", canvas->transform());
    auto* rt = card->AddComponent<RectTransform>();
    rt->sizeDelta = {600, 200};
    auto* image = card->AddComponent<Image>();
    image->sprite = "model:Prefabs/Vehicles/01- Sedan";
    image->color = {1, 0.5f, 0.5f, 0.8f};

    UiSystem ui;
    ui.Layout(world, {1920, 1080});
    std::vector<UiQuad> quads;
    ui.BuildDrawList(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].kind, UiQuad::Kind::Picture);
    EXPECT_EQ(quads[0].picture, "Prefabs/Vehicles/01- Sedan");
    EXPECT_EQ(quads[0].color, image->color);
    // Not squared as the icons are: the renderer letterboxes the picture in the whole rectangle.
    EXPECT_FLOAT_EQ(quads[0].rect.width, 600);
    EXPECT_FLOAT_EQ(quads[0].rect.height, 200);
}

} // namespace
} // namespace vq
