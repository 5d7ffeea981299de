/*
 * Builds one engine Sequence for the chosen effect and runs it on the node. The public overloads
 * differ only in node type and in which timings they fill with 0, and they hand over to run, which
 * does the work. There, slides are read from a table indexed by the effect's value, while Pulse,
 * Shake and Jelly collect their steps in a vector. Distances and scales come from the window size
 * at the time of the call, and nothing is kept between calls.
 */
#include "kit/KivActionEffects.h"

#include <vector>

#include "engine/delay.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/image_menu_item.h"
#include "engine/menu.h"
#include "engine/move.h"
#include "engine/scale.h"
#include "engine/sequence.h"
#include "engine/sprite.h"

namespace {

// The shake path: targets relative to the start, in reference-canvas units
// (x in W / 768, y in H / 1024), 0.03 s each; the last one is the start.
struct ShakeStep {
    float x, y;
};
// With the window 320 points wide, x = -5 becomes -5 * 320 / 768, about -2.08 points.
constexpr ShakeStep kShakePath[] = {{3, 3},  {0, -4}, {-5, 0}, {3, 1}, {3, 3},  {0, -5}, {-5, 0}, {3, 3},
                                    {0, -4}, {-5, 0}, {3, 3},  {3, 3}, {0, -4}, {-5, 0}, {3, 3},  {0, 0}};
constexpr float kShakeStepSeconds = 0.03f;
constexpr float kPulseShrink = 0.8f;
constexpr float kJellyStretch = 1.2f;

// One row of the slide table. For a node at (100, 200) in a 320 x 480 window, EntryFromRight
// starts at (420, 200) and ends at (100, 200); ExitToTop starts in place and ends at (100, 680).
struct Slide {
    float startX, startY;  // where the node is put first, in window sizes from its position
    float endX, endY;      // where it moves to, in window sizes from its position
    engine::EaseType ease;
};

// Effects 0..7 in order.
constexpr Slide kSlides[] = {
    {0, 1, 0, 0, engine::EaseType::BackOut},    // EntryFromTop
    {0, -1, 0, 0, engine::EaseType::BackOut},   // EntryFromBottom
    {-1, 0, 0, 0, engine::EaseType::BackOut},   // EntryFromLeft
    {1, 0, 0, 0, engine::EaseType::BounceOut},  // EntryFromRight
    {0, 0, 0, 1, engine::EaseType::BackIn},     // ExitToTop
    {0, 0, 0, -1, engine::EaseType::BackIn},    // ExitToBottom
    {0, 0, -1, 0, engine::EaseType::BackIn},    // ExitToLeft
    {0, 0, 1, 0, engine::EaseType::BackIn},     // ExitToRight
};

}  // namespace

float KivActionEffects::referenceScale() {
    const engine::Size win = engine::Director::shared().winSize();
    return (win.width / 768.0f + win.height / 1024.0f) / 2.0f;
}

void KivActionEffects::run(engine::Node* node, float duration, float delay, ActionEffects effect) {
    if (!node) return;
    const int value = static_cast<int>(effect);
    // The enum can hold any int, so this check also keeps the kSlides index below within the
    // table.
    if (value < EntryFromTop || value > Jelly) return;

    const engine::Size win = engine::Director::shared().winSize();
    // Read before anything moves the node: slide ends and shake targets are measured from here. If
    // the node is in mid-move, its position at that moment counts as home.
    const engine::Vec2 at = node->position();
    const float s = referenceScale();

    // Relies on the slides being values 0 to 7, in the same order as the rows of kSlides.
    if (value <= ExitToRight) {
        const Slide& slide = kSlides[value];
        // Exits have a zero start offset, so this leaves them where they are.
        node->setPosition(at.x + slide.startX * win.width, at.y + slide.startY * win.height);
        engine::Vec2 to(at.x + slide.endX * win.width, at.y + slide.endY * win.height);
        node->runAction(
            engine::Sequence::create(engine::Delay::create(delay),
                                     engine::Ease::create(engine::Move::createTo(duration, to), slide.ease)));
        return;
    }

    std::vector<engine::FiniteTimeAction*> steps;
    switch (effect) {
        case Pulse:
            steps = {engine::Delay::create(delay), engine::Scale::createTo(duration, kPulseShrink * s),
                     engine::Scale::createTo(duration, s)};
            break;
        case Shake: {
            // A move still running would set the position too and fight with the shake. The other
            // effects leave running actions alone.
            node->stopAllActions();
            const float u = win.width / 768.0f, v = win.height / 1024.0f;
            steps.push_back(engine::Delay::create(delay));
            for (const ShakeStep& step : kShakePath) {
                // Targets are absolute, measured from the start and not from the previous step, so
                // the offsets do not add up and the final {0, 0} lands on the starting point.
                steps.push_back(engine::Move::createTo(kShakeStepSeconds,
                                                       engine::Vec2(at.x + step.x * u, at.y + step.y * v)));
            }
            break;
        }
        case Jelly: {
            // In a 320 x 480 window this is 1.2 * 0.4427083 = 0.53125.
            const float wide = kJellyStretch * s;
            steps = {engine::Scale::createTo(duration, wide, s), engine::Scale::createTo(duration, s, wide),
                     engine::Scale::createTo(duration, wide, s), engine::Scale::createTo(duration, s, wide),
                     engine::Scale::createTo(duration, s)};
            break;
        }
        default:
            return;
    }
    node->runAction(engine::Sequence::create(steps));
}

// The overloads pass their node as a Node pointer, a conversion that needs the full class
// definitions included above.
void KivActionEffects::KivEntryAction(engine::Sprite* sprite, float duration, float delay,
                                      ActionEffects effect) {
    run(sprite, duration, delay, effect);
}
void KivActionEffects::KivEntryAction(engine::Sprite* sprite, float duration, ActionEffects effect) {
    run(sprite, duration, 0, effect);
}
// Shake still takes its 0.48 seconds here, because its step time does not come from duration.
void KivActionEffects::KivEntryAction(engine::Sprite* sprite, ActionEffects effect) {
    run(sprite, 0, 0, effect);
}

void KivActionEffects::KivEntryAction(engine::ImageMenuItem* item, float duration, float delay,
                                      ActionEffects effect) {
    run(item, duration, delay, effect);
}
void KivActionEffects::KivEntryAction(engine::ImageMenuItem* item, float duration, ActionEffects effect) {
    run(item, duration, 0, effect);
}
void KivActionEffects::KivEntryAction(engine::ImageMenuItem* item, ActionEffects effect) {
    run(item, 0, 0, effect);
}

void KivActionEffects::KivEntryAction(engine::Menu* menu, float duration, float delay, ActionEffects effect) {
    run(menu, duration, delay, effect);
}
void KivActionEffects::KivEntryAction(engine::Menu* menu, float duration, ActionEffects effect) {
    run(menu, duration, 0, effect);
}
void KivActionEffects::KivEntryAction(engine::Menu* menu, ActionEffects effect) { run(menu, 0, 0, effect); }
