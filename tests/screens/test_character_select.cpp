// The character select: the turntable's turns, its lock and the one turn per
// touch, the four arrangements, which taps choose a kid and what is stored.
#include <array>
#include <string>

#include "kit/KivImage.h"
#include "kit/KivParticle.h"
#include "scenes/bodywash/HelloWorld.h"
#include "screen_fixture.h"
#include "screens/MainView.h"
#include "screens/SelectView.h"

namespace {

using screen_test::near;
using screen_test::ScreenTest;
using Place = SelectView::Place;

// Places, not kid numbers: the kid standing at a place changes with each turn, so checks over this
// list ask kidAt() first.
constexpr std::array<Place, 4> kPlaces = {SelectView::Front, SelectView::LeftSide, SelectView::Back,
                                          SelectView::RightSide};

// A point on the front kid (and the one behind it) and on no side kid.
constexpr float kFrontX = 405, kFrontY = 300;

// Shows a fresh character select before each test. Touches go in through the queue, one frame is
// stepped so that they arrive, and the results are read from the layer's own accessors, so a test
// covers the whole way from finger to turntable.
class CharacterSelect : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The first scene has to be run, not replaced; tests that need another fresh turntable
        // then use replaceScene().
        start(SelectView::scene());
        select_ = screen<SelectView>();
        ASSERT_NE(select_, nullptr);
    }

    // A drag that begins on the front kid: one point sideways (which turns),
    // then on to 40 reference units away, then up there. +1 left, -1 right.
    void dragFromFront(int direction) {
        // Each event gets a frame of its own, so the layer sees the moves one after another. The
        // lift is 40 units from the start, about 16.7 window points, too far across to count as a
        // tap on the front kid. The five frames here are shorter than a turn, so the turntable is
        // still moving on return.
        down(kFrontX, kFrontY);
        step();
        move(kFrontX - direction * 2.4f, kFrontY);  // one window point
        step();
        move(kFrontX - direction * 20.0f, kFrontY);
        step();
        move(kFrontX - direction * 40.0f, kFrontY);
        step();
        up(kFrontX - direction * 40.0f, kFrontY);
        step();
    }
    void turnAndSettle(int direction) {
        // The drag comes back in mid-turn; 0.35 s more outlasts the 0.3 s move, so the lock is
        // open again and the next call can turn.
        dragFromFront(direction);
        run(0.35f);
    }

    // Every kid stands where and as large as its place says.
    void expectSettled() {
        // Goes from place to kid and from there to the sprite, so it holds for any arrangement.
        // Call it only once a turn has ended, since the lock must be 0 and the positions may be
        // off by no more than 0.01 window points.
        for (Place place : kPlaces) {
            SCOPED_TRACE(place);
            KivImage* kid = select_->kidSprite(select_->kidAt(place));
            EXPECT_TRUE(near(kid->position(), select_->placePosition(place)));
            EXPECT_FLOAT_EQ(kid->scaleX(), select_->placeScale(place));
        }
        // Only the front kid has one fixed order. The others stand at 0 after a launch but are
        // given 9, 8 and 7 by a turn.
        EXPECT_EQ(select_->kidSprite(select_->kidAt(SelectView::Front))->zOrder(), SelectView::kFrontZ);
        EXPECT_EQ(select_->turnLock(), 0);
    }

    // Not owned: the running scene holds the layer. Fetch it again with screen() after each
    // replaceScene(), or it still points at the old turntable.
    SelectView* select_ = nullptr;
};

TEST_F(CharacterSelect, StartsWithKidOneInFront) {
    struct Start {
        int number;
        Place place;
        float x, y, scaleOfS;
        // The scale column is a factor of kS, not a final scale: the back kid's 0.5 gives about
        // 0.2214. Kids 1 and 2 share one position, so size and z-order alone tell front from back.
        int z;
    } starts[] = {{1, SelectView::Front, 405, 370, 1.0f, 10},
                  {2, SelectView::Back, 405, 370, 0.5f, 0},
                  {3, SelectView::RightSide, 600, 360, 0.7f, 0},
                  {4, SelectView::LeftSide, 190, 360, 0.7f, 0}};
    for (const Start& s : starts) {
        SCOPED_TRACE(s.number);
        KivImage* kid = select_->kidSprite(s.number);
        EXPECT_EQ(select_->kidAt(s.place), s.number);
        EXPECT_EQ(pictureOf(kid), "choose_char" + std::to_string(s.number) + ".png");
        EXPECT_TRUE(near(kid->position(), ref(s.x, s.y)));
        EXPECT_FLOAT_EQ(kid->scaleX(), s.scaleOfS * kS);
        EXPECT_FLOAT_EQ(kid->scaleY(), s.scaleOfS * kS);
        EXPECT_EQ(kid->zOrder(), s.z);
    }
    EXPECT_TRUE(select_->heading()->isVisible());
    EXPECT_TRUE(near(select_->heading()->position(), ref(384, 768)));
    EXPECT_TRUE(near(select_->backButton()->position(), ref(60, 865)));
    EXPECT_FLOAT_EQ(select_->backButton()->scaleX(), kS);
    // Both counters start at 1, not 0, and run from 1 to 4.
    EXPECT_EQ(select_->leftTurns(), 1);
    EXPECT_EQ(select_->rightTurns(), 1);
}

