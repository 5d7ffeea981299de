// The ready-made progress bar.
#include "kit/KivProgressBar.h"

KivProgressTimerMulti* KivProgressBar::addProgressBar(const std::string& imageFile, float from, float to, float percent,
                                                      engine::Vec2 position) {
    // Made with plain new, so the caller holds the first reference.
    auto* timer = new KivProgressTimerMulti();
    timer->setPosition(position);
    // Must come before the percentage is set: it makes from..to the current range. With 0..100 and
    // 40 percent, no search for another state is then needed.
    timer->addState(from, to, imageFile, 255);
    timer->setType(engine::ProgressTimerType::Bar);
    timer->setRotation(90);
    timer->setBarChangeRate(engine::Vec2(1, 0));
    timer->setMidpoint(engine::Vec2(1, 1));
    timer->setPercentage(percent);
    return timer;
}
