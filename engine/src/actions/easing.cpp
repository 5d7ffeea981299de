// Penner's easing equations, written out for normalised time.
#include "engine/easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {
// Maps normalised time to eased progress. apply() picks the curve from the type and hands the
// parameter to the rate and elastic curves only; defaultParameter() supplies a value for callers
// that have none. The functions keep no state. The in-out curves other than sine are joined from
// two halves that meet at 0.5.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}  // namespace

float rateIn(float t, float rate) { return std::pow(t, rate); }

float rateOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float rateInOut(float t, float rate) {
    // Doubling lets each half use a full curve. With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125,
    // and t = 0.75 gives 1 - 0.125 = 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

// The power is 2^-10 at t = 0, not 0, so that end is pinned to avoid a small jump at the start.
float exponentialIn(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }

float exponentialOut(float t) { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float exponentialInOut(float t) {
    // Both ends are pinned, as the formula would miss each by 0.5 * 2^-10.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float sineIn(float t) { return 1.0f - std::cos(t * kPi / 2); }

float sineOut(float t) { return std::sin(t * kPi / 2); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float backIn(float t) {
    if (t == 1) return 1;  // (s + 1) - s is not exactly 1 in float
    const float s = kBackOvershoot;
    // The bracket is negative while t < s / (s + 1), which makes the curve dip below 0 before it
    // rises.
    return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
    if (t == 0) return 0;  // same rounding as backIn(1)
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    // The second half runs from -1 to 0. At the join it gives 0.5 * (-1 + 2) = 0.5, the same as
    // the first half.
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float bounceOut(float t) {
    // Four parabolic arcs of falling heights; 7.5625 = 2.75^2 makes the first
    // arc reach 1 at t = 1 / 2.75.
    constexpr float k = 7.5625f, d = 2.75f;
    if (t == 1) return 1;  // the last arc lands on 1 only up to rounding
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        // Centres the arc on its lowest point. At its edges t is 0.5 / d either way, so k * t * t
        // is 0.25 and the arc touches 1; the later arcs work alike with smaller dips.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// bounceOut() run backwards and upside down; its pinned end makes this exactly 0 at t = 0.
float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // A quarter-period shift makes the sine -1 at the end of the curve, and the leading minus
    // turns that into 1.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    const float s = period / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    const float s = period / 4;
    // Remaps 0..1 to -1..1, so the swing grows up to the middle and dies away after it.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period);
    return 0.5f * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float defaultParameter(EaseType type) {
    switch (type) {
        case EaseType::RateIn:
        case EaseType::RateOut:
        case EaseType::RateInOut: return kDefaultRate;
        case EaseType::Elastic:
        case EaseType::ElasticIn:
        case EaseType::ElasticOut:
        case EaseType::ElasticInOut: return kDefaultPeriod;
        // The remaining curves take no parameter, and apply() ignores it for them.
        default: return 0;
    }
}

float apply(EaseType type, float t, float param) {
    switch (type) {
        case EaseType::Linear:
        case EaseType::Bounce:
        case EaseType::Elastic: return t;
        case EaseType::RateIn: return rateIn(t, param);
        case EaseType::RateOut: return rateOut(t, param);
        case EaseType::RateInOut: return rateInOut(t, param);
        case EaseType::ExponentialIn: return exponentialIn(t);
        case EaseType::ExponentialOut: return exponentialOut(t);
        case EaseType::ExponentialInOut: return exponentialInOut(t);
        case EaseType::SineIn: return sineIn(t);
        case EaseType::SineOut: return sineOut(t);
        case EaseType::SineInOut: return sineInOut(t);
        case EaseType::BackIn: return backIn(t);
        case EaseType::BackOut: return backOut(t);
        case EaseType::BackInOut: return backInOut(t);
        case EaseType::BounceIn: return bounceIn(t);
        case EaseType::BounceOut: return bounceOut(t);
        case EaseType::BounceInOut: return bounceInOut(t);
        case EaseType::ElasticIn: return elasticIn(t, param);
        case EaseType::ElasticOut: return elasticOut(t, param);
        case EaseType::ElasticInOut: return elasticInOut(t, param);
    }
    return t;
}

}  // namespace engine::easing
