#include "game/services/AdsInitializer.h"

#include "engine/platform/Console.h"

namespace vq {

using remoteconfig::RemoteConfigService;

void AdsInitializer::Awake() {
    if (RemoteConfigService::CheckForInternetConnection()) RemoteConfigService::InitializeAsync();
}

void AdsInitializer::Start() { Invoke("ConfigRemote", 3); }

// The client hands its results over on the main thread, once a frame.
void AdsInitializer::Update() { RemoteConfigService::Poll(); }

void AdsInitializer::OnDestroy() {
    if (subscription) RemoteConfigService::RemoveFetchCompleted(subscription);
    subscription = 0;
}

void AdsInitializer::ConfigRemote() {
    if (!subscription) {
        Handle<AdsInitializer> self(this);
        subscription = RemoteConfigService::AddFetchCompleted([self](const remoteconfig::ConfigResponse& response) {
            if (AdsInitializer* switcher = self.Get()) switcher->SetAdBool(response);
        });
    }
    RemoteConfigService::FetchConfigs(remoteconfig::UserAttributes{}, remoteconfig::AppAttributes{});
}

void AdsInitializer::SetAdBool(const remoteconfig::ConfigResponse&) {
    const remoteconfig::RuntimeConfig& config = RemoteConfigService::appConfig();
    // "true" in quotes, or 1, is not the switch: it reads as off, as a missing key does, but not
    // without a word.
    if (config.HasKey("AdsOn") && !config.HasBool("AdsOn") && !warnedNotBool) {
        Debug::LogWarning("remote config: \"AdsOn\" is not true or false; ads stay off");
        warnedNotBool = true;
    }
    adOn = config.GetBool("AdsOn", false);
    Debug::Log(adOn ? "Yes it is true " : "It is false");
}

void AdsInitializer::Bind(Binder<AdsInitializer>& b) { b.Op("ConfigRemote", &AdsInitializer::ConfigRemote); }

} // namespace vq
