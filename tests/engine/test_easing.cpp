// Easing curves at their ends and at inner points worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/easing.h"

namespace {

using engine::EaseType;
namespace easing = engine::easing;

const std::vector<EaseType> kAllTypes = {
    EaseType::Linear,       EaseType::RateIn,           EaseType::RateOut,     EaseType::RateInOut,
    EaseType::ExponentialIn, EaseType::ExponentialOut,  EaseType::ExponentialInOut,
    EaseType::SineIn,       EaseType::SineOut,          EaseType::SineInOut,   EaseType::BackIn,
    EaseType::BackOut,      EaseType::BackInOut,        EaseType::Bounce,      EaseType::BounceIn,
    EaseType::BounceOut,    EaseType::BounceInOut,      EaseType::Elastic,     EaseType::ElasticIn,
    EaseType::ElasticOut,   EaseType::ElasticInOut,
};

// An eased action must start and end exactly where the plain one does, so the
// ends are compared for equality, not nearness.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (EaseType type : kAllTypes) {
        const float param = easing::defaultParameter(type);
        EXPECT_EQ(easing::apply(type, 0.0f, param), 0.0f) << static_cast<int>(type);
        EXPECT_EQ(easing::apply(type, 1.0f, param), 1.0f) << static_cast<int>(type);
    }
}

struct Point {
    EaseType type;
    float param;
    float t;
    float expected;
};

// Expected values worked out from the equations by hand, e.g. back in at 0.5:
// 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975; elastic out at 0.5 with
// period 0.3: 2^-5 * sin(2 pi * 0.425 / 0.3) + 1 = 2^-5 * sin(150 deg) + 1.
const Point kPoints[] = {
    {EaseType::Linear, 0, 0.3f, 0.3f},
    {EaseType::RateIn, 2, 0.5f, 0.25f},
    {EaseType::RateIn, 3, 0.5f, 0.125f},
    {EaseType::RateOut, 2, 0.25f, 0.5f},
    {EaseType::RateInOut, 2, 0.25f, 0.125f},
    {EaseType::RateInOut, 2, 0.5f, 0.5f},
    {EaseType::RateInOut, 2, 0.75f, 0.875f},
    {EaseType::ExponentialIn, 0, 0.5f, 0.03125f},
    {EaseType::ExponentialOut, 0, 0.5f, 0.96875f},
    {EaseType::ExponentialInOut, 0, 0.25f, 0.015625f},
    {EaseType::ExponentialInOut, 0, 0.75f, 0.984375f},
    {EaseType::SineIn, 0, 0.5f, 0.29289322f},
    {EaseType::SineOut, 0, 0.5f, 0.70710678f},
    {EaseType::SineInOut, 0, 0.25f, 0.14644661f},
    {EaseType::SineInOut, 0, 0.5f, 0.5f},
    {EaseType::BackIn, 0, 0.5f, -0.0876975f},
    {EaseType::BackOut, 0, 0.5f, 1.0876975f},
    {EaseType::BackInOut, 0, 0.25f, -0.09968184f},
    {EaseType::BackInOut, 0, 0.75f, 1.09968184f},
    {EaseType::Bounce, 0, 0.3f, 0.3f},  // the plain wrapper keeps linear timing
    {EaseType::BounceOut, 0, 0.2f, 0.3025f},
    {EaseType::BounceOut, 0, 0.5f, 0.765625f},
    {EaseType::BounceOut, 0, 0.8f, 0.94f},
    {EaseType::BounceOut, 0, 0.95f, 0.98453125f},
    {EaseType::BounceIn, 0, 0.5f, 0.234375f},
    {EaseType::BounceInOut, 0, 0.25f, 0.1171875f},
    {EaseType::BounceInOut, 0, 0.75f, 0.8828125f},
    {EaseType::Elastic, 0.3f, 0.3f, 0.3f},  // plain wrapper, linear
    {EaseType::ElasticOut, 0.3f, 0.5f, 1.015625f},
    {EaseType::ElasticOut, 0.3f, 0.1f, 1.25f},
    {EaseType::ElasticOut, 1.0f, 0.5f, 1.03125f},
    {EaseType::ElasticIn, 0.3f, 0.5f, -0.015625f},
    {EaseType::ElasticInOut, 0.3f, 0.25f, -0.0078125f},
    {EaseType::ElasticInOut, 0.3f, 0.75f, 1.0078125f},
};

TEST(Easing, InnerPointsMatchHandComputedValues) {
    for (const Point& p : kPoints) {
        EXPECT_NEAR(easing::apply(p.type, p.t, p.param), p.expected, 2e-6)
            << "type " << static_cast<int>(p.type) << " t " << p.t;
    }
}

// The "out" curve is the "in" curve turned half a turn: out(t) = 1 - in(1 - t).
TEST(Easing, OutCurvesMirrorInCurves) {
    struct Pair {
        EaseType in, out;
    };
    const Pair pairs[] = {{EaseType::SineIn, EaseType::SineOut},
                          {EaseType::ExponentialIn, EaseType::ExponentialOut},
                          {EaseType::BackIn, EaseType::BackOut},
                          {EaseType::BounceIn, EaseType::BounceOut},
                          {EaseType::ElasticIn, EaseType::ElasticOut}};
    for (const Pair& p : pairs) {
        for (float t : {0.1f, 0.33f, 0.5f, 0.77f, 0.9f}) {
            const float param = easing::defaultParameter(p.in);
            EXPECT_NEAR(easing::apply(p.out, t, param), 1.0f - easing::apply(p.in, 1.0f - t, param), 1e-5)
                << static_cast<int>(p.in) << " t " << t;
        }
    }
}

TEST(Easing, BounceStaysInsideTheRangeAndBackLeavesIt) {
    float lowestBack = 0, highestBackOut = 1;
    for (int k = 0; k <= 1000; ++k) {
        const float t = static_cast<float>(k) / 1000.0f;
        for (EaseType type : {EaseType::BounceIn, EaseType::BounceOut, EaseType::BounceInOut}) {
            const float v = easing::apply(type, t, 0);
            EXPECT_GE(v, -1e-6f) << t;
            EXPECT_LE(v, 1.0f + 1e-6f) << t;
        }
        lowestBack = std::min(lowestBack, easing::backIn(t));
        highestBackOut = std::max(highestBackOut, easing::backOut(t));
    }
    // The overshoot constant gives the familiar 10 % dip and overshoot.
    EXPECT_NEAR(lowestBack, -0.1f, 0.001f);
    EXPECT_NEAR(highestBackOut, 1.1f, 0.001f);
}

TEST(Easing, DefaultParametersAreRateTwoAndPeriodPointThree) {
    EXPECT_EQ(easing::defaultParameter(EaseType::RateInOut), 2.0f);
    EXPECT_EQ(easing::defaultParameter(EaseType::ElasticOut), 0.3f);
    EXPECT_EQ(easing::defaultParameter(EaseType::Elastic), 0.3f);
    EXPECT_EQ(easing::defaultParameter(EaseType::BackOut), 0.0f);
}

TEST(Easing, ElasticPeriodChangesTheCurve) {
    // A longer period swings more slowly: at t = 0.5 the two differ clearly.
    EXPECT_GT(std::fabs(easing::elasticOut(0.5f, 1.0f) - easing::elasticOut(0.5f, 0.3f)), 0.01f);
}

}  // namespace
