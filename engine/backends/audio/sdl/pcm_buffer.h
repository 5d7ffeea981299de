// Decoded sound: interleaved stereo float samples at the mixer's rate.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::audio {

constexpr int kChannels = 2;

struct PcmBuffer {
    std::vector<float> samples;  // L R L R ..., nominally -1..1
    std::size_t frames() const { return samples.size() / kChannels; }
};

}  // namespace engine::audio
