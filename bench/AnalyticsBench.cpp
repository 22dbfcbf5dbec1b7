// Keeping one analytics event, as a level start or a purchase does: the line is built and
// appended to the events file. Also the cost of an event dropped for want of consent.

#include "engine/platform/DataFolder.h"
#include "packages/analytics/AnalyticsClient.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using vq::analytics::AnalyticsClient;

// Argument: 1 when the player has consented (the line is written), 0 when not (dropped).
void BM_AnalyticsLogEvent(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velquor-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    vq::SetPersistentDataPath(dir);
    const bool consent = state.range(0) == 1;
    AnalyticsClient::SetConsentCheck([consent] { return consent; });
    AnalyticsClient::SetAnalyticsCollectionEnabled(true);
    for (auto _ : state) benchmark::DoNotOptimize(AnalyticsClient::LogEvent("hurdle_mode_level10_completed"));
    AnalyticsClient::SetConsentCheck(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_AnalyticsLogEvent)->Arg(0)->Arg(1);

} // namespace
