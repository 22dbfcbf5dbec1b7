// Frames drawn offscreen (no display needed: SDL's offscreen driver over EGL, with Mesa's software
// renderer on machines without a graphics card) and checked pixel by pixel.

#include "engine/render/GameView.h"
#include "engine/scene/World.h"
#include "tests/support/RenderScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

// The graphics driver and SDL keep a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its unmangled name, hence the C linkage. Each newline-ended
    // entry hides leaks whose allocation stack matches the pattern, so a new entry also hides
    // engine leaks that pass through that library.
    return "leak:libLLVM\nleak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libglapi\nleak:libSDL2\n"
           "leak:libdrm\nleak:libgbm\nleak:libEGL\nleak:libGLdispatch\nleak:libdbus\n";
}

namespace vq {
namespace {

// One captured colour, each channel 0 to 255. The alpha byte is dropped because no check reads it.
struct Pixel {
    int r, g, b;
};

// GoogleTest builds a new fixture object per test, so the world, the pixels and the shot counter
// start fresh, while the view is static and shared by the suite. A setting changed on
// view->renderer therefore carries over into the next test unless the test puts it back.
class Offscreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        view = std::make_unique<GameView>();
        Display::Options o;
        // The same size as the fixture's width and height. The tests below name fixed pixel
        // positions, so a change here means working those out again.
        o.width = 640;
        o.height = 360;
        o.offscreen = true;
        std::string error;
        ASSERT_TRUE(view->Open(o, &error)) << error;
    }
    // Closes the view when the suite ends instead of leaving it to static destruction at process
    // exit.
    static void TearDownTestSuite() { view.reset(); }

    void Capture() {
        pixels = view->Capture(world, width, height);
        // Four bytes per pixel: 640 * 360 * 4 = 921600. A fatal assertion returns from this helper
        // only; the test that called it carries on with whatever is in pixels.
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height * 4));
        // VELQUOR_TEST_FRAMES=DIR keeps every captured frame for a look.
        if (const char* dir = std::getenv("VELQUOR_TEST_FRAMES")) {
            // The test's name plus a counter that starts at 1 keeps several captures of one test
            // apart.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            WritePng(std::string(dir) + "/" + info->name() + "-" + std::to_string(++shots) + ".png", width, height,
                     pixels);
        }
    }
    Pixel At(int x, int y) const { // y from the top
        // Rows are stored from the top without padding, so At(320, 4) starts at byte (4 * 640 +
        // 320) * 4 = 11520. The caller must keep x and y inside the frame.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Counts the pixels that satisfy pred in a rectangle whose right and bottom edges are
    // excluded, so (0, 0, width, height) covers the whole frame exactly once.
    template <class Pred> int Count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }

    static std::unique_ptr<GameView> view;
    int width = 640, height = 360;
    World world;
    std::vector<uint8_t> pixels;
    int shots = 0;
};
std::unique_ptr<GameView> Offscreen::view;

