// The analytics client: the consent gate, the events file, and the dependency check that
// answers from another thread.

#include "engine/platform/Console.h"
#include "engine/platform/DataFolder.h"
#include "packages/analytics/AnalyticsClient.h"
#include "tests/support/AnalyticsFile.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <regex>
#include <thread>

namespace vq {
namespace {

using analytics::AnalyticsClient;
using analytics::DependencyStatus;
using analytics::EventSource;

// The client is static, so its state carries over from test to test. SetUp gives it a new folder
// and turns collection back on, which one test leaves off. TearDown removes the consent check
// because it may hold a reference to a local of the test that has just ended.
class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPersistentDataPath(data.path());
        AnalyticsClient::SetAnalyticsCollectionEnabled(true);
    }
    void TearDown() override { AnalyticsClient::SetConsentCheck(nullptr); }
    test::TempDir data;
};

TEST_F(AnalyticsClientTest, EventsAreKeptOnlyWhileTheConsentCheckSaysYes) {
    // No check installed yet: nothing may be kept.
    EXPECT_FALSE(AnalyticsClient::LogEvent("before_any_answer"));

    bool consent = false;
    // Captured by reference, so changing the variable changes the answer. The client has to ask
    // again for each event; an answer remembered from the first call would fail the lines below.
    AnalyticsClient::SetConsentCheck([&consent] { return consent; });
    EXPECT_FALSE(AnalyticsClient::LogEvent("said_no"));
    consent = true;
    EXPECT_TRUE(AnalyticsClient::LogEvent("said_yes"));
    EXPECT_TRUE(AnalyticsClient::LogEvent("PrivacyPolicyListner PressClose.", EventSource::Host));
    consent = false;
    EXPECT_FALSE(AnalyticsClient::LogEvent("took_it_back"));
    // Collection and consent are separate gates. Consent is given again here, so the refusal can
    // only come from the collection switch.
    AnalyticsClient::SetAnalyticsCollectionEnabled(false);
    consent = true;
    EXPECT_FALSE(AnalyticsClient::LogEvent("collection_off"));

    const auto events = test::ReadAnalyticsEvents(data.path());
    // Six events were tried and two kept, in the order they were logged.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "said_yes");
    EXPECT_FALSE(events[0].host);
    EXPECT_EQ(events[1].name, "PrivacyPolicyListner PressClose.");
    EXPECT_TRUE(events[1].host);
    // The whole text has to match: UTC with milliseconds, such as 2024-01-31T09:05:07.123Z.
    EXPECT_TRUE(std::regex_match(events[0].time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << events[0].time;
}

TEST_F(AnalyticsClientTest, NamesThatLookLikeJsonStayOneLineEach) {
    AnalyticsClient::SetConsentCheck([] { return true; });
    // A quote, a backslash and a real line break. Written without escaping, the line break would
    // split the event in two and the reader could not give the same name back.
    const std::string tricky = "a\"b\\c\nd";
    EXPECT_TRUE(AnalyticsClient::LogEvent(tricky));
    EXPECT_TRUE(AnalyticsClient::LogEvent("next"));
    const auto events = test::ReadAnalyticsEvents(data.path());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, tricky);
    EXPECT_EQ(events[1].name, "next");
}

TEST_F(AnalyticsClientTest, AnEventsFileThatCannotBeWrittenIsReportedOnce) {
    AnalyticsClient::SetConsentCheck([] { return true; });
    const std::filesystem::path file = AnalyticsClient::EventsFileIn(data.path());
    // A directory under the name of the events file makes opening it for writing fail, without
    // relying on file permissions, which do not stop every user.
    std::filesystem::create_directory(file);
    ConsoleCapture console;
    EXPECT_FALSE(AnalyticsClient::LogEvent("first"));
    EXPECT_FALSE(AnalyticsClient::LogEvent("second"));
    EXPECT_FALSE(AnalyticsClient::LogEvent("third"));
    ASSERT_EQ(console.Lines().size(), 1u) << "one line for the file, not one per event";
    EXPECT_EQ(console.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(console.Lines()[0].text.find(file.string()), std::string::npos) << console.Lines()[0].text;
    EXPECT_NE(console.Lines()[0].text.find("Is a directory"), std::string::npos) << console.Lines()[0].text;

    // Once the file works again the events are kept, and a new failure is told again.
    std::filesystem::remove(file);
    // A successful write also arms the warning again, which is why the fifth event is reported
    // although the second and third were not.
    EXPECT_TRUE(AnalyticsClient::LogEvent("fourth"));
    EXPECT_EQ(test::ReadAnalyticsEvents(data.path()).size(), 1u);
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(AnalyticsClient::LogEvent("fifth"));
    // The capture spans the whole test, so this is one line for the first failure and one for the
    // fifth.
    EXPECT_EQ(console.Lines().size(), 2u);
}

TEST_F(AnalyticsClientTest, DependencyCheckAnswersOnAnotherThread) {
    std::atomic<bool> called{false};
    // Starts at a value neither check is expected to give, so the result has to come from the
    // callback.
    std::atomic<DependencyStatus> status{DependencyStatus::UnavailableOther};
    std::thread::id answeredOn;
    AnalyticsClient::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        status = s;
        called = true;
    });
    // Has to come before the locals are read or go out of scope: the callback writes to them from
    // its own thread, and answeredOn is not atomic.
    AnalyticsClient::WaitForPendingChecks();
    ASSERT_TRUE(called);
    EXPECT_EQ(status.load(), DependencyStatus::Available);
    EXPECT_NE(answeredOn, std::this_thread::get_id());

    // Without a data folder there is nowhere to keep events.
    SetPersistentDataPath({});
    AnalyticsClient::CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    AnalyticsClient::WaitForPendingChecks();
    EXPECT_EQ(status.load(), DependencyStatus::UnavailableMissing);
}

} // namespace
} // namespace vq
