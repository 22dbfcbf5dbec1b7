#pragma once
// Reads the analytics events file the way a maintainer would: one JSON object per line.

#include "packages/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vq::test {

struct LoggedEvent {
    std::string name;
    std::string time;
    bool host = false;
};

/// Every line of the events file in `dataFolder`; a line that is not a JSON object with a time
/// and a name fails the calling test.
inline std::vector<LoggedEvent> ReadAnalyticsEvents(const std::filesystem::path& dataFolder) {
    std::vector<LoggedEvent> events;
    std::ifstream in(analytics::AnalyticsClient::EventsFileIn(dataFolder));
    std::string line;
    while (std::getline(in, line)) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(json.is_object() && json.contains("time") && json.contains("name")) << "bad line: " << line;
        if (!json.is_object()) continue;
        LoggedEvent e;
        e.name = json.value("name", "");
        e.time = json.value("time", "");
        e.host = json.value("source", "") == "host";
        events.push_back(e);
    }
    return events;
}

inline std::vector<std::string> EventNames(const std::vector<LoggedEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

} // namespace vq::test