TEST_F(Offscreen, SmallSceneWithAPanelShowsSkyGroundMeshesTextAndButtons) {
    test::BuildSmallScene(world);
    Capture();

    // Not blank: many different colours.
    std::set<int> colours;
    // Looks at every seventh pixel, about 33000 of 230400, and packs its three channels into one
    // int so that the set counts distinct colours.
    for (size_t i = 0; i < pixels.size(); i += 4 * 7)
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    const Pixel sky = At(320, 4);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue at the top";
    EXPECT_GT(sky.b, 150);

    // The buttons of the panel: 1920x1080 reference drawn at a third.
    const Pixel yes = At(243, 310), no = At(397, 310);
    // Each button is checked for a strong channel and a weak one, so a pale or grey pixel in its
    // place fails. The point (243, 310) is (729, 930) in the panel's reference units.
    EXPECT_GT(yes.g, 140);
    EXPECT_LT(yes.r, 80);
    EXPECT_GT(no.r, 150);
    EXPECT_LT(no.g, 80);
    const Pixel card = At(320, 300);
    EXPECT_LT(card.r + card.g + card.b, 90) << "the dark card between the buttons";

    // The heading's white letters.
    const int white = Count(170, 225, 470, 262, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    // The rectangle holds 300 * 37 = 11100 pixels. The low bound asks only that letters are there
    // and leaves room for differences in glyph shape and smoothing.
    EXPECT_GT(white, 200);

    // The scene above the panel: the lit green ground and the red crate.
    const int green = Count(0, 100, 640, 200, [](Pixel p) { return p.g > p.r + 20 && p.g > p.b + 20; });
    // Red must be more than double each other channel, which holds in light and half shade alike
    // but rules out white and grey highlights.
    const int red = Count(0, 40, 640, 200, [](Pixel p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; });
    EXPECT_GT(green, 5000);
    EXPECT_GT(red, 300);
}

TEST_F(Offscreen, TheSunCastsShadowsAndLightsCanBeSwitchedOff) {
    test::BuildSmallScene(world);
    // The panel covers part of the picture and brightness() adds up the whole frame, so it is
    // switched off to let the scene's light decide the sums.
    world.Find("Panel")->SetActive(false);
    auto brightness = [&] {
        long sum = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
        return sum;
    };
    // The frame without shadows comes first, so the renderer is back to drawing shadows for the
    // lamp checks below and for later tests that share the view.
    view->renderer.shadows = false;
    Capture();
    const long unshadowed = brightness();
    view->renderer.shadows = true;
    Capture();
    const long shadowed = brightness();
    EXPECT_LT(shadowed, unshadowed) << "shadows darken the ground";

    // A point light brightens what is near it; switched off or at zero it adds nothing.
    GameObject* lamp = world.CreateGameObject("Lamp");
    lamp->transform()->localPosition = {0, 2, -4};
    auto* light = lamp->AddComponent<Light>();
    light->intensity = 3;
    light->range = 12;
    light->color = {1, 0.2f, 0.2f};
    Capture();
    const long lit = brightness();
    EXPECT_GT(lit, shadowed);
    // Exact equality is meant: a disabled light must leave no trace at all, and it also requires
    // that the same scene drawn twice gives the same bytes.
    light->SetEnabled(false);
    Capture();
    EXPECT_EQ(brightness(), shadowed);
    // Enabled again first, so that the zero intensity alone has to remove the light.
    light->SetEnabled(true);
    light->intensity = 0;
    Capture();
    EXPECT_EQ(brightness(), shadowed);
}

TEST_F(Offscreen, ALevelOfThousandsOfStaticPiecesDrawsInAFewHundredCalls) {
    test::BuildLevelScene(world, 3000);
    Capture();
    const RenderStats& s = view->renderer.stats;
    // Fewer than 300 calls for 3000 pieces means that merging and culling together save at least
    // nine calls in ten.
    EXPECT_LT(s.drawCalls, 300);
    EXPECT_GT(s.batches, 0);
    EXPECT_GT(s.triangles, 10000);
    EXPECT_GT(s.culled, 0) << "batches behind the camera are left out";

    // Batches rebuild when the static set changes, and a removed piece is gone from the frame.
    const long before = s.triangles;
    // The old triangle count was copied as a number because s refers to the renderer's live
    // statistics, which the next capture changes.
    GameObject* first = world.Find("Road");
    ASSERT_NE(first, nullptr);
    first->SetActive(false);
    Capture();
    // Twelve is the triangle count of a box, six faces of two. The exact difference also requires
    // that the piece was drawn in the first frame and that nothing else dropped out with it.
    EXPECT_EQ(view->renderer.stats.triangles, before - 12);
}

TEST_F(Offscreen, StaticSceneryThatHidesTheCamerasFocusIsDrawnFaded) {
    // A red car behind a static grey wall, on a static ground plate beside a static pillar. With
    // the car as the camera's focus the wall fades; the plate and the pillar do not.
    Camera* cam = test::AddCamera(world, {0, 3, -12}, {0, 1, 0});
    test::AddSun(world, {-0.3f, -0.8f, 0.5f}); // from behind the camera
    test::AddMesh(world, "Ground", MeshShape::Box, {40, 1, 40}, {0, -0.5f, 0}, {0.5f, 0.5f, 0.5f, 1});
    // The wall spans x -4 to 4 and y 0 to 6 at z -5. The line from the camera to the later focus
    // crosses that depth at about y 1.95, well inside the wall.
    GameObject* wall = test::AddMesh(world, "Wall", MeshShape::Box, {8, 6, 0.5f}, {0, 3, -5}, {0.5f, 0.5f, 0.5f, 1});
    wall->GetComponent<MeshRenderer>()->castShadows = false; // the sun is behind the camera: no shade on the car
    // Spans x 5.5 to 6.5 at the wall's depth, clear of the wall and well away from the line
    // between camera and focus.
    test::AddMesh(world, "Pillar", MeshShape::Box, {1, 6, 1}, {6, 3, -5}, {0.5f, 0.5f, 0.5f, 1});
    test::AddMesh(world, "Car", MeshShape::Box, {2, 1.4f, 4}, {0, 0.7f, 0}, {0.9f, 0.05f, 0.05f, 1}, false);
    auto reddish = [](Pixel p) { return p.r > p.g + 40 && p.r > p.b + 40; };
    const int mid = width / 2, at = height / 2;

    Capture();
    // No focus has been set yet, so nothing may fade, even though the wall hides the car.
    EXPECT_EQ(view->renderer.stats.faded, 0);
    EXPECT_EQ(Count(mid - 20, at, mid + 20, at + 20, reddish), 0) << "the wall hides the car";
    // A point on the pillar, kept from the frame without a focus to compare with the one after it.
    const Pixel pillar = At(50, 100);

    cam->focus = {0, 1.2f, 0};
    cam->focusRadius = 1;
    Capture();
    const RenderStats& s = view->renderer.stats;
    EXPECT_EQ(s.faded, 1) << "only the wall stands in the way";
    EXPECT_GT(s.batches, 0) << "the rest still draws batched";
    // The rectangle is 40 by 20, so more than 600 of its 800 pixels must turn reddish; the same
    // rectangle had none before.
    EXPECT_GT(Count(mid - 20, at, mid + 20, at + 20, reddish), 600) << "the car shows through the wall";
    EXPECT_NEAR(At(50, 100).r, pillar.r, 2) << "the pillar beside it is drawn as before";
    EXPECT_NEAR(At(50, 100).b, pillar.b, 2);
}

TEST_F(Offscreen, ParticlesAndScrollingPatternsChangeTheFrame) {
    test::BuildSmallScene(world);
    world.Find("Panel")->SetActive(false);
    Capture();
    // A copy, since every Capture replaces pixels.
    const std::vector<uint8_t> still = pixels;
    const int batches = view->renderer.stats.batches;
    // The ground is static: scrolling its pattern takes it out of the batches.
    world.Find("Ground")->GetComponent<MeshRenderer>()->SetTextureOffset({0.5f, 0});
    Capture();
    EXPECT_NE(pixels, still) << "the checker pattern moved";
    // A drop of exactly one holds only while the ground fills a batch by itself; a static object
    // sharing that batch would keep it alive.
    EXPECT_EQ(view->renderer.stats.batches, batches - 1);
    world.Find("Ground")->GetComponent<MeshRenderer>()->SetTextureOffset({0, 0});
    Capture();
    int differ = 0;
    // Compares the green channel alone and ignores differences up to 8. Fewer than 1% of the
    // pixels, 2304, may differ by more.
    for (size_t i = 0; i < pixels.size(); i += 4) differ += std::abs(pixels[i + 1] - still[i + 1]) > 8 ? 1 : 0;
    EXPECT_LT(differ, width * height / 100) << "and back";

    GameObject* fx = world.CreateGameObject("Boom");
    fx->transform()->localPosition = {0, 2, 0};
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->preset = ParticlePreset::Explosion;
    ps->burstCount = 80;
    ps->Play();
    // No world frame runs in this test, so the particles are moved on by hand to have the burst
    // spread out when it is captured.
    ps->Simulate(0.1f);
    // The reference is the latest frame, taken after the pattern was moved back, not the first
    // one.
    const std::vector<uint8_t> before = pixels;
    Capture();
    int brighter = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) brighter += pixels[i] > before[i] + 30 ? 1 : 0;
    EXPECT_GT(brighter, 100);
    // Five seconds in one step outlast the burst: the particles must be gone and the system must
    // stop by itself.
    ps->Simulate(5);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Offscreen, EverySurfacePatternShowsBothItsColours) {
    test::AddCamera(world, {0, 6, -5}, {0, 0, 0});
    test::AddSun(world, {0.2f, -1, 0.3f});
    GameObject* plate = test::AddMesh(world, "Plate", MeshShape::Box, {4, 0.2f, 4}, {0, 0, 0}, {1, 1, 1, 1});
    auto* r = plate->GetComponent<MeshRenderer>();
    r->isStatic = false;
    // Black on a white plate lets two simple brightness limits tell the pattern's colours apart.
    r->patternColor = {0, 0, 0, 1};
    const TexturePattern patterns[] = {TexturePattern::Checker, TexturePattern::Stripes, TexturePattern::Grid,
                                       TexturePattern::Arrows,  TexturePattern::Noise,   TexturePattern::HazardStripes};
    for (TexturePattern pattern : patterns) {
        r->pattern = pattern;
        Capture();
        const int light = Count(0, 0, width, height, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; });
        const int dark = Count(0, 0, width, height, [](Pixel p) { return p.r < 60 && p.g < 60 && p.b < 60; });
        EXPECT_GT(light, 1000) << "pattern " << static_cast<int>(pattern);
        EXPECT_GT(dark, 1000) << "pattern " << static_cast<int>(pattern);
    }
    r->pattern = TexturePattern::None;
    Capture();
    // Without a pattern no dark pixel is left anywhere, which shows that the dark pixels counted
    // above came from the patterns and not from background or shading.
    EXPECT_EQ(Count(0, 0, width, height, [](Pixel p) { return p.r < 60 && p.g < 60 && p.b < 60; }), 0);
}

