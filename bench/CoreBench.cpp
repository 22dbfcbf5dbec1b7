// The engine core under load: copying a large prefab, and one frame over many updating components.
// Goals: a 500-object prefab instantiates in under 2 ms; a frame of 10,000 updates takes under 0.5 ms.

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace vq {
namespace {

// A prop marker as level content sets it: a few values and a link to another object of the track.
class BenchMarker : public Component {
public:
    float speed = 0;
    int count = 0;
    std::string label;
    Handle<GameObject> target;

    static void Bind(Binder<BenchMarker>& b) {
        b.Field("speed", &BenchMarker::speed);
        b.Field("count", &BenchMarker::count);
        b.Field("label", &BenchMarker::label);
        b.Field("target", &BenchMarker::target);
    }
};

class BenchSpinner : public Component {
public:
    glm::vec3 axis{0, 1, 0};
    float rate = 90;
    float angle = 0;

    void Update() override { angle += rate * static_cast<float>(world().time.deltaTime); }

    static void Bind(Binder<BenchSpinner>& b) {
        b.Field("axis", &BenchSpinner::axis);
        b.Field("rate", &BenchSpinner::rate);
    }
};

// The least an Update can do: a little arithmetic on its own state.
class BenchTicker : public Component {
public:
    float phase = 0;
    void Update() override { phase = phase * 0.5f + 1.0f; }
};

void RegisterBenchTypes(ClassDB& classes) {
    classes.RegisterComponent<BenchMarker>("BenchMarker");
    classes.RegisterComponent<BenchSpinner>("BenchSpinner");
}

class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velquor-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        dir = pattern;
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Write(const std::string& assetPath, const std::string& text) const {
        const auto file = dir / (assetPath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

// A track of `total` objects: a root, groups of 24 items, each item with a marker that points at
// the first item of the next group, and every other item with a spinner too.
std::string TrackPrefab(int total) {
    const int perGroup = 24;
    const int groups = (total - 1 + perGroup) / (perGroup + 1);
    int left = total - 1 - groups;
    std::string out =
        R"({"kind": "prefab", "root": {"name": "Track", "components": [{"type": "BenchMarker"}], "children": [)";
    for (int g = 0; g < groups; ++g) {
        const int items = std::min(perGroup, left);
        left -= items;
        if (g) out += ",";
        out += R"({"name": "Group_)" + std::to_string(g) + R"(", "transform": {"position": [)" +
               std::to_string(g * 10) + R"(, 0, 0]}, "children": [)";
        for (int i = 0; i < items; ++i) {
            if (i) out += ",";
            const std::string next = "Group_" + std::to_string((g + 1) % groups) + "/Item_0";
            out +=
                R"({"name": "Item_)" + std::to_string(i) + R"(", "transform": {"position": [0, 0, )" +
                std::to_string(i) +
                R"(], "rotation": [0, 90, 0]}, "components": [{"type": "BenchMarker", "fields": {"speed": 12.5, "count": )" +
                std::to_string(i) + R"(, "label": "marker", "target": {"ref": ")" + next + R"("}}})";
            if (i % 2 == 0) out += R"(, {"type": "BenchSpinner", "fields": {"axis": [0, 0, 1], "rate": 45}})";
            out += "]}";
        }
        out += "]}";
    }
    out += "]}}";
    return out;
}

void BM_InstantiatePrefab500(benchmark::State& state) {
    ClassDB classes;
    RegisterBenchTypes(classes);
    TempContent content;
    content.Write("Prefabs/Track", TrackPrefab(500));
    AssetCatalogue assets(content.dir, classes);
    World world(&assets);
    auto prefab = assets.LoadPrefab("Prefabs/Track");
    if (!prefab || prefab->root.CountObjects() != 500) {
        state.SkipWithError("the track prefab did not load");
        return;
    }
    {
        // The copy's links must point into the copy, or the figure means nothing.
        GameObject* probe = assets.Instantiate(*prefab, world);
        Transform* from = probe->transform()->Find("Group_3/Item_5");
        Transform* to = probe->transform()->Find("Group_4/Item_0");
        const bool wired =
            from && to && from->gameObject()->GetComponent<BenchMarker>()->target.Get() == to->gameObject();
        world.Destroy(probe);
        world.Frame(1.0 / 60.0);
        if (!wired) {
            state.SkipWithError("the track prefab's references are not wired to the copy");
            return;
        }
    }
    for (auto _ : state) {
        GameObject* copy = assets.Instantiate(*prefab, world);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        world.Destroy(copy);
        world.Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["objects"] = 500;
}
BENCHMARK(BM_InstantiatePrefab500)->Unit(benchmark::kMillisecond);

void BM_FrameOfUpdates(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int perObject = static_cast<int>(state.range(1));
    World world;
    for (int i = 0; i < objects; ++i) {
        GameObject* go = world.CreateGameObject("Ticker_" + std::to_string(i));
        for (int c = 0; c < perObject; ++c) go->AddComponent<BenchTicker>();
    }
    world.Frame(1.0 / 60.0); // the Starts
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.counters["components"] = objects * perObject;
}
BENCHMARK(BM_FrameOfUpdates)->Args({10000, 1})->Args({1000, 10})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vq
