// PCG32 and the 48-bit LCG, written from their published definitions.
#include "engine/random.h"

namespace engine {
namespace {

constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kLcgMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kLcgIncrement = 0xB;
constexpr std::uint64_t kLcgMask = (std::uint64_t{1} << 48) - 1;

}  // namespace

Random& Random::shared() {
    static Random random;
    return random;
}

void Random::seed(std::uint64_t n) {
    // PCG32 seeding: the increment must be odd; two steps mix the seed in.
    pcgState_ = 0;
    pcgIncrement_ = (kStream << 1) | 1;
    next32();
    pcgState_ += n;
    next32();

    lcgState_ = ((n & 0xFFFFFFFFULL) << 16) | 0x330E;
}

std::uint32_t Random::next32() {
    std::uint64_t old = pcgState_;
    pcgState_ = old * kPcgMultiplier + pcgIncrement_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

double Random::uniform01() { return next32() / 4294967296.0; }

std::uint64_t Random::lcgStep() {
    lcgState_ = (kLcgMultiplier * lcgState_ + kLcgIncrement) & kLcgMask;
    return lcgState_;
}

double Random::lcgDouble() { return static_cast<double>(lcgStep()) / 281474976710656.0; }

std::int32_t Random::lcgInt31() { return static_cast<std::int32_t>(lcgStep() >> 17); }

}  // namespace engine
