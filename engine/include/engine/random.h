// The game's one seedable source of random numbers.
//
// Two generators, both seeded by seed(N): a PCG32 generator (O'Neill's
// XSH-RR output on a 64-bit LCG) for the uniform 32-bit draws the game makes
// everywhere, and the classic 48-bit linear congruential generator
// (a = 0x5DEECE66D, c = 0xB, mod 2^48) for the draws that use the 48-bit forms.
// seed(N) sets PCG32 to (state N, stream kStream) and the 48-bit state to
// (low 32 bits of N) << 16 | 0x330E, as the POSIX 48-bit seeding does. The
// default seed is kDefaultSeed, so a run without --seed is repeatable too.
// Game thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 42;
    static constexpr std::uint64_t kStream = 54;

    static Random& shared();

    explicit Random(std::uint64_t seed = kDefaultSeed) { this->seed(seed); }
    void seed(std::uint64_t n);

    // Uniform over all 32-bit values.
    std::uint32_t next32();
    // next32() / 2^32: uniform in [0, 1).
    double uniform01();
    // lo + (hi - lo) * uniform01(): the game's "random in [lo, hi]".
    double range(double lo, double hi) { return lo + (hi - lo) * uniform01(); }

    // 48-bit generator: the next state / 2^48, in [0, 1).
    double lcgDouble();
    // 48-bit generator: the top 31 bits of the next state, in [0, 2^31).
    std::int32_t lcgInt31();

private:
    std::uint64_t lcgStep();

    std::uint64_t pcgState_ = 0;
    std::uint64_t pcgIncrement_ = 0;
    std::uint64_t lcgState_ = 0;  // 48 bits used
};

}  // namespace engine
