#include "game/services/AnalyticsInit.h"

#include "engine/platform/Console.h"
#include "game/core/GameManager.h"
#include "game/core/ToolsManager.h"
#include "game/services/AnalyticsRouting.h"
#include "packages/analytics/AnalyticsClient.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>

namespace vq {

void AnalyticsInit::Awake() { ConnectAnalyticsToSave(); }

void AnalyticsInit::Start() { StartCoroutine(CR_Initialize()); }

Task AnalyticsInit::CR_Initialize() {
    // The result crosses from the client's thread through this shared slot.
    struct Result {
        std::promise<analytics::DependencyStatus> promise;
        std::shared_future<analytics::DependencyStatus> future = promise.get_future().share();
    };
    auto result = std::make_shared<Result>();
    std::shared_future<analytics::DependencyStatus> answer = result->future;
    bool started = false;
    try {
        analytics::AnalyticsClient::CheckAndFixDependenciesAsync(
            [result](analytics::DependencyStatus status) { result->promise.set_value(status); });
        started = true;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("analytics: the dependency check could not start: ") + e.what());
    }
    if (!started) co_return;
    // The check takes a moment of real time. Taking its answer in the next frame (waiting briefly
    // for it there) keeps a fast headless run as reproducible as a windowed one.
    co_await NextFrame();
    if (answer.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        auto answered =
            WaitUntil([answer] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        co_await answered;
    }
    const analytics::DependencyStatus status = answer.get();
    if (status != analytics::DependencyStatus::Available) {
        Debug::LogWarning(std::string("analytics: the client cannot be used (") + analytics::ToString(status) + ")");
        co_return;
    }
    if (GameManager* shell = ToolsManager::GameManager()) shell->analyticsInitialized = true;
}

void AnalyticsInit::Bind(Binder<AnalyticsInit>&) {}

} // namespace vq
