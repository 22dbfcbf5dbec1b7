// The level-complete panel drawn offscreen over a level: it covers the screen, its card, labels
// and buttons are drawn, and it stays readable on a phone-shaped screen.

#include "engine/platform/Preferences.h"
#include "engine/render/GameView.h"
#include "tests/support/LevelPanels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <tuple>

// (The leak suppressions for the graphics driver live with the renderer's screenshot tests.)

namespace vq {
namespace {

struct Shot {
    int width, height;
    std::vector<uint8_t> pixels;
    std::tuple<int, int, int> At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    /// Distinct colours in a box, quantised, as a measure of what is drawn there.
    size_t Colours(int x0, int y0, int x1, int y1) const {
        std::set<int> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto [r, g, b] = At(x, y);
                seen.insert((r / 16) << 8 | (g / 16) << 4 | (b / 16));
            }
        return seen.size();
    }
    /// Pixels in a box close to the green of the Next button.
    int Greens(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto [r, g, b] = At(x, y);
                n += g > 140 && r < 90 && b < 120;
            }
        return n;
    }
};

TEST(LevelCompleteScreenshot, PanelIsDrawnWithItsCardTextsAndButtonsOnWideAndPhoneScreens) {
    test::LevelPanels level(0, 4);
    level.SetProgress(0, 4, 2, 0);
    Preferences::SetFloat("time", 64.25f);
    level.shell()->InstantiateUI_LevelComplete();
    level.game.RunUntil(level.game.world.time.unscaledTime + 9);

    GameView view;
    Display::Options o;
    o.width = 640;
    o.height = 360;
    o.offscreen = true;
    std::string error;
    ASSERT_TRUE(view.Open(o, &error)) << error;
    for (auto [w, h] : {std::pair{640, 360}, std::pair{780, 360}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Shot shot{w, h, view.Capture(level.game.world, w, h)};
        ASSERT_EQ(shot.pixels.size(), static_cast<size_t>(w * h * 4));
        if (const char* dir = std::getenv("VELQUOR_TEST_FRAMES"))
            WritePng(std::string(dir) + "/LevelComplete-" + std::to_string(w) + ".png", w, h, shot.pixels);
        // Not blank: the card in the middle carries text, stars and buttons in many colours.
        EXPECT_GT(shot.Colours(w / 2 - 180, 40, w / 2 + 180, h - 40), 12u);
        // The Next button sits in the lower middle of the card, whatever the screen's width.
        EXPECT_GT(shot.Greens(w / 2 - 40, h - 110, w / 2 + 40, h - 50), 200);
        // Outside the card the level is dimmed, not covered by the card.
        const auto [r, g, b] = shot.At(8, h / 2);
        EXPECT_LT(r + g + b, 120);
    }
}

} // namespace
} // namespace vq