TEST_F(Offscreen, IconsAndFillAmountsDrawOnlyTheirShapes) {
    GameObject* panel = world.CreateGameObject("Panel");
    // The reference size equals the frame's, so one canvas unit is one pixel and the offsets below
    // can be read as pixels.
    panel->AddComponent<Canvas>()->referenceResolution = {640, 360};
    struct Spot {
        const char* sprite;
        FillMethod method;
        float fill;
        glm::vec2 centre;
        glm::ivec2 inked, bare; // offsets from the centre, y up: one point drawn, one left clear
    };
    // Every image is 100 by 100 around its centre, so offsets run from -50 to 50. Half a
    // horizontal fill covers -50 to 0 from the left: -30 is drawn and 30 is clear.
    const std::vector<Spot> spots = {
        {"", FillMethod::Horizontal, 0.5f, {80, 270}, {-30, 0}, {30, 0}},
        {"", FillMethod::Vertical, 0.5f, {240, 270}, {0, -30}, {0, 30}},
        {"", FillMethod::Radial360, 0.25f, {400, 270}, {20, 20}, {-20, -20}}, // clockwise from the top
        {"circle", FillMethod::Horizontal, 1, {560, 270}, {0, 0}, {44, 44}},
        {"star", FillMethod::Horizontal, 1, {80, 90}, {0, 30}, {0, -40}}, // a point up, a notch below
        {"play", FillMethod::Horizontal, 1, {240, 90}, {-10, 0}, {-30, 35}},
        {"pause", FillMethod::Horizontal, 1, {400, 90}, {-15, 0}, {0, 0}}, // a gap between the bars
        {"close", FillMethod::Horizontal, 1, {560, 90}, {20, 20}, {0, 35}},
    };
    for (const Spot& spot : spots) {
        GameObject* go = test::AddUi(world, spot.sprite, panel->transform(), {0, 0}, spot.centre, {100, 100});
        auto* img = go->AddComponent<Image>();
        img->color = {1, 0.9f, 0.1f, 1};
        img->sprite = spot.sprite;
        img->fillMethod = spot.method;
        img->fillAmount = spot.fill;
    }
    Capture();
    // The images' colour comes to about 255, 230, 26 in bytes; the limits leave some room around
    // it.
    auto yellow = [](Pixel p) { return p.r > 200 && p.g > 180 && p.b < 80; };
    for (const Spot& spot : spots) {
        // Canvas y grows upwards and At counts from the top, so both the centre and the offsets
        // are flipped. The star's drawn point lies at row 360 - 90 - 30 = 240.
        const int x = static_cast<int>(spot.centre.x), y = height - static_cast<int>(spot.centre.y);
        EXPECT_TRUE(yellow(At(x + spot.inked.x, y - spot.inked.y))) << spot.sprite << " " << spot.fill;
        EXPECT_FALSE(yellow(At(x + spot.bare.x, y - spot.bare.y))) << spot.sprite << " " << spot.fill;
    }
}

