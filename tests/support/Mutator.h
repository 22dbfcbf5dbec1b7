#pragma once
// Deterministic byte mutations for fuzzing a reader with a fixed budget: the same seed gives
// the same inputs on every run, so a failure found in CI is found again at a desk.
//
//   vq::test::Mutator m(1234);
//   for (int i = 0; i < vq::test::FuzzIterations(20000); ++i) Decode(m.Mutate(seedFile));
//
// VELQUOR_FUZZ_ITERATIONS=N in the environment runs N rounds instead of the test's own count
// (longer runs by hand); VELQUOR_FUZZ_SEED changes the seed.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace vq::test {

/// The number of rounds a fuzz test runs: `fallback`, or VELQUOR_FUZZ_ITERATIONS when set.
inline int FuzzIterations(int fallback) {
    if (const char* text = std::getenv("VELQUOR_FUZZ_ITERATIONS")) {
        const long n = std::strtol(text, nullptr, 10);
        if (n > 0) return static_cast<int>(std::min<long>(n, 1'000'000'000));
    }
    return fallback;
}

/// `fallback`, or VELQUOR_FUZZ_SEED when set.
inline uint64_t FuzzSeed(uint64_t fallback) {
    if (const char* text = std::getenv("VELQUOR_FUZZ_SEED")) return std::strtoull(text, nullptr, 10);
    return fallback;
}

class Mutator {
public:
    explicit Mutator(uint64_t seed) : rng(seed) {}

    /// A copy of `input` with one to four mutations, at most `maxSize` bytes long.
    std::vector<uint8_t> Mutate(std::span<const uint8_t> input, size_t maxSize = 1 << 16) {
        std::vector<uint8_t> out(input.begin(), input.end());
        const int rounds = 1 + static_cast<int>(Below(4));
        for (int i = 0; i < rounds; ++i) MutateOnce(out);
        if (out.size() > maxSize) out.resize(maxSize);
        return out;
    }

    std::vector<uint8_t> Mutate(const std::string& input, size_t maxSize = 1 << 16) {
        return Mutate(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(input.data()), input.size()), maxSize);
    }

    /// A number in [0, n); 0 when n is 0.
    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

private:
    std::mt19937_64 rng;

    // Values that sit on the edges readers get wrong: zero, signs, the ends of each width.
    static constexpr uint32_t interesting32[] = {0,          1,          0x7F,       0x80,       0xFF,
                                                 0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,
                                                 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 1000000};
    // Bytes that mean something in text formats (JSON) and in length prefixes.
    static constexpr char interestingChars[] = "{}[]\":,0-1e9.\\ntfu\x80\xff";

    void MutateOnce(std::vector<uint8_t>& b) {
        switch (Below(b.empty() ? 2 : 9)) {
        case 0: { // insert a few random or meaningful bytes
            const size_t at = Below(b.size() + 1);
            const size_t n = 1 + Below(8);
            std::vector<uint8_t> bytes(n);
            for (auto& x : bytes)
                x = Below(2) ? static_cast<uint8_t>(Below(256))
                             : static_cast<uint8_t>(interestingChars[Below(sizeof interestingChars - 1)]);
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
            break;
        }
        case 1: { // repeat a stretch of the input somewhere (grows nesting and member lists)
            if (b.empty()) return;
            const size_t from = Below(b.size());
            const size_t n = 1 + Below(std::min<size_t>(b.size() - from, 256));
            const std::vector<uint8_t> chunk(b.begin() + static_cast<std::ptrdiff_t>(from),
                                             b.begin() + static_cast<std::ptrdiff_t>(from + n));
            const size_t at = Below(b.size() + 1);
            const size_t times = 1 + Below(4);
            for (size_t t = 0; t < times; ++t)
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
            break;
        }
        case 2: // flip one bit
            b[Below(b.size())] ^= static_cast<uint8_t>(1u << Below(8));
            break;
        case 3: // one random byte
            b[Below(b.size())] = static_cast<uint8_t>(Below(256));
            break;
        case 4: { // a 32-bit edge value, little-endian
            const uint32_t v = interesting32[Below(std::size(interesting32))];
            const size_t at = Below(b.size());
            for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
            break;
        }
        case 5: { // remove a stretch
            const size_t at = Below(b.size());
            const size_t n = 1 + Below(std::min<size_t>(b.size() - at, 64));
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 6: // cut the end off
            b.resize(Below(b.size()));
            break;
        case 7: { // swap two bytes
            std::swap(b[Below(b.size())], b[Below(b.size())]);
            break;
        }
        default: { // a meaningful byte in place
            b[Below(b.size())] = static_cast<uint8_t>(interestingChars[Below(sizeof interestingChars - 1)]);
            break;
        }
        }
    }
};

} // namespace vq::test
