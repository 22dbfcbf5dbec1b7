// Pictures of prefabs in the interface: where the camera stands for a box, which meshes a
// prefab's picture holds, and how "model:" images draw offscreen (letterboxed, tinted, on a
// transparent ground; nothing, and one console line, for a prefab that is missing).

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "engine/render/GameView.h"
#include "engine/render/ModelPicture.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/RegisterTypes.h"
#include "tests/engine/LifecycleProbe.h"
#include "tests/support/RenderScenes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace vq {
namespace {

// ---- framing ------------------------------------------------------------------------------------

/// The box's corners on the picture, from -1 to 1 across and up.
std::vector<glm::vec2> Outline(const PictureView& v, glm::vec3 min, glm::vec3 max) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c =
            v.proj * v.view * glm::vec4(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z, 1);
        out.emplace_back(glm::vec2(c) / c.w);
    }
    return out;
}

TEST(PictureFraming, TheBoxFillsThePictureUpToTheMarginWhateverItsSizeAndPlace) {
    const glm::vec3 towards = glm::normalize(glm::vec3(0.6f, 0.35f, 0.7f));
    const glm::vec3 lo{-0.9f, -0.5f, -2.1f}, hi{0.9f, 0.8f, 2.1f}; // a car
    const float margin = 0.05f;
    const PictureView car = FramePicture(lo, hi, towards, 30, margin);

    glm::vec2 least(1e9f), most(-1e9f);
    for (const glm::vec2 p : Outline(car, lo, hi)) {
        least = glm::min(least, p);
        most = glm::max(most, p);
    }
    // The longer side (across: the picture is wider than high) reaches the margin at both ends;
    // the shorter side lies inside it, centred.
    EXPECT_GT(car.aspect, 1.2f);
    EXPECT_NEAR(most.x, 1 / (1 + 2 * margin), 1e-3f);
    EXPECT_NEAR(least.x, -1 / (1 + 2 * margin), 1e-3f);
    EXPECT_LT(most.y, 1 / (1 + 2 * margin));
    EXPECT_NEAR(most.y, -least.y, 1e-3f);

    // Three times as large and elsewhere: the same picture, from three times as far.
    const glm::vec3 shift{40, -7, 12};
    const PictureView big = FramePicture(lo * 3.0f + shift, hi * 3.0f + shift, towards, 30, margin);
    const std::vector<glm::vec2> a = Outline(car, lo, hi), b = Outline(big, lo * 3.0f + shift, hi * 3.0f + shift);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-3f);
        EXPECT_NEAR(a[i].y, b[i].y, 1e-3f);
    }
    EXPECT_NEAR(glm::length(big.eye - (lo + hi) * 1.5f - shift), 3 * glm::length(car.eye - (lo + hi) * 0.5f), 1e-2f);
    EXPECT_NEAR(big.aspect, car.aspect, 1e-4f);

    // Side on, the car is long and low; nose on, it is about as high as wide.
    EXPECT_GT(FramePicture(lo, hi, {1, 0, 0}).aspect, 2.5f);
    EXPECT_LT(FramePicture(lo, hi, {0, 0, 1}).aspect, 1.6f);
}

// ---- what a picture holds ------------------------------------------------------------------------

class ModelContent : public ::testing::Test {
protected:
    ModelContent() {
        RegisterRenderTypes(classes);
        RegisterUiTypes(classes);
        test::RegisterProbes(classes);
        // A red body with a white stripe and a white wing, a switched-off blue box far above it,
        // and a probe that would note any hook it got.
        content.WriteAsset("Props/Car", R"({"kind": "prefab", "root": {"name": "Car",
            "transform": {"position": [30, 5, 0]},
            "components": [{"type": "LifecycleProbe", "fields": {"label": "car"}}],
            "children": [
              {"name": "Body", "components": [{"type": "MeshRenderer",
                "fields": {"shape": 0, "size": [2, 1, 4], "color": [0.9, 0.1, 0.1, 1]}}]},
              {"name": "Stripe", "transform": {"position": [0, 0.52, 0]}, "components": [{"type": "MeshRenderer",
                "fields": {"shape": 0, "size": [0.4, 0.04, 4], "color": [1, 1, 1, 1]}}]},
              {"name": "Wing", "transform": {"position": [0, 0.8, -1.9]}, "components": [{"type": "MeshRenderer",
                "fields": {"shape": 0, "size": [2, 0.1, 0.4], "color": [1, 1, 1, 1]}}]},
              {"name": "Hidden", "active": false, "transform": {"position": [0, 20, 0]},
               "components": [{"type": "MeshRenderer", "fields": {"shape": 0, "size": [1, 1, 1],
                "color": [0.1, 0.2, 0.9, 1], "emission": [0, 0, 1]}}]}]}})");
        content.WriteAsset("Props/Bare", R"({"kind": "prefab", "root": {"name": "Bare"}})");
        content.WriteAsset("Props/Broken", R"({"kind": "prefab", "root": {"name": 7}})");
    }

    ClassDB classes;
    test::TempDir content;
    AssetCatalogue assets{content.path(), classes};
};

