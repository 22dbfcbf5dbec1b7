// The local ads provider: its settings file, units that load after the configured delay, the
// full-screen break with its countdown and the house banner.

#include "engine/platform/Console.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "packages/ads/AdsSettings.h"
#include "packages/ads/LocalAdsProvider.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vq {
namespace {

using ads::AdsSettings;
using ads::LocalAdsProvider;

// Unlike the promotions file, a missing settings file is created by the load itself.
TEST(AdsSettings, MissingFileIsWrittenWithTheDefaultsAndAFileOverridesThem) {
    test::TempDir dir;
    const auto file = ads::AdsSettingsFileIn(dir.path());
    AdsSettings first = ads::LoadAdsSettings(file);
    EXPECT_FALSE(first.interstitials);
    EXPECT_TRUE(first.rewarded);
    EXPECT_TRUE(first.rectBanners);
    ASSERT_TRUE(std::filesystem::exists(file));
    // This second load parses what the first one wrote, so writer and reader have to agree on the
    // format.
    EXPECT_FALSE(ads::LoadAdsSettings(file).interstitials) << "the written defaults read back";

    // Both switches are set to the opposite of their defaults, so a loader that ignored the file
    // would fail here.
    dir.Write("ads.json", R"({"interstitials": true, "rewarded": false, "breakSeconds": 2.5})");
    AdsSettings changed = ads::LoadAdsSettings(file);
    EXPECT_TRUE(changed.interstitials);
    EXPECT_FALSE(changed.rewarded);
    EXPECT_DOUBLE_EQ(changed.breakSeconds, 2.5);

    struct Case {
        const char* text;
        const char* warning;
    };
    // One text that does not parse, one value of the wrong type and one out of range. Each gives
    // its own warning and leaves the defaults in place.
    for (const Case& c : {Case{"{oops", "not a JSON object"}, Case{R"({"rewarded": "yes"})", "true or false"},
                          Case{R"({"loadDelaySeconds": -1})", "zero or more"}}) {
        SCOPED_TRACE(c.text);
        dir.Write("ads.json", c.text);
        ConsoleCapture console;
        AdsSettings s = ads::LoadAdsSettings(file);
        EXPECT_TRUE(console.Contains(c.warning));
        EXPECT_TRUE(s.rewarded);
        EXPECT_DOUBLE_EQ(s.loadDelaySeconds, AdsSettings{}.loadDelaySeconds);
    }
}

// Puts one provider on its own object in a fresh world. The delays are set before a test asks for
// a load, so the tests can count on 1 s to load and 5 s of break whatever the defaults are. The
// provider pointer does not own anything: once its object is destroyed it must not be used.
class LocalAdsProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        provider = world.CreateGameObject("Ads")->AddComponent<LocalAdsProvider>();
        provider->settings.loadDelaySeconds = 1;
        provider->settings.breakSeconds = 5;
    }
    void Run(double seconds) {
        // Measured in unscaled time, because with timeScale at 0 scaled time stands still and the
        // loop would never end. The small tolerance in the loop keeps rounding in the summed frame
        // times from adding a frame.
        const double until = world.time.unscaledTime + seconds;
        while (world.time.unscaledTime + 1e-9 < until) world.Frame(test::frameSeconds);
    }
    World world;
    LocalAdsProvider* provider = nullptr;
};

