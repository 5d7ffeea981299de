// The seedable random source: known sequences, determinism per seed, and the
// 48-bit generator checked against the recurrence and the C library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/random.h"

namespace {

using engine::Random;

// Only the state is passed in, so a match also pins the stream the class picks by itself.
TEST(Random, Pcg32MatchesThePublishedSequence) {
    // The reference demo of PCG32 prints these for state 42, stream 54.
    Random random(42);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected) EXPECT_EQ(random.next32(), e);
}

TEST(Random, FortyEightBitValuesFollowTheRecurrence) {
    // X(n+1) = (0x5DEECE66D X(n) + 0xB) mod 2^48 from X(0) = seed << 16 | 0x330E.
    struct Case {
        // Both lists start at X(1), not at the seeded X(0). For seed 0, X(1) is 0x2bbb62dc5101,
        // and shifting it right by 17 gives 366850414.
        std::uint64_t seed;
        std::int32_t ints[4];   // X(n) >> 17
        double doubles[3];      // X(n) / 2^48
    };
    const Case cases[] = {
        {0, {366850414, 1610402240, 206956554, 1869309841},
         {0x2bbb62dc5101 / 281474976710656.0, 0xbff993816378 / 281474976710656.0, 0x18abd0152a23 / 281474976710656.0}},
        {12345, {483889296, 1973930609, 444188209, 1556452597},
         {0x39af21215101 / 281474976710656.0, 0xeb4f94e26378 / 281474976710656.0, 0x34f38c622a23 / 281474976710656.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        // Each call advances the state, so the two forms need their own generators to start from
        // the same X(1).
        Random ints(c.seed), doubles(c.seed);
        for (std::int32_t e : c.ints) EXPECT_EQ(ints.lcgInt31(), e);
        // Exact equality holds because a 48-bit numerator fits a double and dividing by a power of
        // two loses nothing.
        for (double e : c.doubles) EXPECT_EQ(doubles.lcgDouble(), e);
    }
}

TEST(Random, FortyEightBitFormsAgreeWithTheCLibrary) {
    for (long seed : {0L, 1L, 42L, 0x7FFFFFFFL, 20240601L}) {
        SCOPED_TRACE(seed);
        Random random(static_cast<std::uint64_t>(seed));
        ::srand48(seed);
        for (int i = 0; i < 50; ++i) {
            // Alternating the two forms shows that they step one shared state, as the C functions
            // do.
            if (i % 2) {
                EXPECT_EQ(random.lcgInt31(), ::lrand48());
            } else {
                EXPECT_EQ(random.lcgDouble(), ::drand48());
            }
        }
    }
}

// Takes n values from each of the two generators in turn, so comparing results covers both; the
// vector holds 2n entries.
std::vector<std::uint64_t> draws(Random& r, int n) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(r.next32());
        out.push_back(static_cast<std::uint64_t>(r.lcgInt31()));
    }
    return out;
}

TEST(Random, SameSeedSameSequenceAndReseedingRestartsBoth) {
    Random a(7), b(7), c(8);
    const auto first = draws(a, 100);
    EXPECT_EQ(first, draws(b, 100));
    EXPECT_NE(first, draws(c, 100));
    // Both generators have advanced 100 steps by now, so a seed call that reset only one would
    // fail.
    a.seed(7);
    EXPECT_EQ(draws(a, 100), first);
    Random defaulted, explicitDefault(Random::kDefaultSeed);
    EXPECT_EQ(draws(defaulted, 10), draws(explicitDefault, 10));
}

TEST(Random, UniformIsNext32OverTwoToThe32) {
    // The mirror keeps in step only if uniform01 uses exactly one next32 per call.
    Random source(99), mirror(99);
    for (int i = 0; i < 1000; ++i) {
        double u = source.uniform01();
        EXPECT_EQ(u, mirror.next32() / 4294967296.0);
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
    Random ranged(5), plain(5);
    // The span is 380 - (-380) = 760, so a uniform value of 0.5 would land on 0.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ranged.range(-380, 380), -380 + 760 * plain.uniform01());
}

TEST(Random, DrawsSpreadEvenly) {
    // Loose bounds: a generator stuck on a few values or with dead bits fails them.
    Random random(2024);
    constexpr int kDraws = 64000;
    int buckets[16] = {};
    int bitCounts[32] = {};
    for (int i = 0; i < kDraws; ++i) {
        std::uint32_t v = random.next32();
        // The top four bits pick one of 16 buckets, each expected to get 64000 / 16 = 4000 draws.
        ++buckets[v >> 28];
        for (int b = 0; b < 32; ++b) bitCounts[b] += (v >> b) & 1;
    }
    double chiSquare = 0;
    for (int count : buckets) chiSquare += (count - kDraws / 16.0) * (count - kDraws / 16.0) / (kDraws / 16.0);
    EXPECT_LT(chiSquare, 40.0);  // 15 degrees of freedom; 40 is far in the tail
    for (int b = 0; b < 32; ++b) {
        SCOPED_TRACE(b);
        // Each bit should be set in about 32000 draws, give or take 1280, roughly ten standard
        // deviations.
        EXPECT_NEAR(bitCounts[b], kDraws / 2, kDraws / 50);
    }
}

}  // namespace
