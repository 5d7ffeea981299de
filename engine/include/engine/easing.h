// Easing curves: maps of normalised time 0..1 onto eased progress.
//
// Every curve gives 0 at t = 0 and 1 at t = 1; the back and elastic curves
// leave 0..1 in between (overshoot), the bounce curves stay inside it. The
// curves are Robert Penner's easing equations as usually published.
// Pure functions, any thread.
#pragma once

namespace engine {

enum class EaseType {
    Linear,
    RateIn,     // t^rate
    RateOut,    // t^(1/rate)
    RateInOut,  // t^rate on the way in, mirrored on the way out
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,  // pulls back below 0 first
    BackOut,  // overshoots above 1, then settles
    BackInOut,
    Bounce,  // the plain bounce wrapper: linear timing, the action runs unchanged
    BounceIn,
    BounceOut,
    BounceInOut,
    Elastic,  // the plain elastic wrapper: linear timing, like Bounce
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};

namespace easing {

// Default parameters: rate for the rate curves, period for the elastic ones.
constexpr float kDefaultRate = 2.0f;
constexpr float kDefaultPeriod = 0.3f;
// Overshoot of the back curves (about 10 % beyond the end).
constexpr float kBackOvershoot = 1.70158f;

float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

// The parameter a type uses when none is given (rate, period, or 0 when unused).
float defaultParameter(EaseType type);
// param: rate for the rate curves, period (seconds of normalised time) for the
// elastic curves; ignored by the others.
float apply(EaseType type, float t, float param);

}  // namespace easing
}  // namespace engine
