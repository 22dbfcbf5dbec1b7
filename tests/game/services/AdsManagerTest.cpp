// The ads facade: its waterfalls, the single live instance, the start-up sequence over the
// real start-up scene, rewarded flows and its own analytics path with the memory gate.

#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/InterstitialReference.h"
#include "game/services/RectBannerAdReference.h"
#include "packages/ads/LocalAdsProvider.h"
#include "packages/analytics/AnalyticsClient.h"
#include "tests/support/AnalyticsFile.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::GameHarness;

/// A facade on a bare world, with rectangle units of the given ids; the provider loads a unit
/// one second after it is asked and never starts by itself, so the test drives the waterfall.
class FacadeTest : public ::testing::Test {
protected:
    // Runs before a test creates its facade, so whatever that stores goes to the temporary folder.
    void SetUp() override { SetPersistentDataPath(data.path()); }

    // The order of the ids is the order of the waterfall. With an empty list the facade has no
    // rectangle units at all.
    AdsManager* MakeFacade(const std::vector<std::string>& rectIds) {
        GameObject* go = world.CreateGameObject("Ads");
        AdsManager* ads = go->AddComponent<AdsManager>();
        ads->provider()->settings.loadDelaySeconds = 1;
        // About eleven days, far beyond the few seconds a test runs.
        ads->provider()->settings.initDelaySeconds = 1e6;
        for (const auto& id : rectIds) {
            auto* unit = world.CreateGameObject("Rect_" + id, go->transform())->AddComponent<RectBannerAdReference>();
            unit->rectBannerID = id;
            ads->rectBannerReference.emplace_back(unit);
        }
        return ads;
    }
    RectBannerAdReference* Rect(AdsManager* ads, size_t i) { return ads->rectBannerReference[i].Get(); }
    void Run(double seconds) {
        // Summed frame times can end a hair below the target; the small tolerance keeps that from
        // costing an extra frame.
        const double until = world.time.unscaledTime + seconds;
        while (world.time.unscaledTime + 1e-9 < until) world.Frame(test::frameSeconds);
    }

    // Declared before world, so the folder is removed only after the world is gone.
    test::TempDir data;
    World world;
};

TEST_F(FacadeTest, RectangleWaterfallAdvancesOnEachUnitsFirstLoadOnly) {
    AdsManager* ads = MakeFacade({"rect-a", "rect-b"});
    // First call: unit 0 is requested.
    ads->LoadRectAdNext();
    // The index names the next unit to request, so it is already 1 while unit 0 is still loading.
    EXPECT_EQ(ads->_loadIndexRectAD, 1);
    EXPECT_FALSE(Rect(ads, 0)->isBannerLoaded);
    // Unit 0 reports loaded: unit 1 is requested.
    Run(1.05);
    EXPECT_TRUE(Rect(ads, 0)->isBannerLoaded);
    EXPECT_TRUE(Rect(ads, 0)->loadToNextRect);
    // Equal to the number of units: the waterfall has reached its end.
    EXPECT_EQ(ads->_loadIndexRectAD, 2);
    EXPECT_FALSE(Rect(ads, 1)->isBannerLoaded);
    Run(1.05);
    EXPECT_TRUE(Rect(ads, 1)->isBannerLoaded) << "unit 1 was requested by unit 0's load";
    // A second report from unit 0 requests nothing; a third call does nothing.
    Rect(ads, 0)->HandleOnRectBannerAdLoaded();
    ads->LoadRectAdNext();
    EXPECT_EQ(ads->_loadIndexRectAD, 2);

    ads->ShowRectBannerAd();
    EXPECT_TRUE(ads->provider()->rectBannerShown());
    ads->HideRectBannerAd();
    EXPECT_FALSE(ads->provider()->rectBannerShown());
}

// With no units to index, each call must return without moving an index or opening a break.
TEST_F(FacadeTest, EmptyInterstitialWaterfallDoesNothing) {
    AdsManager* ads = MakeFacade({});
    ads->LoadNextAd();
    ads->RequestInterstitialAd();
    ads->LoadRectAdNext();
    EXPECT_EQ(ads->_loadIndex, 0);
    EXPECT_EQ(ads->_loadIndexRectAD, 0);
    ads->ShowInterstitialAd();
    ads->ShowRectBannerAd();
    Run(0.1);
    EXPECT_FALSE(ads->provider()->breakShowing());
    EXPECT_FALSE(ads->isShowingAd);
}

TEST_F(FacadeTest, SecondFacadeDestroysItselfAndLeavesTheFirst) {
    AdsManager* first = MakeFacade({});
    EXPECT_EQ(AdsManager::Instance.Get(), first);
    GameObject* secondObject = world.CreateGameObject("Ads (again)");
    secondObject->AddComponent<AdsManager>();
    // One frame lets the second facade notice the first and its removal take effect.
    Run(0.05);
    EXPECT_EQ(world.Find("Ads (again)"), nullptr);
    EXPECT_EQ(AdsManager::Instance.Get(), first);
    EXPECT_NE(world.Find("Ads"), nullptr);
}

