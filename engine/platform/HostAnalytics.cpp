/*
 * Routes each named event to the sink when one is set, and otherwise appends it to an in-memory
 * list. Setting a sink does not replay events already recorded; they stay until Clear.
 */
#include "engine/platform/HostAnalytics.h"

namespace vq::HostAnalytics {

namespace {
struct State {
    std::function<void(std::string_view)> sink;
    std::vector<std::string> recorded;
};
State& GetState() {
    static State state;
    return state;
}
} // namespace

void LogCustomEvent(std::string_view name) {
    State& s = GetState();
    if (s.sink) s.sink(name);
    else s.recorded.emplace_back(name);
}

void SetSink(std::function<void(std::string_view)> sink) { GetState().sink = std::move(sink); }

const std::vector<std::string>& Recorded() { return GetState().recorded; }

void Clear() { GetState().recorded.clear(); }

} // namespace vq::HostAnalytics
