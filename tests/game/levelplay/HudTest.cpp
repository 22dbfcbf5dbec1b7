// The HUD as the player sees it: its layout on every screen shape the game runs on, the key
// hints on its buttons, the skip button's life and the speed readout.

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ToolsManager.h"
#include "game/levelplay/GameplayController.h"
#include "game/levelplay/HUDListner.h"
#include "game/ui/KeyHint.h"
#include "packages/vehicle/CarController.h"
#include "tests/support/GameHarness.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vq {
namespace {

// Two rectangles overlap only when their spans cross on both axes. The comparisons are strict, so
// parts that merely share an edge pass: with one at x 0, width 10, and the next at x 10, the test
// 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Each of the four edges may stick out by up to half a pixel, so on a 1280 wide screen a right
// edge at 1280.4 still counts as inside and one at 1280.6 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f; // pixels of rounding
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}
// Text for failure messages only. The casts cut off fractions, so 99.7 prints as 99 and a small
// overlap can look like none in the printed numbers.
std::string Describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

/// The box the glyphs of a laid-out label cover, as the interface draws them.
std::optional<Rect> InkOf(const Text& text, const UiSystem::Element& e) {
    FontAtlas* font = FontAtlas::Default();
    // No box means there is nothing to measure, and the layout test skips such a label.
    if (!font || text.text.empty()) return std::nullopt;
    // The font size is multiplied by the element's scale so that the glyphs are measured at the
    // size they have inside e.rect for the current screen.
    const TextLayout layout = LayoutText(*font, text.text, text.fontSize * e.scale, e.rect, text.alignment, text.wrap);
    if (layout.glyphs.empty()) return std::nullopt;
    // The corners start inside out, so the first glyph replaces both. The check for an empty
    // layout above has to come first, or these start values would be returned as a box of negative
    // size.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const PlacedGlyph& g : layout.glyphs) {
        lo = glm::min(lo, g.rect.min());
        hi = glm::max(hi, g.rect.max());
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Every HUD part at once, laid out on each screen shape from 4:3 to 21:9 (the 19.5:9 phone
// included), and on two shapes narrower than 4:3 for a window the player has resized.
TEST(HudLayout, NoPartOverlapsAnotherAndEveryLabelFitsItsButton) {
    // The HUD is built on its own, without a level, and no frame is run: only Layout is called, so
    // the parts switched on below stay on for every size.
    test::GameHarness game;
    GameObject* hud = game.assets.Instantiate("UI/HUD", game.world);
    ASSERT_NE(hud, nullptr);
    // Everything that can be on screen together: the start show's skip button, the driving
    // buttons, the retry ring and the checkpoint banner.
    for (const char* part : {"CarControls", "Retry", "Checkpoint", "Top/Skip"})
        hud->transform()->Find(part)->gameObject()->SetActive(true);
    // Paths are relative to the HUD root. Every entry is tested against every other, so a panel
    // that encloses listed parts, such as CarControls itself, must not be added: it would count as
    // overlapping its own buttons.
    const std::vector<std::string> parts = {"Top/SpeedPanel",
                                            "Top/TimePanel",
                                            "Top/BoostGauge",
                                            "Top/Pause",
                                            "Top/Camera",
                                            "Top/Skip",
                                            "CarControls/Left",
                                            "CarControls/Right",
                                            "CarControls/Handbrake",
                                            "CarControls/Gas",
                                            "CarControls/Brake",
                                            "CarControls/Boost",
                                            "Retry",
                                            "Checkpoint"};

    const glm::vec2 sizes[] = {{1280, 720},  {1024, 768},  {2560, 1080}, {2340, 1080},
                               {1920, 1200}, {1280, 1024}, {900, 900}};
    for (glm::vec2 size : sizes) {
        const std::string screen =
            std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        // A new interface for each size, so nothing from the previous screen's layout carries
        // over.
        UiSystem ui;
        ui.Layout(game.world, size);
        const Rect whole{0, 0, size.x, size.y};
        std::vector<Rect> rects;
        for (const std::string& part : parts) {
            const Transform* t = hud->transform()->Find(part);
            ASSERT_NE(t, nullptr) << part;
            // Filled in the order of parts, since the pair check below uses one index for both the
            // rectangle and its name.
            rects.push_back(ui.RectOf(t->gameObject()));
            // A part of no width could pass the Inside check without being visible, so it is ruled
            // out separately.
            EXPECT_GT(rects.back().width, 0) << screen << " " << part;
            EXPECT_TRUE(Inside(rects.back(), whole)) << screen << " " << part << " " << Describe(rects.back());
        }
        // Starting j after i visits each pair once and never compares a part with itself; 14 parts
        // give 91 pairs per screen.
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << screen << ": " << parts[i] << " " << Describe(rects[i])
                                                          << " overlaps " << parts[j] << " " << Describe(rects[j]);
        // Inside each button its label and its key hint keep apart, and neither spills over.
        for (const UiSystem::Element& e : ui.elements()) {
            const Text* text = e.object ? e.object->GetComponent<Text>() : nullptr;
            const Transform* parent = e.object ? e.object->transform()->parent() : nullptr;
            // Only text directly under a button is checked; labels elsewhere, or nested deeper,
            // are passed over.
            if (!text || !parent || !parent->gameObject()->GetComponent<Button>()) continue;
            const std::optional<Rect> ink = InkOf(*text, e);
            if (!ink) continue;
            const Rect button = ui.RectOf(parent->gameObject());
            EXPECT_TRUE(Inside(*ink, button)) << screen << ": \"" << text->text << "\" " << Describe(*ink)
                                              << " spills out of its button " << Describe(button);
            for (const UiSystem::Element& other : ui.elements()) {
                const Text* t2 = other.object ? other.object->GetComponent<Text>() : nullptr;
                if (!t2 || t2 == text || other.object->transform()->parent() != parent) continue;
                // Both loops meet each pair of sibling labels in both orders. Comparing the
                // pointers keeps one of the two, so a collision is reported once.
                if (const std::optional<Rect> ink2 = InkOf(*t2, other); ink2 && text < t2) {
                    EXPECT_FALSE(Overlap(*ink, *ink2))
                        << screen << ": \"" << text->text << "\" runs into \"" << t2->text << "\"";
                }
            }
        }
    }
}

class Hud : public ::testing::Test {
protected:
    test::GameHarness game;

    // Returns as soon as the car has spawned, which is before the driving buttons appear; tests
    // that need those wait for Driving() themselves. A failed assertion here keeps the test body
    // from running.
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(game.PlayLevel(0, 0, 0, &why)) << why;
        ASSERT_TRUE(RunUntil([&] { return Controller() && Controller()->spawnedVehicle; }, 5));
    }
    // Input is shared static state, so a key or touch left over from one test would otherwise
    // reach the next.
    void TearDown() override { Input::Reset(); }

    GameplayController* Controller() const { return ToolsManager::gameplayController.Get(); }
    HUDListner* HudOf() const { return ToolsManager::hudListner.Get(); }
    bool Driving() const { return HudOf()->carControlsPanel && HudOf()->carControlsPanel->activeSelf(); }
    GameObject* Part(const char* path) const { return HudOf()->transform()->Find(path)->gameObject(); }

    // The limit counts unscaled time, so it still runs out if the game is paused. The condition is
    // tested before the first frame and again before each deadline check, so one that already
    // holds costs no frame.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = game.world.time.unscaledTime + seconds;
        while (!done()) {
            if (game.world.time.unscaledTime > until) return false;
            game.world.Frame(test::frameSeconds);
        }
        return true;
    }
};