TEST_F(CharacterSelect, ADragThatBeganOnAKidTurnsOnePlace) {
    struct Case {
        const char* name;
        int direction;
        int front, left, back, right;  // kid numbers after the turn
        int leftTurns, rightTurns;
        // The last four columns name kids by their way through the turn. To the left, kid 3 comes
        // from the right side to the front, 1 goes from the front to the left side, 4 from the
        // left side to the back and 2 from the back to the right side. To the right, the same ring
        // runs backwards.
        int leavingFront, arrivingBack, leavingBack, arrivingFront;
    } cases[] = {
        {"left", +1, 3, 1, 4, 2, 2, 4, 1, 4, 2, 3},
        {"right", -1, 4, 2, 3, 1, 4, 2, 1, 3, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the starting arrangement. The new scene shows at the next frame, so the
        // step must come before select_ is fetched.
        director().replaceScene(SelectView::scene());
        step();
        select_ = screen<SelectView>();

        down(kFrontX, kFrontY);
        step();
        EXPECT_TRUE(select_->grabbed());
        // 2.4 reference units times 320 / 768 is one window point, which is already enough to
        // turn.
        move(kFrontX - c.direction * 2.4f, kFrontY);
        step();
        // Z-orders and scales change at once; the moves take 0.3 s.
        EXPECT_EQ(select_->turnLock(), SelectView::kTurning);
        // The arriving front kid has to be drawn over the three others from the first frame, while
        // the pictures still cross each other; the kid leaving the front comes next, at 9.
        EXPECT_EQ(select_->kidSprite(c.leavingFront)->zOrder(), 9);
        EXPECT_EQ(select_->kidSprite(c.arrivingBack)->zOrder(), 8);
        EXPECT_EQ(select_->kidSprite(c.leavingBack)->zOrder(), 7);
        EXPECT_EQ(select_->kidSprite(c.arrivingFront)->zOrder(), 10);
        EXPECT_FLOAT_EQ(select_->kidSprite(c.arrivingFront)->scaleX(), kS);
        EXPECT_FLOAT_EQ(select_->kidSprite(c.arrivingBack)->scaleX(), 0.5f * kS);
        // The arrangement has changed but the picture is still under way, which shows that the
        // position is animated while scale and z-order are not.
        EXPECT_FALSE(
            near(select_->kidSprite(c.arrivingFront)->position(), select_->placePosition(SelectView::Front)));
        up(kFrontX - c.direction * 40.0f, kFrontY);
        step();

        // The frame of the lift and these 18 frames make 19 after the turn began, one more than
        // 0.3 s needs.
        run(0.3f);
        EXPECT_EQ(select_->kidAt(SelectView::Front), c.front);
        EXPECT_EQ(select_->kidAt(SelectView::LeftSide), c.left);
        EXPECT_EQ(select_->kidAt(SelectView::Back), c.back);
        EXPECT_EQ(select_->kidAt(SelectView::RightSide), c.right);
        EXPECT_EQ(select_->leftTurns(), c.leftTurns);
        EXPECT_EQ(select_->rightTurns(), c.rightTurns);
        expectSettled();
    }
}

TEST_F(CharacterSelect, TheRestOfTheSameDragDoesNothingMore) {
    down(kFrontX, kFrontY);
    step();
    move(kFrontX - 2.4f, kFrontY);
    step();
    // With the lock open, only the touch's own memory of its turn can hold back the moves that
    // follow.
    run(0.5f);  // the turn is over and the lock open
    ASSERT_EQ(select_->turnLock(), 0);
    // Goes on for up to 300 units, or 125 window points, in 30 moves. A turn for each point or for
    // each move would show in the counter.
    for (int i = 1; i <= 30; ++i) {
        move(kFrontX - 2.4f - 10.0f * i, kFrontY);
        step();
    }
    EXPECT_EQ(select_->leftTurns(), 2);
    EXPECT_TRUE(select_->turned());
    // Lifting the finger clears both flags, so the next touch begins with a turn to spend.
    up(kFrontX - 300.0f, kFrontY);
    step();
    EXPECT_FALSE(select_->grabbed());
    EXPECT_FALSE(select_->turned());
    EXPECT_EQ(select_->leftTurns(), 2);
}

TEST_F(CharacterSelect, ADragStartedDuringATurnIsIgnoredForTheWholeTouch) {
    dragFromFront(+1);  // the turn runs for 0.3 s from the first move
    ASSERT_EQ(select_->turnLock(), SelectView::kTurning);

    // This second touch makes its first move while the lock is still closed.
    down(kFrontX, kFrontY);
    step();
    move(kFrontX - 2.4f, kFrontY);
    step();
    // The 2 comes from the first drag; the second one has added nothing.
    EXPECT_EQ(select_->leftTurns(), 2);
    run(0.5f);
    ASSERT_EQ(select_->turnLock(), 0);
    // The lock is open now and the finger goes 27.6 units further, yet nothing turns: a move
    // refused by the lock spends the touch's turn.
    move(kFrontX - 30.0f, kFrontY);
    step();
    EXPECT_EQ(select_->leftTurns(), 2);
    up(kFrontX - 30.0f, kFrontY);
    step();

    // The next touch turns again.
    turnAndSettle(+1);
    EXPECT_EQ(select_->leftTurns(), 3);
}

TEST_F(CharacterSelect, ADragThatDidNotBeginOnAKidTurnsNothing) {
    down(740, 120);  // floor right of every kid
    step();
    EXPECT_FALSE(select_->grabbed());
    move(700, 120);
    step();
    // The finger ends 240 units, or 100 window points, to the left, far beyond the one point that
    // turns after a grab. What counts is where the touch began, not how far it went.
    up(500, 120);
    step();
    run(0.4f);
    EXPECT_EQ(select_->leftTurns(), 1);
    EXPECT_EQ(select_->rightTurns(), 1);
    EXPECT_EQ(select_->kidAt(SelectView::Front), 1);
}

TEST_F(CharacterSelect, ACancelledTouchLeavesNoGrabBehind) {
    struct Case {
        const char* name;
        bool movedFirst;     // the cancelled touch had already turned the turntable
        float nextX, nextY;  // where the next drag begins
        // Each number exposes one leftover. A grab that survived would let the floor drags turn,
        // giving 2 and 3 in the first two cases. A turned flag that survived would block the last
        // drag and leave 2 there.
        int leftTurnsAfter;  // after the next drag, one point to the left
    } cases[] = {
        {"grabbed, then a drag on the floor", false, 740, 120, 1},
        {"turned, then a drag on the floor", true, 740, 120, 2},
        {"turned, then a drag on the front kid", true, kFrontX, kFrontY, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().replaceScene(SelectView::scene());
        step();
        select_ = screen<SelectView>();
        down(kFrontX, kFrontY);
        step();
        if (c.movedFirst) {
            move(kFrontX - 2.4f, kFrontY);
            step();
            // Lets the first turn finish, so that the outcome of the next drag depends on the
            // flags and not on the lock.
            run(0.35f);
        }
        // A cancelled touch gets no end event, so the cancel itself must clear what an end would
        // have cleared.
        director().queueTouchesCancel({kFinger}, inView(kFrontX, kFrontY));
        step();
        EXPECT_FALSE(select_->grabbed());
        EXPECT_FALSE(select_->turned());

        down(c.nextX, c.nextY);
        step();
        move(c.nextX - 2.4f, c.nextY);
        step();
        up(c.nextX - 2.4f, c.nextY);
        step();
        run(0.35f);
        EXPECT_EQ(select_->leftTurns(), c.leftTurnsAfter);
    }
}

TEST_F(CharacterSelect, FourTurnsTheSameWayBringEveryKidHome) {
    for (int direction : {+1, -1}) {
        SCOPED_TRACE(direction);
        director().replaceScene(SelectView::scene());
        step();
        select_ = screen<SelectView>();
        // Read from the fresh scene before any turn, so the comparison also catches a position
        // that drifts a little with each turn.
        std::array<engine::Vec2, 4> home;
        for (int n = 1; n <= 4; ++n) home[n - 1] = select_->kidSprite(n)->position();

        for (int i = 0; i < 4; ++i) turnAndSettle(direction);
        // The counters wrap from 4 to 1 and do not reach 5.
        EXPECT_EQ(select_->leftTurns(), 1);
        EXPECT_EQ(select_->rightTurns(), 1);
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(near(select_->kidSprite(n)->position(), home[n - 1]));
        }
        EXPECT_EQ(select_->kidAt(SelectView::Front), 1);
        EXPECT_FLOAT_EQ(select_->kidSprite(1)->scaleX(), kS);
        EXPECT_FLOAT_EQ(select_->kidSprite(2)->scaleX(), 0.5f * kS);
        expectSettled();
    }
}

TEST_F(CharacterSelect, TheTwoCountersNameTheSameArrangement) {
    // Left turns counted up from 1; the right-turn count is its mirror.
    const char* turns = "LLRLRRRLLLL";
    // Kept apart from the layer's counters, as a model to check them against. The sequence takes
    // it through 1, 2, 1, 2, 1, 0, 3, 0, 1, 2, 3, so it wraps once downwards and once upwards.
    int arrangement = 0;  // left turns since the start, modulo 4
    for (const char* t = turns; *t; ++t) {
        SCOPED_TRACE(t - turns);
        turnAndSettle(*t == 'L' ? +1 : -1);
        // A right turn adds 3, which is one step back modulo 4 without going negative: from 0 it
        // gives 3.
        arrangement = (arrangement + (*t == 'L' ? 1 : 3)) % 4;
        EXPECT_EQ(select_->leftTurns(), arrangement + 1);
        // One left turn equals three right turns: arrangement 1 gives left count 2 and right count
        // 4. The inner modulo keeps arrangement 0 at 1 instead of 5.
        EXPECT_EQ(select_->rightTurns(), (4 - arrangement) % 4 + 1);
        EXPECT_EQ(SelectView::matchingCount(select_->leftTurns()), select_->rightTurns());
        expectSettled();
    }
}

TEST_F(CharacterSelect, WhichTapsChooseTheFrontKid) {
    struct Case {
        const char* name;
        float downX, downY, upX, upY;
        // The limits are in window points while the table is in reference units: 11 units across
        // are 4.58 points and still a tap, 12 are 5 points and no longer one. Height has its own
        // limit, reference y 400, although the front kid's picture reaches higher.
        int chosen;  // 0: none
    } cases[] = {
        {"on the front kid", kFrontX, kFrontY, kFrontX, kFrontY, 1},
        {"just below reference y 400", kFrontX, 399, kFrontX, 399, 1},
        {"just above reference y 400", kFrontX, 401, kFrontX, 401, 0},
        {"high on the front kid", kFrontX, 600, kFrontX, 600, 0},
        {"ends 4.6 points across", kFrontX, kFrontY, kFrontX + 11, kFrontY, 1},
        {"ends 5 points across", kFrontX, kFrontY, kFrontX + 12, kFrontY, 0},
        {"on the left kid", 150, kFrontY, 150, kFrontY, 0},
        {"on the right kid", 680, kFrontY, 680, kFrontY, 0},
        {"below every kid", 405, 60, 405, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().replaceScene(SelectView::scene());
        step();
        select_ = screen<SelectView>();
        // The choice is a global that outlives the scene, so the last case's kid has to be wiped.
        // The calls are cleared after the scene was built because its initialiser calls the host
        // too.
        all_character = 0;
        calls_.clear();
        trace_.clear();

        down(c.downX, c.downY);
        step();
        up(c.upX, c.upY);  // no move: no turn
        step();
        EXPECT_EQ(all_character, c.chosen);
        run(0.2f);
        // navigate_effect hides the more-games button, then builds the body wash (which does too).
        const std::vector<std::string> expected =
            c.chosen ? std::vector<std::string>{"hideMore", "hideMore", "mainScreenFalse"}
                     : std::vector<std::string>{};
        EXPECT_EQ(hostMethods(), expected);
        run(0.5f);
        // Checked from both sides: a tap that chooses nothing must also leave the select screen
        // running.
        EXPECT_EQ(screen<HelloWorld>() != nullptr, c.chosen != 0);
        EXPECT_EQ(screen<SelectView>() != nullptr, c.chosen == 0);
    }
}

TEST_F(CharacterSelect, ChoosingStoresTheNumberOfTheKidInFront) {
    struct Case {
        const char* turns;
        // Different ways to one arrangement must store the same kid: LL and RR both bring kid 2 to
        // the front, and LLL gives kid 4 just as a single R does.
        int number;
    } cases[] = {{"", 1}, {"L", 3}, {"LL", 2}, {"R", 4}, {"RR", 2}, {"LLL", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        director().replaceScene(SelectView::scene());
        step();
        select_ = screen<SelectView>();
        for (const char* t = c.turns; *t; ++t) turnAndSettle(*t == 'L' ? +1 : -1);
        all_character = 0;
        // The sparkle is made by the choice itself; turning leaves it null.
        EXPECT_EQ(select_->selectionParticles(), nullptr);
        tap(kFrontX, kFrontY);
        EXPECT_EQ(all_character, c.number);
        // A sparkle over the front place, above every kid.
        KivParticle* sparkle = select_->selectionParticles();
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->file(), "dressup_particle2.plist");
        EXPECT_TRUE(sparkle->isLoaded());
        EXPECT_EQ(sparkle->parent(), select_);
        EXPECT_EQ(sparkle->zOrder(), 15);
        EXPECT_TRUE(near(sparkle->position(), ref(410, 321)));
        // Unlike the kids, which use the uniform kS, the sparkle is stretched by the separate
        // width and height ratios.
        EXPECT_FLOAT_EQ(sparkle->scaleX(), kSx);
        EXPECT_FLOAT_EQ(sparkle->scaleY(), kSy);
        // The chosen kid pulses and ends at the uniform scale.
        EXPECT_GT(select_->kidSprite(c.number)->numberOfRunningActions(), 0u);
        run(0.75f);
        HelloWorld* wash = screen<HelloWorld>();
        ASSERT_NE(wash, nullptr);
        // The number has to reach the next screen too, not just the global: the body wash picks it
        // up when it is built.
        EXPECT_EQ(wash->kid, c.number);
    }
}

TEST_F(CharacterSelect, TheNewFrontKidCanBeChosenInTheMiddleOfATurn) {
    down(kFrontX, kFrontY);
    step();
    move(kFrontX - 2.4f, kFrontY);
    step();
    move(kFrontX - 40.0f, kFrontY);
    step();
    up(kFrontX - 40.0f, kFrontY);
    step();
    ASSERT_EQ(select_->turnLock(), SelectView::kTurning);
    // Kid 3 is still on its way from the right; it already counts as in front.
    KivImage* three = select_->kidSprite(3);
    const engine::Vec2 at = three->position();
    EXPECT_GT(at.x, ref(500, 0).x);
    // position() is in window points but down() takes reference units, so x is divided by kSx to
    // get back.
    down(at.x / kSx, kFrontY);
    step();
    up(at.x / kSx, kFrontY);
    step();
    EXPECT_EQ(all_character, 3);
}

TEST_F(CharacterSelect, TheBackButtonFadesToTheMainMenuInOneSecond) {
    trace_.clear();
    tap(60, 865);
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    run(0.5f);
    // While the fade runs, the running scene is not yet the main menu's, so screen() finds no
    // MainView, although its scene has already been traced once.
    EXPECT_EQ(screen<MainView>(), nullptr);  // still fading
    EXPECT_EQ(countTraced("scene MainView"), 1u);
    // About 1.1 s have passed since the touch by now, just over the length of the fade.
    run(0.6f);
    EXPECT_NE(screen<MainView>(), nullptr);
}

TEST_F(CharacterSelect, TouchedPicturesWobbleFromATenth) {
    // The heading settles at the uniform scale after the five jelly steps.
    down(384, 768);
    step();
    // A frame into the jelly from 0.1 (the heading was shown at sx, sy before).
    EXPECT_LT(select_->heading()->scaleX(), 0.15f);
    up(384, 768);
    step();
    run(1.0f);
    EXPECT_NEAR(select_->heading()->scaleX(), kS, 1e-4);
    EXPECT_NEAR(select_->heading()->scaleY(), kS, 1e-4);
    // The heading is no button: touching it leaves the screen as it is.
    EXPECT_EQ(screen<SelectView>(), select_);

    // The back button starts the same wobble as the fade begins.
    down(60, 865);
    step();
    // The finger is still down here, so the touch's begin starts the wobble, not its end.
    EXPECT_LT(select_->backButton()->scaleX(), 0.15f);
    EXPECT_GT(select_->backButton()->numberOfRunningActions(), 0u);
    up(60, 865);
    step();
}

TEST_F(CharacterSelect, ATouchOnAKidClicksAndGrabs) {
    trace_.clear();
    down(150, kFrontY);
    step();
    // A side kid can be grabbed to turn the table although a tap on it chooses nobody.
    EXPECT_TRUE(select_->grabbed());
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    up(150, kFrontY);
    step();
    // No move was made, so the grab ends with the lift alone.
    EXPECT_FALSE(select_->grabbed());
}

}  // namespace
