/*
 * Installs the client's consent check and a sink that forwards the host's events to the client,
 * tagged with their source.
 */
#include "game/services/AnalyticsRouting.h"

#include "engine/platform/HostAnalytics.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "packages/analytics/AnalyticsClient.h"

#include <string_view>

namespace vq {

bool PlayerConsentsToAnalytics() {
    DataBase* db = ToolsManager::DB();
    // Read from the save data on each call, so a changed answer counts from the next check.
    return db && db->allData.userConsent;
}

void ConnectAnalyticsToSave() {
    analytics::AnalyticsClient::SetConsentCheck(&PlayerConsentsToAnalytics);
    HostAnalytics::SetSink(
        [](std::string_view name) { analytics::AnalyticsClient::LogEvent(name, analytics::EventSource::Host); });
}

} // namespace vq