TEST(AdsStartup, ProviderStartRunsTheSequenceAndFillsTheWaterfallsAsSetUp) {
    struct Case {
        const char* settings; // ads.json written before launch; nullptr: the defaults
        bool interstitialsLoad;
        bool introBreakShown;
    };
    for (const Case& c :
         {Case{nullptr, false, false}, Case{R"({"interstitials": true, "loadDelaySeconds": 0.2})", true, true}}) {
        SCOPED_TRACE(c.settings ? c.settings : "(defaults)");
        ConsoleCapture console;
        GameHarness game;
        if (c.settings) game.data.Write("ads.json", c.settings);
        AllData returning;
        returning.firstRun = false;
        game.WriteSave(returning);
        game.Launch();
        AdsManager* ads = AdsManager::Instance.Get();
        ASSERT_NE(ads, nullptr);
        EXPECT_FALSE(ads->adsSdkLoaded);
        EXPECT_FALSE(ads->CanShowRewarded);

        game.RunUntil(0.6);
        EXPECT_EQ(console.Count("Intialization sucessfull"), 1);
        EXPECT_TRUE(ads->adsSdkLoaded);
        EXPECT_EQ(ads->_loadIndexRectAD, 0) << "the rectangle waterfall waits half a second more";
        game.RunUntil(1.05);
        EXPECT_EQ(ads->_loadIndexRectAD, 1);
        // Still 0 here and 1 at the next stop: the two waterfalls start half a second apart,
        // rectangles first.
        EXPECT_EQ(ads->_loadIndex, 0);
        game.RunUntil(1.55);
        // Reached in both cases. With the default settings the first unit is requested too, but no
        // load follows, so the index stays there.
        EXPECT_EQ(ads->_loadIndex, 1);

        // By now, with a 0.2 s delay, the units have had time to load one after another; with the
        // defaults none may have loaded.
        game.RunUntil(2.45);
        for (const auto& unit : ads->interstitialReferences) EXPECT_EQ(unit->isInterstitialLoaded, c.interstitialsLoad);
        game.RunUntil(2.6);
        EXPECT_TRUE(ads->CanShowRewarded) << "rewarded breaks are on by default";
        EXPECT_EQ(ads->isShowingAd, c.introBreakShown);
        EXPECT_EQ(ads->provider()->breakShowing(), c.introBreakShown);
        // The facade, its units and its break survive the menu load.
        game.RunUntil(5);
        // Scene 1 is active now, so the checks below concern objects that outlived the start-up
        // scene.
        EXPECT_EQ(game.world.activeSceneIndex(), 1);
        EXPECT_EQ(AdsManager::Instance.Get(), ads);
        EXPECT_TRUE(ads->rectBannerReference[0]->isBannerLoaded);
        EXPECT_TRUE(ads->rectBannerReference[1]->isBannerLoaded);
    }
}

/// The store's free-coins rule, as a caller of the facade: the reward comes first, then the
/// video; without a video, a message and nothing else.
struct FreeCoinsButton {
    std::vector<std::string> messages;
    // Reads the facade anew on each press and treats a missing one like a missing video. The coins
    // are added before the video is asked for, so the payment does not depend on how the break
    // ends.
    void OnPress_FreeCoins() {
        AdsManager* ads = AdsManager::Instance.Get();
        if (!ads || !ads->CanShowRewarded) {
            messages.push_back("SORRY / Ads not available yet");
            return;
        }
        AllData& data = ToolsManager::DB()->allData;
        data.GoldCoins(data.GoldCoins() + 100);
        ads->ShowRewardedVideoAd();
    }
};

