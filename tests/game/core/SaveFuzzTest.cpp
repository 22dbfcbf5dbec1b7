// A bounded fuzzing run of the save reader: damaged copies of real saves (the first launch's,
// one after a level, one from a writer with members and records of its own, all under
// tests/fixtures/fuzz/save/) must fail with a message or decode to a record that writes and
// reads back unchanged. Under the address sanitizer any read outside the file is caught.

#include "game/core/SaveCodec.h"
#include "tests/support/Mutator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vq {
namespace {

std::vector<std::vector<uint8_t>> SeedFiles() {
    std::vector<std::vector<uint8_t>> seeds;
    const std::filesystem::path folder = std::filesystem::path(VELQUOR_TEST_FIXTURES) / "fuzz" / "save";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

TEST(SaveFuzz, DamagedSavesFailCleanlyOrReadBackTheSame) {
    const auto seeds = SeedFiles();
    ASSERT_GE(seeds.size(), 3u);
    for (const auto& seed : seeds) {
        AllData record = ZeroAllData();
        std::string error;
        ASSERT_TRUE(DecodeAllData(seed, record, error)) << "a seed file does not read: " << error;
    }

    test::Mutator mutator(test::FuzzSeed(20261223));
    int decoded = 0;
    const int rounds = test::FuzzIterations(60000);
    for (int round = 0; round < rounds; ++round) {
        // A fresh buffer of the exact size, so a read past the end is out of bounds.
        const std::vector<uint8_t> input = mutator.Mutate(seeds[mutator.Below(seeds.size())]);
        AllData record = ZeroAllData();
        std::string error;
        if (!DecodeAllData(input, record, error)) {
            ASSERT_FALSE(error.empty()) << "round " << round;
            continue;
        }
        ++decoded;
        // Compared as bytes: a damaged float may be a NaN, which is never equal to itself.
        const std::vector<uint8_t> written = EncodeAllData(record);
        AllData again = ZeroAllData();
        ASSERT_TRUE(DecodeAllData(written, again, error)) << "round " << round << ": " << error;
        ASSERT_EQ(EncodeAllData(again), written) << "round " << round << " does not read back the same";
    }
    // The mutations keep some files readable, so the round trip is exercised too.
    EXPECT_GT(decoded, rounds / 50);
}

} // namespace
} // namespace vq