TEST_F(LocalAdsProviderTest, RewardedBreakIsReadyAfterTheDelayAndClosesAfterItsCountdown) {
    int ready = 0, presented = 0, closed = 0;
    provider->LoadRewarded([&] { ++ready; });
    Run(0.9);
    EXPECT_FALSE(provider->rewardedReady());
    // Both callbacks may be null, and a refused show reports it through its return value.
    EXPECT_FALSE(provider->ShowRewarded(nullptr, nullptr)) << "nothing to show before it is ready";
    // Brings the total to 1.1 s, just past the 1 s delay.
    Run(0.2);
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(provider->ShowRewarded([&] { ++presented; }, [&] { ++closed; }));
    EXPECT_FALSE(provider->rewardedReady()) << "a shown break is used up";
    EXPECT_EQ(presented, 1);

    GameObject* panel = world.Find("SponsorBreak");
    ASSERT_NE(panel, nullptr);
    // The path is looked up below the panel, so renaming Card or Countdown in the provider breaks
    // this line.
    Text* countdown = panel->transform()->Find("Card/Countdown")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(countdown->text, "Back to the game in 5");
    // The countdown runs in real time, so a paused game does not hold the break up.
    world.time.timeScale = 0;
    // 2.5 s of the 5 s are left, and the text rounds up to 3, so the player never reads less than
    // the real wait.
    Run(2.5);
    EXPECT_EQ(countdown->text, "Back to the game in 3");
    EXPECT_EQ(closed, 0);
    // 5.1 s in all, just past the end of the countdown.
    Run(2.6);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(provider->breakShowing());
    // The break counts as over as soon as it closes; the panel object is looked for a little
    // later.
    Run(0.1);
    EXPECT_EQ(world.Find("SponsorBreak"), nullptr);
}

TEST_F(LocalAdsProviderTest, SwitchedOffUnitsNeverLoad) {
    int loaded = 0;
    provider->settings.interstitials = false;
    provider->LoadInterstitial("break", [&] { ++loaded; });
    provider->settings.rewarded = false;
    provider->LoadRewarded([&] { ++loaded; });
    // Ten times the load delay, so a unit that was going to load would have done so by now.
    Run(10);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(provider->ShowInterstitial("break", nullptr, nullptr));

    provider->settings.interstitials = true;
    // A request made while the unit was off is dropped, not queued. That is why the count below is
    // 1 and not 2, and why the caller has to ask again after switching the unit on.
    provider->LoadInterstitial("break", [&] { ++loaded; });
    Run(1.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(provider->ShowInterstitial("break", nullptr, nullptr));
    EXPECT_FALSE(provider->interstitialLoaded("break"));
}

TEST_F(LocalAdsProviderTest, HouseBannerShowsOnlyForALoadedUnit) {
    EXPECT_FALSE(provider->ShowRectBanner("rect"));
    provider->LoadRectBanner("rect", nullptr);
    Run(1.1);
    ASSERT_TRUE(provider->ShowRectBanner("rect"));
    EXPECT_TRUE(provider->ShowRectBanner("rect")) << "showing twice keeps one banner";
    Run(0.1);
    // Counts the images in the whole world: a second banner from the repeated show would raise it
    // above 1.
    EXPECT_EQ(world.FindObjectsOfType<Image>().size(), 1u);
    EXPECT_NE(world.Find("HouseBanner"), nullptr);
    provider->HideRectBanner();
    Run(0.1);
    EXPECT_EQ(world.Find("HouseBanner"), nullptr);
    EXPECT_FALSE(provider->rectBannerShown());
}

TEST_F(LocalAdsProviderTest, CallbacksAndPanelsDoNotOutliveTheProvider) {
    int ready = 0, closed = 0;
    provider->LoadRewarded([&] { ++ready; });
    provider->LoadRectBanner("rect", nullptr);
    Run(1.1);
    ASSERT_TRUE(provider->ShowRewarded(nullptr, [&] { ++closed; }));
    ASSERT_TRUE(provider->ShowRectBanner("rect"));
    // Leaves a third load pending, so the provider goes away with a break on screen, a banner
    // shown and a callback still to come.
    provider->LoadRewarded([&] { ++ready; });
    world.Destroy(provider->gameObject());
    // Outlasts both the 1 s load and the 5 s countdown. Neither may call back afterwards: ready
    // stays at the 1 from the first load, and destroying the provider does not count as closing
    // the break.
    Run(6);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(world.Find("SponsorBreak"), nullptr);
    EXPECT_EQ(world.Find("HouseBanner"), nullptr);
}

} // namespace
} // namespace vq