TEST_F(Hud, SkipButtonGoesWithTheStartShowAndStaysAwayAfterAPause) {
    GameObject* skip = Part("Top/Skip");
    EXPECT_TRUE(skip->activeInHierarchy()); // the start show is on
    ASSERT_TRUE(RunUntil([&] { return Controller()->countdownTimer->activeSelf(); }, 10));
    // One more frame lets the HUD react to the countdown before the button is checked.
    game.RunFrames(1);
    EXPECT_FALSE(skip->activeInHierarchy()) << "the countdown has begun: nothing is left to skip";
    ASSERT_TRUE(RunUntil([&] { return Driving(); }, 10));
    HudOf()->OnPress_Pause();
    HudOf()->Set_CarControls(true); // resume
    game.RunFrames(2);
    EXPECT_FALSE(skip->activeInHierarchy());
}

TEST_F(Hud, SpeedReadsAsAMagnitudeWhenRollingBack) {
    ASSERT_TRUE(RunUntil([&] { return Driving(); }, 15));
    GameObject* car = Controller()->spawnedVehicle.Get();
    auto* body = car->GetComponent<Rigidbody>();
    const glm::vec3 back = -car->transform()->forward() * 8.0f; // about 29 km/h backwards
    // The velocity is set again before each frame because the simulation may change it in between.
    for (int i = 0; i < 3; ++i) {
        body->SetVelocity(back);
        game.RunFrames(1);
    }
    // Without a clearly negative speed, the missing minus sign checked below would prove nothing.
    ASSERT_LT(CarController::currentSpeed, -10) << "the car should be rolling back";
    const std::string shown = HudOf()->speedVal->text;
    EXPECT_EQ(shown.find('-'), std::string::npos) << shown;
    // The sign is flipped to compare magnitudes, and the tolerance leaves room for rounding: at
    // -28.8, a readout of 28 or 29 passes.
    EXPECT_NEAR(std::stof(shown), -CarController::currentSpeed, 1.0f);
}

TEST_F(Hud, KeyHintsShowOnADesktopAndGoWhenThePlayerPlaysByTouch) {
    ASSERT_TRUE(RunUntil([&] { return Driving(); }, 15));
    // Every button but the start show's skip names its key.
    for (Button* button : HudOf()->gameObject()->GetComponentsInChildren<Button>(true)) {
        if (button->gameObject()->name == "Skip") continue;
        EXPECT_NE(button->gameObject()->GetComponentInChildren<KeyHint>(true), nullptr)
            << button->gameObject()->name << " has no key hint";
    }
    const Text* gasKey = Part("CarControls/Gas/Key")->GetComponent<Text>();
    EXPECT_TRUE(gasKey->enabled()); // no touch yet: a keyboard is assumed
    // Press and release go into separate frames. The hints are checked after the finger has
    // lifted, so they must stay hidden once the touch is over, until the key press below brings
    // them back.
    Input::QueueTouch(1, Input::TouchPhase::Began, {100, 100});
    game.RunFrames(1);
    Input::QueueTouch(1, Input::TouchPhase::Ended, {100, 100});
    game.RunFrames(1);
    EXPECT_FALSE(gasKey->enabled());
    Input::QueueKey(KeyCode::C, true);
    game.RunFrames(1);
    Input::QueueKey(KeyCode::C, false);
    game.RunFrames(1);
    EXPECT_TRUE(gasKey->enabled());
}

} // namespace
} // namespace vq
