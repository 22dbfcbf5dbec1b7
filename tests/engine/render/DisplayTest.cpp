// The window's size: fitting a window to the screen, and the drawing following the window into
// full screen and back. The window is one of SDL's offscreen driver (a 1024x768 screen that
// needs no display), handled as a window on a screen rather than as an offscreen surface.

#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/GameView.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vq {
namespace {

TEST(FitWindowSize, KeepsTheAspectWhereItCanAndNeverExceedsTheArea) {
    const struct {
        WindowSize wanted, area, fit;
    } cases[] = {
        {{1280, 720}, {1920, 1080}, {1280, 720}},   // fits: as asked
        {{1920, 1080}, {1920, 1080}, {1920, 1080}}, // exactly
        {{3840, 2160}, {1920, 1040}, {1848, 1040}}, // 16:9, cut by the height
        {{2560, 1200}, {1920, 1080}, {1920, 900}},  // cut by the width
        {{2340, 1080}, {1366, 728}, {1366, 630}},   // the phone shape
        {{8192, 16}, {1920, 1080}, {1920, 16}},     // the aspect would leave 3 px: each side on its own
        {{1000, 3000}, {1920, 1080}, {360, 1080}},  // portrait
    };
    for (const auto& c : cases) {
        const WindowSize got = FitWindowSize(c.wanted, c.area);
        EXPECT_EQ(got, c.fit) << c.wanted.width << "x" << c.wanted.height << " in " << c.area.width << "x"
                              << c.area.height << " gave " << got.width << "x" << got.height;
        EXPECT_LE(got.width, c.area.width);
        EXPECT_LE(got.height, c.area.height);
    }
}

class WindowOnAScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Display::Options o; // a window, not an offscreen surface
        o.width = 1280;
        o.height = 720;
        o.vsync = false;
        std::string error;
        ASSERT_TRUE(view.Open(o, &error)) << error;
        ASSERT_EQ(view.display.videoDriver(), "offscreen");
    }

    /// The viewport of a frame drawn into the window now.
    WindowSize DrawnViewport() {
        view.display.PumpEvents();
        view.Frame(world);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        return {viewport[2], viewport[3]};
    }
    WindowSize DisplaySize() const { return {view.display.width(), view.display.height()}; }
    static WindowSize ScreenSize() { return {Screen::width(), Screen::height()}; }

    ConsoleCapture console;
    GameView view;
    World world;
};

TEST_F(WindowOnAScreen, TooLargeForTheScreenIsFittedAndSaysSo) {
    EXPECT_EQ(view.display.windowSize(), (WindowSize{1024, 576}));
    EXPECT_EQ(DisplaySize(), (WindowSize{1024, 576}));
    EXPECT_EQ(ScreenSize(), (WindowSize{1024, 576}));
    EXPECT_TRUE(console.Contains("does not fit the screen's usable area of 1024x768; opening it at 1024x576"));
}

TEST_F(WindowOnAScreen, DrawingFollowsIntoFullScreenAndBackToTheWindowAsItWas) {
    const int x = view.display.windowX(), y = view.display.windowY();
    EXPECT_EQ(DrawnViewport(), (WindowSize{1024, 576}));

    for (int round = 0; round < 2; ++round) {
        view.display.SetFullscreen(true);
        EXPECT_TRUE(view.display.fullscreen());
        EXPECT_EQ(DrawnViewport(), (WindowSize{1024, 768}));
        EXPECT_EQ(DisplaySize(), (WindowSize{1024, 768}));
        EXPECT_EQ(ScreenSize(), (WindowSize{1024, 768}));

        view.display.SetFullscreen(false);
        EXPECT_FALSE(view.display.fullscreen());
        EXPECT_EQ(DrawnViewport(), (WindowSize{1024, 576}));
        EXPECT_EQ(ScreenSize(), (WindowSize{1024, 576}));
        EXPECT_EQ(view.display.windowSize(), (WindowSize{1024, 576}));
        EXPECT_EQ(view.display.windowX(), x);
        EXPECT_EQ(view.display.windowY(), y);
    }
}

} // namespace
} // namespace vq