TEST(AdsRewarded, FreeCoinsDependOnARewardedBreakBeingReady) {
    GameHarness game;
    AllData returning;
    returning.firstRun = false;
    // A starting sum that is not zero shows that the reward is added to it: 40 becomes 140.
    returning.goldCoins = 40;
    game.WriteSave(returning);
    game.Launch();
    AdsManager* ads = AdsManager::Instance.Get();
    AllData& data = ToolsManager::DB()->allData;
    FreeCoinsButton button;

    // Not ready yet: nothing changes.
    button.OnPress_FreeCoins();
    EXPECT_EQ(data.goldCoins, 40);
    EXPECT_EQ(button.messages.size(), 1u);
    EXPECT_FALSE(ads->provider()->breakShowing());

    // Times given to RunUntil are counted from the launch, not from the previous call.
    game.RunUntil(3);
    ASSERT_TRUE(ads->CanShowRewarded);
    button.OnPress_FreeCoins();
    EXPECT_EQ(data.goldCoins, 140) << "paid before the break starts";
    EXPECT_EQ(button.messages.size(), 1u);
    EXPECT_TRUE(ads->provider()->breakShowing());
    EXPECT_TRUE(ads->isShowingAd);
    // While a break runs, both canShowAd and CanShowRewarded are off; the first returns with the
    // end of the break, the second once another break is ready.
    EXPECT_FALSE(ads->canShowAd);
    EXPECT_FALSE(ads->CanShowRewarded) << "the break is used up";

    // A second press during the break finds no video.
    button.OnPress_FreeCoins();
    EXPECT_EQ(data.goldCoins, 140);
    EXPECT_EQ(button.messages.size(), 2u);

    // After the break the next one gets ready.
    game.RunUntil(3 + 5.1);
    EXPECT_FALSE(ads->provider()->breakShowing());
    EXPECT_FALSE(ads->isShowingAd);
    EXPECT_TRUE(ads->canShowAd);
    game.RunUntil(3 + 5.1 + 1.1);
    EXPECT_TRUE(ads->CanShowRewarded);
}

// An event is written only if all conditions hold. 1023 and 1024 MB lie on either side of the
// memory limit, and the 8192 MB case fails on consent alone.
TEST(AdsAnalytics, FacadeEventsNeedMemoryAReadyClientAndConsent) {
    struct Case {
        int memoryMB;
        bool consent;
        bool written;
    };
    for (const Case& c :
         {Case{1000, true, false}, Case{1023, true, false}, Case{1024, true, true}, Case{8192, false, false}}) {
        SCOPED_TRACE(std::to_string(c.memoryMB) + " MB, consent " + (c.consent ? "yes" : "no"));
        Application::SetSystemMemorySizeOverride(c.memoryMB);
        Application::SetNetworkReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        GameHarness game;
        AllData player;
        player.firstRun = false;
        player.userConsent = c.consent;
        game.WriteSave(player);
        game.Launch();
        AdsManager* ads = AdsManager::Instance.Get();
        EXPECT_FLOAT_EQ(ads->memorySize, static_cast<float>(c.memoryMB));

        // Before the client is ready the event is dropped, and starts the client.
        ads->LogEvent("too_early");
        // The start-up check may still be running, so the test waits for it before it reads the
        // state.
        analytics::AnalyticsClient::WaitForPendingChecks();
        // This also covers the case without consent: the client becomes ready there, and only the
        // writing is held back.
        if (c.memoryMB >= 1024) {
            EXPECT_TRUE(ads->analyticsClientReady());
        }
        // The client's readiness gets a frame to be taken up before the second event.
        game.RunFrames(1);
        ads->LogEvent("Car_1_Unlocked_Coins");
        const auto names = test::EventNames(test::ReadAnalyticsEvents(game.data.path()));
        // Compares the whole list, so the dropped first event must be absent and not merely
        // followed by the second.
        EXPECT_EQ(names, c.written ? std::vector<std::string>{"Car_1_Unlocked_Coins"} : std::vector<std::string>{});
    }
    // The overrides outlast the harness and are cleared for later tests.
    Application::SetSystemMemorySizeOverride(std::nullopt);
    Application::SetNetworkReachabilityOverride(std::nullopt);
}

TEST(AdsAnalytics, StartInitialisesTheClientAfterOneAndAHalfSeconds) {
    ConsoleCapture console;
    Application::SetNetworkReachabilityOverride(NetworkReachability::NotReachable);
    GameHarness game;
    game.Launch();
    AdsManager* ads = AdsManager::Instance.Get();
    // The status before any check has run.
    EXPECT_EQ(ads->_dependencyStatus(), analytics::DependencyStatus::UnavailableOther);
    // Offline, a dropped event does not start the client.
    ads->LogEvent("offline");
    analytics::AnalyticsClient::WaitForPendingChecks();
    EXPECT_FALSE(ads->analyticsClientReady());

    // 1.45 and 1.55 s lie on either side of the expected start. The network stays off throughout,
    // so the timed start must not depend on it.
    game.RunUntil(1.45);
    analytics::AnalyticsClient::WaitForPendingChecks();
    EXPECT_FALSE(ads->analyticsClientReady());
    game.RunUntil(1.55);
    analytics::AnalyticsClient::WaitForPendingChecks();
    EXPECT_EQ(ads->_dependencyStatus(), analytics::DependencyStatus::Available);
    EXPECT_TRUE(ads->analyticsClientReady());
    // The ready message is looked for only after another frame, as the wait above finishes the
    // check outside the frame loop.
    game.RunFrames(1);
    EXPECT_EQ(console.Count("Analytics client is ready"), 1);
    Application::SetNetworkReachabilityOverride(std::nullopt);
}

} // namespace
} // namespace vq
