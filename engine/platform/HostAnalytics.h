#pragma once
// The host's own analytics service: custom events by name. Where the events go is set by the
// application (a sink); until one is set they are kept in memory.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vq::HostAnalytics {

/// Sends one custom event.
void LogCustomEvent(std::string_view name);
/// Sets where events go (nullptr: keep them in memory).
void SetSink(std::function<void(std::string_view)> sink);
/// The events kept in memory since the last Clear, for tests.
const std::vector<std::string>& Recorded();
void Clear();

} // namespace vq::HostAnalytics
