// Fixture for the body-wash scene tests: the screen fixture (640 x 960 device
// frame over the 320 x 480 window, generated pictures, null audio, trace
// recorded) with the scene built for a chosen kid and seed. Helpers drive the
// scene through the opening: the hammer's three held blows and the mud reveal.
#pragma once

#include <cstdint>

#include "engine/random.h"
#include "scenes/HelloWorld.h"
#include "screen_fixture.h"

namespace bodywash_test {

class BodyWashTest : public screen_test::ScreenTest {
protected:
    // Builds the scene for the kid, drawing from the seeded source, and runs it.
    HelloWorld* open(int kidNumber = 1, std::uint64_t seed = engine::Random::kDefaultSeed) {
        all_character = kidNumber;
        engine::Random::shared().seed(seed);
        start(HelloWorld::scene());
        wash_ = screen<HelloWorld>();
        return wash_;
    }

    // A seed that gives the obstacle kind (the first random draw of the build).
    static std::uint64_t seedFor(int kind) {
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random random(seed);
            if (static_cast<int>(random.next32() & 3) + 1 == kind) return seed;
        }
    }

    // Window point of a node's position, as a reference-canvas point.
    static engine::Vec2 refOf(engine::Vec2 window) { return engine::Vec2(window.x / kSx, window.y / kSy); }

    HelloWorld* wash_ = nullptr;
};

}  // namespace bodywash_test