TEST_F(Offscreen, MotionBlurKeepsSomeOfTheLastFrame) {
    test::BuildSmallScene(world);
    world.Find("Panel")->SetActive(false);
    Camera* camera = world.FindObjectOfType<Camera>();
    Transform* crate = world.Find("Crate")->transform();
    // Moving the crate instead of deactivating it keeps the set of objects the same in all frames,
    // so only its place changes.
    crate->localPosition.y = 40; // out of the picture
    Capture();
    const std::vector<uint8_t> empty = pixels;
    // Counts pixels whose red and green together differ by more than 16 from the empty picture;
    // small differences do not count.
    auto changed = [&] {
        int n = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            n += std::abs(pixels[i] - empty[i]) + std::abs(pixels[i + 1] - empty[i + 1]) > 16 ? 1 : 0;
        return n;
    };

    // Switched on only after the empty picture was taken, so that reference holds no blur.
    camera->motionBlur = true;
    crate->localPosition.y = 1;
    Capture();
    const int withCrate = changed();
    EXPECT_GT(withCrate, 1000);
    crate->localPosition.y = 40;
    Capture();
    EXPECT_GT(changed(), withCrate / 2) << "a trace of the crate stays for a frame";
    // Each capture counts as a frame for the blur, so ten more with the crate away let its trace
    // die down.
    for (int i = 0; i < 10; ++i) Capture();
    EXPECT_LT(changed(), 20) << "and fades";

    // Repeats the same two moves with blur off, so the trace seen above can come only from the
    // blur.
    camera->motionBlur = false;
    crate->localPosition.y = 1;
    Capture();
    crate->localPosition.y = 40;
    Capture();
    EXPECT_EQ(changed(), 0) << "without blur nothing stays";
}

} // namespace
} // namespace vq
