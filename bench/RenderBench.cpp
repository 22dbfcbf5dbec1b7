// Drawing a level-sized scene (3000 static pieces, moving props, lights, particles, one shadowed
// sun and the HUD) at 1280x720 offscreen, next to a bare draw of the same triangles: one mesh with
// everything merged, drawn with the same shaders and passes but with no culling, batching or
// per-object work. The difference between the two is what the renderer adds over the driver.
//
// Counters: renderer_cpu_ms (the renderer's own time on the CPU per frame: culling, batching,
// submission, the sight lines to the camera's focus), faded (pieces drawn faded), ui_ms (interface layout and draw
// list), draw_calls, fps (with the driver's work finished each frame), bare_fps, and fps_vs_bare (1.0: as fast as the
// bare draw).

#include "engine/render/GameView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "tests/support/RenderScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

vq::GameView* View() {
    static std::unique_ptr<vq::GameView> view = [] {
        auto v = std::make_unique<vq::GameView>();
        vq::Display::Options o;
        o.width = 1280;
        o.height = 720;
        o.offscreen = true;
        if (!v->Open(o)) v.reset();
        return v;
    }();
    return view.get();
}

/// Every mesh of `world` merged into one, in world space.
std::shared_ptr<vq::MeshData> MergeAll(vq::World& world) {
    auto merged = std::make_shared<vq::MeshData>();
    for (vq::MeshRenderer* r : world.FindObjectsOfType<vq::MeshRenderer>())
        merged->Append(r->mesh(), r->transform()->localToWorldMatrix(), r->color, r->textureScale);
    return merged;
}

void BM_RenderLevelWithShadowsAndHud(benchmark::State& state) {
    vq::GameView* view = View();
    if (!view) {
        state.SkipWithError("no OpenGL context offscreen");
        return;
    }
    vq::World level;
    vq::test::BuildLevelScene(level, static_cast<int>(state.range(0)));
    // The camera keeps the car in sight, as the chase camera does.
    vq::Camera* lens = vq::Camera::main(level);
    lens->focus = {0, 1.8f, 4}; // the car
    lens->focusRadius = 1;
    vq::World bare;
    vq::test::AddCamera(bare, {0, 8, -16}, {0, 2, 20});
    vq::test::AddSun(bare);
    bare.CreateGameObject("Look")->AddComponent<vq::RenderSettings>();
    auto* all = bare.CreateGameObject("Everything")->AddComponent<vq::MeshRenderer>();
    all->SetMesh(MergeAll(level));

    vq::OffscreenTarget target;
    if (!target.Create(1280, 720)) {
        state.SkipWithError("no offscreen framebuffer");
        return;
    }
    vq::UiSystem ui;
    std::vector<vq::UiQuad> quads;
    const vq::FontAtlas* font = vq::FontAtlas::Default();
    vq::Renderer& renderer = view->renderer;
    vq::Renderer bareRenderer; // its own, so neither rebuilds the other's batches
    if (!bareRenderer.Init()) {
        state.SkipWithError("the renderer did not start");
        return;
    }

    auto levelFrame = [&](double& cpu, double& uiMs, int& calls) {
        const auto t0 = Clock::now();
        ui.Layout(level, {1280, 720});
        quads.clear();
        ui.BuildDrawList(quads);
        uiMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        renderer.Render(level, target.target(), &quads, font);
        cpu += renderer.stats.cpuMilliseconds;
        calls = renderer.stats.drawCalls;
        glFinish();
    };
    auto bareFrame = [&] {
        bareRenderer.Render(bare, target.target(), &quads, font);
        glFinish();
    };
    // Warm up both: batches, uploads, shader compiles in the driver.
    double cpu = 0, uiMs = 0;
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        levelFrame(cpu, uiMs, calls);
        bareFrame();
    }
    cpu = uiMs = 0;
    double levelSeconds = 0, bareSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        levelFrame(cpu, uiMs, calls);
        levelSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        t0 = Clock::now();
        bareFrame();
        bareSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
    }
    const double n = static_cast<double>(std::max(1L, frames));
    state.counters["renderer_cpu_ms"] = cpu / n;
    state.counters["ui_ms"] = uiMs / n;
    state.counters["draw_calls"] = calls;
    state.counters["faded"] = renderer.stats.faded;
    state.counters["triangles"] = static_cast<double>(renderer.stats.triangles);
    state.counters["fps"] = n / levelSeconds;
    state.counters["bare_fps"] = n / bareSeconds;
    state.counters["fps_vs_bare"] = (n / levelSeconds) / (n / bareSeconds);
}
BENCHMARK(BM_RenderLevelWithShadowsAndHud)->Arg(3000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Rebuilding the static batches of a whole level, as after a level loads.
void BM_RebuildStaticBatches(benchmark::State& state) {
    vq::GameView* view = View();
    if (!view) {
        state.SkipWithError("no OpenGL context offscreen");
        return;
    }
    vq::World level;
    vq::test::BuildLevelScene(level, static_cast<int>(state.range(0)));
    vq::OffscreenTarget target;
    target.Create(320, 180);
    for (auto _ : state) {
        view->renderer.InvalidateBatches();
        view->renderer.Render(level, target.target());
        glFinish();
    }
}
BENCHMARK(BM_RebuildStaticBatches)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace
