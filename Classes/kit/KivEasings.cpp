/*
 * Each method is a single call of engine::Ease::create, which wraps the given action and picks the
 * curve by its EaseType. Rate curves need a rate, elastic curves take an optional period, and back
 * and bounce curves take no number. Nothing is stored between calls.
 */
#include "kit/KivEasings.h"

// With t^rate and a rate of 2, half the time gives a quarter of the progress (0.5^2 = 0.25).
engine::Ease* KivEaseIn::applyEaseIn(engine::ActionInterval* action, float rate) {
    return engine::Ease::create(action, engine::EaseType::RateIn, rate);
}

// The inverse power, t^(1/rate): with a rate of 2, a quarter of the time already gives half the
// progress.
engine::Ease* KivEaseOut::applyEaseOut(engine::ActionInterval* action, float rate) {
    return engine::Ease::create(action, engine::EaseType::RateOut, rate);
}

engine::Ease* KivEaseInOut::applyEaseInOut(engine::ActionInterval* action, float rate) {
    return engine::Ease::create(action, engine::EaseType::RateInOut, rate);
}

engine::Ease* KivEaseBackIn::applyAction(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BackIn);
}

engine::Ease* KivEaseBackOut::applyAction(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BackOut);
}

engine::Ease* KivEaseBackInOut::applyAction(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BackInOut);
}

// A type of its own, not a shorthand for one of the three directed bounces below.
engine::Ease* KivEaseBounce::applyEaseBounce(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::Bounce);
}

engine::Ease* KivEaseBounceIn::applyEaseBounceIn(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BounceIn);
}

engine::Ease* KivEaseBounceOut::applyEaseBounceOut(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BounceOut);
}

engine::Ease* KivEaseBounceInOut::applyEaseBounceInOut(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BounceInOut);
}

engine::Ease* KivEaseElastic::applyEaseElastic(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::Elastic);
}

engine::Ease* KivEaseElastic::applyEaseElastic(engine::ActionInterval* action, float period) {
    return engine::Ease::create(action, engine::EaseType::Elastic, period);
}

engine::Ease* KivEaseElasticIn::applyEaseElasticIn(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::ElasticIn);
}

// A period of 0.5 on a two-second action makes one swing last one second.
engine::Ease* KivEaseElasticIn::applyEaseElasticIn(engine::ActionInterval* action, float period) {
    return engine::Ease::create(action, engine::EaseType::ElasticIn, period);
}

engine::Ease* KivEaseElasticOut::applyEaseElasticOut(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::ElasticOut);
}

engine::Ease* KivEaseElasticOut::applyEaseElasticOut(engine::ActionInterval* action, float period) {
    return engine::Ease::create(action, engine::EaseType::ElasticOut, period);
}

engine::Ease* KivEaseElasticInOut::applyEaseElasticInOut(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::ElasticInOut);
}

engine::Ease* KivEaseElasticInOut::applyEaseElasticInOut(engine::ActionInterval* action, float period) {
    // The third argument is a period for elastic types but a rate for the rate types, so changing
    // the type also changes what the number means.
    return engine::Ease::create(action, engine::EaseType::ElasticInOut, period);
}
