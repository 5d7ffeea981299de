// Reference counts, the autorelease pool and the live-object counter.
#include <gtest/gtest.h>

#include "engine/ref.h"

namespace {

// Pins down when a counted object dies: at the drain that gives up its last reference, or later if
// something retained it. The destructor of this helper sets a bool owned by the test, so a death
// can be seen without touching the freed object; that bool must outlive the object.
struct Probe : engine::Ref {
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    bool* destroyed_;
};

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    const std::size_t baseline = engine::Ref::liveCount();
    bool aDead = false, bDead = false;
    auto* a = engine::makeAutoreleased<Probe>(&aDead);
    auto* b = engine::makeAutoreleased<Probe>(&bDead);
    // Two references now, the creator's and this one; the drain gives up one and leaves 1.
    b->retain();
    EXPECT_EQ(engine::Ref::liveCount(), baseline + 2);

    engine::AutoreleasePool::shared().drain();
    EXPECT_TRUE(aDead);
    EXPECT_FALSE(bDead);
    EXPECT_EQ(b->referenceCount(), 1u);
    (void)a;

    b->release();
    EXPECT_TRUE(bDead);
    EXPECT_EQ(engine::Ref::liveCount(), baseline);
}

TEST(Ref, ObjectsAutoreleasedDuringDrainWaitForTheNextDrain) {
    struct Chain : engine::Ref {
        explicit Chain(engine::Ref* next) : next_(next) {}
        ~Chain() override { next_->autorelease(); }
        engine::Ref* next_;
    };
    bool tailDead = false;
    auto* tail = new Probe(&tailDead);  // count 1, owned by the chain
    // The first drain destroys the chain, whose destructor puts tail back in the pool while that
    // drain is still running.
    engine::makeAutoreleased<Chain>(tail);

    engine::AutoreleasePool::shared().drain();
    EXPECT_FALSE(tailDead);
    EXPECT_EQ(engine::AutoreleasePool::shared().pendingCount(), 1u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_TRUE(tailDead);
}

}  // namespace
