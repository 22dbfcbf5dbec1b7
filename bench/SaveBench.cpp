// Saving and loading the save record through the save store, as a scene change does (without
// waiting for the disk, which depends on the machine, not on the game).

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/DataFolder.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/RegisterTypes.h"
#include "game/core/SaveCodec.h"
#include "tests/support/SaveBytes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Argument 0: the data folder in the system's temporary folder (usually a disk); 1: in /dev/shm
// (memory), which leaves the game's own cost: encoding, decoding and the file calls.
void BM_SaveAndLoadRecord(benchmark::State& state) {
    const std::filesystem::path parent = state.range(0) == 1 && std::filesystem::is_directory("/dev/shm")
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "velquor-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    vq::SetPersistentDataPath(pattern);
    vq::ClassDB classes;
    vq::RegisterGameTypes(classes);
    vq::AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, classes);
    {
        vq::World world(&assets);
        vq::DataBase* store = world.CreateGameObject("Store")->AddComponent<vq::DataBase>();
        int coins = 0;
        for (auto _ : state) {
            store->allData.goldCoins = ++coins;
            if (!store->Save_Binary_Format(false)) state.SkipWithError("save failed");
            store->Load_Binary_Format();
            benchmark::DoNotOptimize(store->allData.goldCoins);
        }
        if (store->allData.goldCoins != coins) state.SkipWithError("the record did not come back");
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveAndLoadRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The record's bytes alone, without any file.
void BM_EncodeAndDecodeRecord(benchmark::State& state) {
    vq::ClassDB classes;
    vq::RegisterGameTypes(classes);
    vq::AssetCatalogue assets(VELQUOR_DEFAULT_ASSET_DIR, classes);
    const vq::AllData* defaults = assets.LoadRecord<vq::AllData>("Config/DefaultSave");
    if (!defaults) {
        state.SkipWithError("no default record");
        return;
    }
    vq::AllData record = *defaults;
    vq::AllData loaded = vq::ZeroAllData();
    std::string error;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = vq::EncodeAllData(record);
        if (!vq::DecodeAllData(bytes, loaded, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(loaded.goldCoins);
    }
}
BENCHMARK(BM_EncodeAndDecodeRecord)->Unit(benchmark::kMicrosecond);

// A file whose class record declares 60,000 members the record does not have, and one of
// millions of empty string records: reading either must stay linear in the file's size (the
// game waits for this read at start-up).
void BM_DecodeManyUnknownMembers(benchmark::State& state) {
    const std::vector<uint8_t> file = vq::test::save::ManyMembersFile(static_cast<int>(state.range(0)), 42);
    vq::AllData loaded = vq::ZeroAllData();
    std::string error;
    for (auto _ : state) {
        if (!vq::DecodeAllData(file, loaded, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(loaded.goldCoins);
    }
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024.0;
}
BENCHMARK(BM_DecodeManyUnknownMembers)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