TEST_F(ModelContent, APictureHoldsThePrefabsShownMeshesInItsRootsSpaceAndWakesNothing) {
    test::ProbeLog log;
    ModelMeshes model;
    std::string why;
    ASSERT_TRUE(CollectModelMeshes(assets, "Props/Car", model, why)) << why;
    // Three meshes of one look (colours live in the vertices); the switched-off one is left out.
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].mesh.vertices.size(), 3 * 24u);
    EXPECT_NEAR(model.min.y, -0.5f, 1e-4f);
    EXPECT_NEAR(model.max.y, 0.85f, 1e-4f);
    EXPECT_NEAR(model.min.x, -1, 1e-4f) << "in the root's own space, not where the prefab stands";
    EXPECT_NEAR(model.max.z, 2, 1e-4f);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ModelContent, APrefabThatIsMissingBrokenOrEmptyHasNoPictureAndSaysWhy) {
    ConsoleCapture console;
    const struct {
        const char* path;
        const char* why;
    } rows[] = {{"Props/Nowhere", "there is no such asset"},
                {"", "the sprite names no prefab"},
                {"Props/Broken", "it is not a prefab that loads"},
                {"Props/Bare", "it has no mesh to draw"}};
    for (const auto& row : rows) {
        ModelMeshes model;
        std::string why;
        EXPECT_FALSE(CollectModelMeshes(assets, row.path, model, why)) << row.path;
        EXPECT_EQ(why, row.why) << row.path;
        EXPECT_TRUE(model.parts.empty());
    }
}

// ---- drawn in the interface ----------------------------------------------------------------------

struct Pixel {
    int r, g, b;
};

class ModelSprites : public ModelContent {
protected:
    static void SetUpTestSuite() {
        view = std::make_unique<GameView>();
        Display::Options o;
        o.width = width;
        o.height = height;
        o.offscreen = true;
        std::string error;
        ASSERT_TRUE(view->Open(o, &error)) << error;
    }
    static void TearDownTestSuite() { view.reset(); }

    /// A white card over the whole screen with an image of `sprite` in a band across its middle
    /// (a third of the screen high).
    Image* Show(const std::string& sprite) {
        GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* card = test::AddUi(world, "Card", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1920, 1080});
        card->AddComponent<Image>()->color = {1, 1, 1, 1};
        GameObject* picture = test::AddUi(world, "Picture", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1920, 360});
        auto* image = picture->AddComponent<Image>();
        image->sprite = sprite;
        return image;
    }
    void Capture() {
        pixels = view->Capture(world, width, height);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height * 4));
        // VELQUOR_TEST_FRAMES=DIR keeps every captured frame for a look.
        if (const char* dir = std::getenv("VELQUOR_TEST_FRAMES")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            WritePng(std::string(dir) + "/" + info->name() + "-" + std::to_string(++shots) + ".png", width, height,
                     pixels);
        }
    }
    Pixel At(int x, int y) const { // y from the top
        const size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    /// Red pixels (the car's body) in columns x0..x1.
    int Red(int x0, int x1) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = At(x, y);
                n += p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b;
            }
        return n;
    }
    bool AllWhite() const {
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] < 250 || pixels[i + 1] < 250 || pixels[i + 2] < 250) return false;
        return true;
    }

    static constexpr int width = 480, height = 270;
    static std::unique_ptr<GameView> view;
    World world{&assets};
    std::vector<uint8_t> pixels;
    int shots = 0;
};
std::unique_ptr<GameView> ModelSprites::view;

TEST_F(ModelSprites, AModelSpriteShowsThePrefabLetterboxedOnItsOwnGroundAndTinted) {
    Image* image = Show("model:Props/Car");
    Capture();
    // The picture keeps its shape: as high as the band, narrower than it, in its middle. Beside it
    // and around the car inside it, the white card shows through.
    const int middle = Red(width / 3, 2 * width / 3);
    EXPECT_GT(middle, 2000);
    EXPECT_EQ(Red(0, width / 8) + Red(width - width / 8, width), 0);
    for (int y : {0, height / 3 - 2, 2 * height / 3 + 2, height - 1}) {
        const Pixel p = At(width / 2, y);
        EXPECT_GT(p.r + p.g + p.b, 3 * 250) << "row " << y;
    }
    for (int x = 0; x < width; ++x) { // the picture's border, inside the band
        const Pixel p = At(x, height / 3 + 2);
        ASSERT_GT(p.r + p.g + p.b, 3 * 245) << "the picture's ground is transparent, at " << x;
    }
    // The switched-off blue box is not in it.
    int blue = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) blue += pixels[i + 2] > 2 * pixels[i] + 40;
    EXPECT_EQ(blue, 0);

    // Tinted as any sprite: half grey halves the red; transparent, nothing shows.
    long before = 0, after = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) before += pixels[i] > 2 * pixels[i + 1] ? pixels[i] : 0;
    image->color = {0.5f, 0.5f, 0.5f, 1};
    Capture();
    for (size_t i = 0; i < pixels.size(); i += 4) after += pixels[i] > 2 * pixels[i + 1] ? pixels[i] : 0;
    EXPECT_NEAR(static_cast<double>(after) / static_cast<double>(before), 0.5, 0.08);
    image->color = {1, 1, 1, 0};
    Capture();
    EXPECT_TRUE(AllWhite());
}

TEST_F(ModelSprites, AMissingOrBrokenPrefabDrawsNothingAndSaysSoOnce) {
    ConsoleCapture console;
    Show("model:Props/Gone");
    Show("model:Props/Bare");
    for (int frame = 0; frame < 3; ++frame) {
        Capture();
        EXPECT_TRUE(AllWhite()) << "frame " << frame;
    }
    EXPECT_EQ(console.Count("the picture of \"Props/Gone\" is not drawn: there is no such asset"), 1);
    EXPECT_EQ(console.Count("the picture of \"Props/Bare\" is not drawn: it has no mesh to draw"), 1);
}

} // namespace
} // namespace vq
