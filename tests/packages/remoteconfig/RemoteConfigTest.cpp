// The remote-configuration client over its local file: initialisation, fetches that complete
// on the main thread, and keys that read their defaults when absent.

#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "packages/remoteconfig/RemoteConfig.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using remoteconfig::ConfigRequestStatus;
using remoteconfig::ConfigResponse;
using remoteconfig::RemoteConfigService;

// The service is static, so each test starts from Reset and then adds its own listener. The
// listener captures this, so TearDown has to reset the service again before the fixture is gone.
// The responses list records the status of each completed fetch in order.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfigService::Reset();
        SetPersistentDataPath(data.path());
        RemoteConfigService::AddFetchCompleted(
            [this](const ConfigResponse& r) { responses.push_back(r.requestStatus); });
    }
    void TearDown() override { RemoteConfigService::Reset(); }
    void WriteConfig(const std::string& text) const {
        // Takes the file name from the service, so the tests follow if it changes.
        data.Write(RemoteConfigService::ConfigFileIn(data.path()).filename().string(), text);
    }
    void Fetch() { RemoteConfigService::FetchConfigs({}, {}); }

    test::TempDir data;
    std::vector<ConfigRequestStatus> responses;
};

TEST_F(RemoteConfigTest, FetchAfterInitialisationReadsTheFileAndReportsInPollOnly) {
    WriteConfig(R"({"AdsOn": true, "coinsPerAd": 100, "motd": "hi"})");
    RemoteConfigService::InitializeAsync();
    Fetch();
    EXPECT_TRUE(responses.empty()) << "nothing is delivered outside Poll";
    // Completes the pending work and delivers the response, so the test does not have to wait or
    // poll by itself.
    RemoteConfigService::Flush();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0], ConfigRequestStatus::Success);
    EXPECT_TRUE(RemoteConfigService::initialized());
    const auto& config = RemoteConfigService::appConfig();
    EXPECT_TRUE(config.GetBool("AdsOn"));
    EXPECT_EQ(config.GetInt("coinsPerAd"), 100);
    EXPECT_EQ(config.GetString("motd"), "hi");
    // Wrong type or absent: the default.
    EXPECT_FALSE(config.GetBool("coinsPerAd"));
    EXPECT_FALSE(config.GetBool("Missing"));
    EXPECT_TRUE(config.GetBool("Missing", true));

    // A later fetch sees the file as it is now.
    WriteConfig(R"({"other": 1})");
    // The new file has no AdsOn, so the values of the earlier fetch have to be replaced, not
    // merged with the new ones.
    Fetch();
    RemoteConfigService::Flush();
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_FALSE(RemoteConfigService::appConfig().GetBool("AdsOn"));
}

TEST_F(RemoteConfigTest, FetchWithoutInitialisationCompletesEmpty) {
    // The file is good, so the failure below can only come from the missing initialisation. The
    // listener is still told, so a caller waiting for the answer is not left hanging.
    WriteConfig(R"({"AdsOn": true})");
    Fetch();
    RemoteConfigService::Flush();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0], ConfigRequestStatus::Failed);
    EXPECT_FALSE(RemoteConfigService::initialized());
    EXPECT_FALSE(RemoteConfigService::appConfig().GetBool("AdsOn"));
}

TEST_F(RemoteConfigTest, MissingOrBrokenFileGivesDefaults) {
    struct Case {
        const char* text; // nullptr: no file
        bool warns;
    };
    // A missing file is normal and stays silent. Broken JSON, a top level that is not an object
    // and a value of an unsupported type each give a warning.
    for (const Case& c :
         {Case{nullptr, false}, Case{"{not json", true}, Case{"[true]", true}, Case{R"({"AdsOn": [1]})", true}}) {
        RemoteConfigService::Reset();
        responses.clear();
        // Reset has dropped the listener from SetUp, so it is added again for each case; without
        // it no response would be recorded.
        RemoteConfigService::AddFetchCompleted(
            [this](const ConfigResponse& r) { responses.push_back(r.requestStatus); });
        // Clears what the previous case wrote. Removing a file that does not exist is not an error
        // here.
        std::filesystem::remove(RemoteConfigService::ConfigFileIn(data.path()));
        if (c.text) WriteConfig(c.text);
        // Opened before initialisation, which reads the file too and may be the one to warn.
        ConsoleCapture console;
        RemoteConfigService::InitializeAsync();
        Fetch();
        RemoteConfigService::Flush();
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_FALSE(RemoteConfigService::appConfig().GetBool("AdsOn"));
        // Compares both ways, so a warning for the missing file fails as much as silence for a
        // broken one.
        EXPECT_EQ(console.Contains("remote config"), c.warns);
    }
}

TEST_F(RemoteConfigTest, EachBadKeyIsWarnedOnceOnItsOwnLine) {
    // A list, a null and an object are the bad values, with a good key between them to show that
    // reading goes on after a bad one.
    WriteConfig(R"({"a": [1], "AdsOn": true, "b": null, "c": {"d": 1}})");
    ConsoleCapture console;
    // Initialisation and the fetch both read the file; the problems are told once.
    RemoteConfigService::InitializeAsync();
    Fetch();
    RemoteConfigService::Flush();
    // Fetches the unchanged file once more; the count of three lines has to hold across this read
    // as well.
    Fetch();
    RemoteConfigService::Flush();
    ASSERT_EQ(console.Lines().size(), 3u);
    // The quotes are part of the search, since a bare letter would be found in almost any message.
    for (const char* key : {"\"a\"", "\"b\"", "\"c\""}) {
        int lines = 0;
        for (const LogLine& line : console.Lines()) lines += line.text.find(key) != std::string::npos;
        EXPECT_EQ(lines, 1) << key;
    }
    EXPECT_TRUE(RemoteConfigService::appConfig().GetBool("AdsOn")) << "the good keys are still read";
    EXPECT_FALSE(RemoteConfigService::appConfig().HasKey("a"));
}

} // namespace
} // namespace vq
