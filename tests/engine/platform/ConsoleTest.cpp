// The console's debug level: off by default, so that props that report every frame stay quiet.

#include "engine/platform/Console.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(Console, DebugLinesAreDroppedUntilTheDebugLevelIsOnAndMarkedWhenItIs) {
    ConsoleCapture console;
    ASSERT_FALSE(Debug::DebugOn());
    Debug::LogDebug("quiet");
    Debug::Log("said");
    {
        DebugLevelOn on;
        EXPECT_TRUE(Debug::DebugOn());
        Debug::LogDebug("heard");
    }
    EXPECT_FALSE(Debug::DebugOn());
    Debug::LogDebug("quiet again");
    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].text, "said");
    EXPECT_EQ(console.Lines()[1].text, "heard");
    EXPECT_EQ(console.Lines()[1].level, LogLevel::Debug);
}

} // namespace
} // namespace vq
