// Look-ahead limiter. For a peak at frame p the held gain is at most its need
// for frames p .. p+kHold-1, the envelope never exceeds the held gain, and
// the average over frames p .. p+kLookahead-1 is therefore at most the need
// as well; that average is applied to frame p, which the delay line brings
// out exactly kLookahead-1 frames late.
#include "limiter.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

static_assert((Limiter::kLookahead & (Limiter::kLookahead - 1)) == 0, "delay line indexing");
static_assert(Limiter::kHold >= Limiter::kLookahead, "the hold must cover the smoothing");

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : release_(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {
    box_.fill(1.0f);
}

void Limiter::process(float* samples, std::size_t frames) {
    constexpr std::size_t kMask = kLookahead - 1;
    for (std::size_t i = 0; i < frames; ++i, ++frame_) {
        float left = samples[2 * i];
        float right = samples[2 * i + 1];
        float peak = std::max(std::fabs(left), std::fabs(right));
        float need = peak > kThreshold ? kThreshold / peak : 1.0f;

        // Hold: drop what left the window, then everything not smaller than the new need.
        while (minCount_ > 0 && minFrame_[minFront_] + kHold <= frame_) {
            minFront_ = (minFront_ + 1) % kHold;
            --minCount_;
        }
        while (minCount_ > 0 && minValue_[(minFront_ + minCount_ - 1) % kHold] >= need) --minCount_;
        std::size_t back = (minFront_ + minCount_) % kHold;
        minValue_[back] = need;
        minFrame_[back] = frame_;
        ++minCount_;
        float held = minValue_[minFront_];

        // Instant attack, exponential release towards 1.
        envelope_ += (1.0f - envelope_) * release_;
        if (envelope_ > 0.999999f) envelope_ = 1.0f;
        envelope_ = std::min(envelope_, held);

        std::size_t slot = frame_ & kMask;
        float old = box_[slot];
        boxBelowOne_ += (envelope_ < 1.0f) - (old < 1.0f);
        box_[slot] = envelope_;
        boxSum_ += static_cast<double>(envelope_) - static_cast<double>(old);
        if (boxBelowOne_ == 0) boxSum_ = static_cast<double>(kLookahead);  // no drift once clear
        gain_ = boxBelowOne_ == 0 ? 1.0f : static_cast<float>(boxSum_ / static_cast<double>(kLookahead));

        // Delay line: slot (frame+1) was written kLookahead-1 frames ago.
        std::size_t out = ((frame_ + 1) & kMask) * 2;
        std::size_t in = slot * 2;
        samples[2 * i] = delay_[out] * gain_;
        samples[2 * i + 1] = delay_[out + 1] * gain_;
        delay_[in] = left;
        delay_[in + 1] = right;
    }
}

}  // namespace engine::audio
