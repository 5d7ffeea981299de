// Fixture for the body-wash scene tests: the screen fixture (640 x 960 device
// frame over the 320 x 480 window, generated pictures, null audio, trace
// recorded) with the scene built for a chosen kid and obstacle. Helpers drive
// the scene through its opening with real queued touches in 1/60 s frames:
// the hammer's held blows, the mud reveal and the undressing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/handler_key.h"
#include "engine/random.h"
#include "kit/KivImage.h"
#include "scenes/bodywash/HelloWorld.h"
#include "screen_fixture.h"

namespace bodywash_test {

class BodyWashTest : public screen_test::ScreenTest {
protected:
    // The hammer button once it has slid in, and where the finger brings the
    // hammer's head onto the obstacle (the arrow's first place).
    static constexpr float kHammerX = 605, kHammerY = 333;

    // A seed whose first draw gives the obstacle kind (the build's first draw).
    static std::uint64_t seedFor(int kind) {
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random random(seed);
            if (static_cast<int>(random.next32() & 3) + 1 == kind) return seed;
        }
    }

    // Builds and runs the scene for the kid with that obstacle.
    HelloWorld* open(int kidNumber = 1, int kind = HelloWorld::Barrel) {
        all_character = kidNumber;
        engine::Random::shared().seed(seedFor(kind));
        start(HelloWorld::scene());
        wash_ = screen<HelloWorld>();
        return wash_;
    }

    template <class Handler>
    bool scheduled(Handler handler) const {
        return wash_->isScheduled(engine::HandlerKey::of(handler));
    }

    // The obstacle point on the reference canvas.
    engine::Vec2 onObstacle() const {
        return engine::Vec2(630, wash_->obstacle_kind == HelloWorld::IceMask ? 730.0f : 450.0f);
    }

    // Lets the slide-in end, then puts a finger on the hammer button.
    void grabHammer() {
        if (director().totalTime() < 1.7) run(1.7f - static_cast<float>(director().totalTime()));
        down(kHammerX, kHammerY);
        step();
    }
    // Moves every frame for the given time, at (x, y).
    static void holdAt(float x, float y, float seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < frames; ++i) {
            move(x, y);
            step();
        }
    }
    void holdOnObstacle(float seconds) { holdAt(onObstacle().x, onObstacle().y, seconds); }
    // The three held blows: the finger stays on the obstacle until it breaks.
    void breakObstacle() {
        grabHammer();
        for (int i = 0; i < 60 * 10 && wash_->hammer_done == 0; ++i) holdOnObstacle(1.0f / 60);
        up(onObstacle().x, onObstacle().y);
        step();
    }
    // From the break to the clothes coming off (button_enable at T + 4.5).
    void breakAndReveal() {
        breakObstacle();
        run(5.8f);
    }
    // Drags a garment from (x, y) to the basket and lifts the finger.
    static void dragTo(float x, float y, float toX, float toY) {
        down(x, y);
        step();
        for (int i = 1; i <= 20; ++i) {
            move(x + (toX - x) * i / 20, y + (toY - y) * i / 20);
            step();
        }
        up(toX, toY);
        step();
    }
    static void dragShirtToBasket() { dragTo(448, 500, 600, 150); }
    static void dragTrousersToBasket() { dragTo(448, 200, 600, 150); }

    // Window point as a reference-canvas point.
    static engine::Vec2 refOf(engine::Vec2 window) { return engine::Vec2(window.x / kSx, window.y / kSy); }

    HelloWorld* wash_ = nullptr;
};

}  // namespace bodywash_test
