// The remote switch over the real start-up scene: "AdsOn" from the configuration file three
// seconds after start-up, and off without a network connection.

#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/Preferences.h"
#include "game/core/ToolsManager.h"
#include "game/services/AdIconHandler.h"
#include "game/services/AdsInitializer.h"
#include "game/services/PreferenceManager.h"
#include "packages/remoteconfig/RemoteConfig.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using remoteconfig::RemoteConfigService;
using test::GameHarness;

TEST(AdsInitializer, ReadsAdsOnFromTheFetchedConfiguration) {
    // One start-up with its network state and file content, and the resulting switch, console line
    // and warning count.
    struct Case {
        NetworkReachability network;
        const char* config; // nullptr: no file
        bool adOn;
        const char* line;
        bool warns = false; // "AdsOn" is there but not true or false
    };
    const Case cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, R"({"AdsOn": true})", true, "Yes it is true "},
        {NetworkReachability::ReachableViaLocalAreaNetwork, R"({"AdsOn": false})", false, "It is false"},
        {NetworkReachability::ReachableViaLocalAreaNetwork, R"({"Other": true})", false, "It is false"},
        {NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, false, "It is false"},
        // Not a boolean: off, as a missing key, but said.
        {NetworkReachability::ReachableViaLocalAreaNetwork, R"({"AdsOn": "true"})", false, "It is false", true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, R"({"AdsOn": 1})", false, "It is false", true},
        // Offline the client is never initialised, whatever the file says.
        {NetworkReachability::NotReachable, R"({"AdsOn": true})", false, "It is false"},
    };
    // Every case launches a new game, while the service and the network override are static and
    // would carry over, so both are set again first.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config ? c.config : "(no file)") +
                     (c.network == NetworkReachability::NotReachable ? " offline" : " online"));
        RemoteConfigService::Reset();
        Application::SetNetworkReachabilityOverride(c.network);
        // Created before the harness so that it also catches what is logged during launch.
        ConsoleCapture console;
        GameHarness game;
        // The file and the save must be in place before Launch.
        if (c.config) game.data.Write("remote-config.json", c.config);
        AllData returning;
        returning.firstRun = false;
        game.WriteSave(returning);
        game.Launch();
        AdsInitializer* remote = game.world.FindObjectOfType<AdsInitializer>();
        ASSERT_NE(remote, nullptr);

        // 2.9 and 3.1 s lie on either side of the three-second mark, so a fetch that comes too
        // early or too late fails.
        game.RunUntil(2.9);
        // Flushed before looking, so that a request already under way would show its line and the
        // check for silence means something.
        RemoteConfigService::Flush();
        EXPECT_FALSE(console.Contains("It is false") || console.Contains("Yes it is true"))
            << "nothing is fetched before three seconds";
        game.RunUntil(3.1);
        RemoteConfigService::Flush();
        EXPECT_EQ(RemoteConfigService::initialized(), c.network != NetworkReachability::NotReachable);
        EXPECT_EQ(remote->adOn, c.adOn);
        // Exactly once: a second fetch or a repeated message fails as well.
        EXPECT_EQ(console.Count(c.line), 1);
        // Only warnings that name the key in quotes are counted, so unrelated ones do not disturb
        // the result.
        int warnings = 0;
        for (const LogLine& line : console.Lines())
            warnings += line.level == LogLevel::Warning && line.text.find("\"AdsOn\"") != std::string::npos;
        EXPECT_EQ(warnings, c.warns ? 1 : 0);
    }
    // Puts the process-wide state back for the tests that follow.
    Application::SetNetworkReachabilityOverride(std::nullopt);
    RemoteConfigService::Reset();
}

TEST(AdIconHandler, SitsInTheRegistryWithParallelLists) {
    GameHarness game;
    game.Launch();
    AdIconHandler* promo = ToolsManager::adIconHandler.Get();
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->gameObject()->name, "Services");
    EXPECT_FALSE(promo->GameLinks.empty());
    // An icon and its link share an index, so the lists must have the same length.
    EXPECT_EQ(promo->GameLinks.size(), promo->GameIcon.size());
    for (const auto& link : promo->GameLinks) EXPECT_TRUE(Application::IsOpenableURL(link)) << link;
}

TEST(PreferenceManager, RewardStatusIsTheRewardTypePreference) {
    // A new folder means no stored value, which must read as 0. The preferences are closed while
    // the folder still exists.
    test::TempDir dir;
    Preferences::Open(PreferencesFileIn(dir.path()));
    EXPECT_EQ(PreferenceManager::GetRewardStatus(), 0);
    Preferences::SetInt("RewardType", 3);
    EXPECT_EQ(PreferenceManager::GetRewardStatus(), 3);
    Preferences::Close();
}

} // namespace
} // namespace vq
