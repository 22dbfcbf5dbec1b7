// Two hundred moving props (25 each of rams, sliding decks, fans, spinning signs, pulsing lamps,
// scrolling belts, swinging weights and pulsing studs) in a world of their own: what they cost a
// frame, their movers, tweens and moved colliders included (aim: under 0.2 ms on one core), next
// to the same world with the props' own components switched off.

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/RegisterTypes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* kField = "Prefabs/Courses/Prop_Field";

void BM_PropsFrame(benchmark::State& state) {
    const bool propsOn = state.range(0) != 0;
    vq::ClassDB classes;
    vq::RegisterGameTypes(classes);
    vq::Audio::UseNullBackend();
    vq::AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, classes);
    vq::World world(&assets);
    vq::GameObject* field = assets.Instantiate(kField, world);
    if (!field) {
        state.SkipWithError("the prop field did not load");
        return;
    }
    int props = 0;
    if (!propsOn) {
        // Everything stays, drawn and colliding; only the behaviours that move the props stop.
        for (vq::GameObject* go : world.AllObjects())
            for (vq::Component* c : go->GetComponents<vq::Component>()) {
                const std::string type = c->GetClassInfo() ? c->GetClassInfo()->name : "";
                if (type == "PistonMovement" || type == "Translate" || type == "Fan" || type == "RotateAlways" ||
                    type == "Lighting" || type == "AnimateMaterial" || type == "ObjectAnimation" || type == "Stud")
                    c->SetEnabled(false);
            }
    }
    for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60); // everything has started and is on its way
    for (vq::GameObject* go : world.AllObjects()) props += go->name == "Prop";
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["props"] = props;
}
BENCHMARK(BM_PropsFrame)->Arg(1)->Arg(0)->ArgName("props_on")->Unit(benchmark::kMicrosecond);

} // namespace
