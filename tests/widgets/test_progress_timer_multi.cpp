// The multi-state progress timer: which picture shows at which percentage,
// and the ready-made bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "kit/KivProgressBar.h"
#include "kit/KivProgressTimerMulti.h"
#include "kit_fixture.h"

namespace {

// Fixture that drives one timer through percentages and reads back which state is current. The
// timer starts with no states; a test adds ranges with addState, moves the percentage, then checks
// the key and the width of the shown picture. A width of 0 means there is no sprite yet.
class ProgressTimerMultiTest : public kit_testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Sizes tell the pictures apart.
        pictures_.add("a.png", 10, 10);
        pictures_.add("b.png", 20, 20);
        pictures_.add("c.png", 30, 30);
        timer_ = KivProgressTimerMulti::create();
        scene()->addChild(timer_);
    }
    // The picture the timer shows, by its width.
    float shownWidth() const { return timer_->sprite() ? timer_->sprite()->contentSize().width : 0; }

    KivProgressTimerMulti* timer_ = nullptr;  // held by the scene
};

// Percentages set in turn and the picture (by width) and key after each.
struct Setting {
    float percent;
    float width;
    int key;
};

TEST_F(ProgressTimerMultiTest, PictureChangesOnlyWhenTheRangeIsLeft) {
    timer_->addState(0, 50, "a.png");
    timer_->addState(50, 100, "b.png");
    EXPECT_EQ(timer_->currentKey(), 0);
    EXPECT_FLOAT_EQ(shownWidth(), 10);
    // Both ranges include 50, so the answer there depends on where the timer came from: after 75
    // it stays on key 1, after 25 it stays on key 0. The order of the steps is therefore part of
    // the test.
    const Setting steps[] = {{75, 20, 1}, {50, 20, 1}, {25, 10, 0}, {50, 10, 0}, {100, 20, 1}, {0, 10, 0}};
    for (const Setting& s : steps) {
        timer_->setPercentage(s.percent);
        EXPECT_FLOAT_EQ(timer_->percentage(), s.percent);
        EXPECT_FLOAT_EQ(shownWidth(), s.width) << "at " << s.percent;
        EXPECT_EQ(timer_->currentKey(), s.key) << "at " << s.percent;
    }
    EXPECT_EQ(timer_->sprite(), timer_->state(0)->sprite()) << "a switch shows the state's own picture";
}

TEST_F(ProgressTimerMultiTest, OverlappingRangesTakeTheLastMatch) {
    timer_->addState(0, 10, "a.png");
    timer_->addState(20, 80, "b.png");
    timer_->addState(40, 60, "c.png");
    // 50 lies outside 0..10, so that state is left, and inside both 20..80 and 40..60. The range
    // added later wins, hence key 2.
    timer_->setPercentage(50);
    EXPECT_EQ(timer_->currentKey(), 2);
    EXPECT_FLOAT_EQ(timer_->currentFrom(), 40);
    EXPECT_FLOAT_EQ(timer_->currentTo(), 60);
    EXPECT_FLOAT_EQ(shownWidth(), 30);
    // 70 is past the end of 40..60, which leaves 20..80 as the one match.
    timer_->setPercentage(70);
    EXPECT_EQ(timer_->currentKey(), 1);
    EXPECT_FLOAT_EQ(shownWidth(), 20);
}

TEST_F(ProgressTimerMultiTest, PercentageOutsideEveryRangeKeepsThePicture) {
    timer_->addState(0, 30, "a.png");
    timer_->addState(60, 90, "b.png");
    timer_->setPercentage(70);
    // 45 falls in the gap between 30 and 60. The percentage is stored all the same, while key 1
    // and its picture stay.
    timer_->setPercentage(45);
    EXPECT_EQ(timer_->currentKey(), 1);
    EXPECT_FLOAT_EQ(shownWidth(), 20);
    EXPECT_FLOAT_EQ(timer_->percentage(), 45);
}

TEST_F(ProgressTimerMultiTest, StatesAreKeyedInOrderAndCarryTheirOpacity) {
    // -1 marks "no state yet" for both the key and the start of the range.
    EXPECT_EQ(timer_->currentKey(), -1);
    EXPECT_FLOAT_EQ(timer_->currentFrom(), -1);
    timer_->setPercentage(30);
    EXPECT_EQ(timer_->currentKey(), -1) << "no states, no picture";
    EXPECT_FLOAT_EQ(timer_->percentage(), 30);
    timer_->addState(0, 50, "a.png", 100);
    timer_->addState(50, 100, "b.png");
    ASSERT_EQ(timer_->stateCount(), 2u);
    EXPECT_EQ(timer_->state(0)->sprite()->opacity(), 100);
    EXPECT_EQ(timer_->state(1)->sprite()->opacity(), 255);
    EXPECT_FLOAT_EQ(timer_->state(1)->from(), 50);
    // Valid keys here are 0 and 1; an index past the end yields null.
    EXPECT_EQ(timer_->state(2), nullptr);
    EXPECT_NE(timer_->sprite(), timer_->state(0)->sprite()) << "the first picture is a second sprite of the file";
    EXPECT_FLOAT_EQ(shownWidth(), 10);
}

TEST_F(ProgressTimerMultiTest, ReadyMadeBarIsOwnedByTheCaller) {
    KivProgressTimerMulti* bar = KivProgressBar::addProgressBar("b.png", 0, 100, 30, {50, 60});
    step();  // the pool drains: the bar must survive it
    // The one reference left after the drain is the caller's, which is why the test must release
    // the bar itself.
    ASSERT_EQ(bar->referenceCount(), 1u);
    EXPECT_EQ(bar->position(), engine::Vec2(50, 60));
    EXPECT_EQ(bar->type(), engine::ProgressTimerType::Bar);
    EXPECT_FLOAT_EQ(bar->rotation(), 90);
    // With a rate of (1, 0) the reveal varies along x alone. Midpoint x = 1 anchors it at the far
    // end, so 30 % spans 1 - 0.3 = 0.7 to 1.
    EXPECT_EQ(bar->barChangeRate(), engine::Vec2(1, 0));
    EXPECT_EQ(bar->midpoint(), engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(bar->percentage(), 30);
    EXPECT_EQ(bar->stateCount(), 1u);
    EXPECT_FLOAT_EQ(bar->sprite()->contentSize().width, 20);
    // 30 % revealed from the far end along x, the whole height.
    const engine::Rect shown = bar->barRect();
    EXPECT_NEAR(shown.minX(), 0.7f, 1e-6);
    EXPECT_NEAR(shown.maxX(), 1.0f, 1e-6);
    EXPECT_NEAR(shown.minY(), 0.0f, 1e-6);
    EXPECT_NEAR(shown.maxY(), 1.0f, 1e-6);
    // The bar was not added to any scene, so this gives up the last reference; the pointer must
    // not be used afterwards.
    bar->release();
}

}  // namespace
