#include "game/services/AnalyticsInit.h"

#include "engine/platform/Console.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/services/AnalyticsRouting.h"
#include "packages/analytics/AnalyticsClient.h"

#include <atomic>
#include <exception>
#include <memory>

namespace vq {

void AnalyticsInit::Awake() { ConnectAnalyticsToSave(); }

void AnalyticsInit::Start() { StartCoroutine(CR_Initialize()); }

Task AnalyticsInit::CR_Initialize() {
    // The result crosses from the client's thread through this shared slot.
    struct Result {
        std::atomic<bool> done{false};
        std::atomic<analytics::DependencyStatus> status{analytics::DependencyStatus::UnavailableOther};
    };
    auto result = std::make_shared<Result>();
    bool started = false;
    try {
        analytics::AnalyticsClient::CheckAndFixDependenciesAsync([result](analytics::DependencyStatus status) {
            result->status = status;
            result->done = true;
        });
        started = true;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("analytics: the dependency check could not start: ") + e.what());
    }
    if (!started) co_return;
    auto checked = WaitUntil([result] { return result->done.load(); });
    co_await checked;
    if (result->status != analytics::DependencyStatus::Available) {
        Debug::LogWarning(std::string("analytics: the client cannot be used (") + analytics::ToString(result->status) +
                          ")");
        co_return;
    }
    if (GameManager* shell = ToolsManager::GameManager()) shell->analyticsInitialized = true;
}

void AnalyticsInit::Bind(Binder<AnalyticsInit>&) {}

} // namespace vq
