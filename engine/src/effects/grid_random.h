// Small seeded generator for the grid effects that scatter tiles or jitter
// vertices (private to the engine). The same seed gives the same picture on
// every platform (the standard library's distributions differ between
// implementations, this does not).
#pragma once

#include <cstdint>

namespace engine::detail {

class GridRandom {
public:
    explicit GridRandom(std::uint64_t seed = 0) : state_(seed) {}

    void reseed(std::uint64_t seed) { state_ = seed; }

    // splitmix64: full period, well mixed even for small consecutive seeds.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform integer in [lo, hi] (hi >= lo).
    int between(int lo, int hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        return lo + static_cast<int>(next() % span);
    }

    // Uniform integer in [0, n) (n > 0).
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state_;
};

}  // namespace engine::detail
