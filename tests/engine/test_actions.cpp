// Timing and end states of the actions, stepped at 1/60 s like the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "engine/call_func.h"
#include "engine/delay.h"
#include "engine/ease.h"
#include "engine/fade.h"
#include "engine/jump.h"
#include "engine/move.h"
#include "engine/place.h"
#include "engine/repeat.h"
#include "engine/repeat_forever.h"
#include "engine/rotate.h"
#include "engine/scale.h"
#include "engine/sequence.h"
#include "engine/spawn.h"
#include "engine/speed.h"
#include "engine/tint.h"
#include "engine/visibility.h"

namespace {

using namespace engine;
using actions_test::ActionFixture;

using Actions = ActionFixture;

// --- Durations and end states ----------------------------------------------

TEST_F(Actions, MoveLandsExactlyOnItsTargetInTheFrameItsTimeIsUp) {
    struct Case {
        float duration;
        Vec2 from, to;
        // Frames of 1/60 s, rounded up to the frame in which the time is used up: 0.03 s is 1.8
        // frames, so that case takes 2.
        int frames;
    };
    const Case cases[] = {
        {1.0f, {0.1f, 0.7f}, {0.3f, -12.345f}, 60},
        {0.5f, {0, 0}, {333.3f, 0.1f}, 30},
        {0.3f, {-5, 9}, {1e4f, 7.77f}, 18},
        {2.0f, {17, 17}, {-0.2f, 0.6f}, 120},
        {0.03f, {1, 1}, {2, 2}, 2},
    };
    for (const Case& c : cases) {
        node_->setPosition(c.from);
        node_->runAction(Move::createTo(c.duration, c.to));
        EXPECT_EQ(framesUntilIdle(), c.frames) << c.duration;
        // Compared exactly, not within a tolerance, so the last frame must leave the target value
        // itself and no rounding error from interpolating between values such as 0.1 and 0.3.
        EXPECT_EQ(node_->position(), c.to) << c.duration;
    }
}

TEST_F(Actions, MoveIsHalfWayAtHalfTime) {
    node_->setPosition(10, 20);
    node_->runAction(Move::createBy(1.0f, Vec2(60, -30)));
    step(30);
    // Half of the offset is added to the start: 10 + 60 / 2 = 40 and 20 - 30 / 2 = 5.
    EXPECT_NEAR(node_->position().x, 40, 1e-4);
    EXPECT_NEAR(node_->position().y, 5, 1e-4);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
}

TEST_F(Actions, IntervalActionsEndOnTheirValues) {
    struct Case {
        const char* name;
        // A function rather than a ready action, so each action is made just before it runs.
        // Actions built along with the table could be released by the pool while earlier cases are
        // stepping. The lambdas capture nothing, which lets them convert to plain function
        // pointers.
        FiniteTimeAction* (*make)();
        void (*prepare)(Node*);
        void (*check)(Node*);
    };
    const Case cases[] = {
        {"move by", []() -> FiniteTimeAction* { return Move::createBy(0.4f, Vec2(-3, 4)); },
         [](Node* n) { n->setPosition(1, 1); }, [](Node* n) { EXPECT_EQ(n->position(), Vec2(-2, 5)); }},
        {"scale to", []() -> FiniteTimeAction* { return Scale::createTo(0.2f, 0.4427083f); },
         [](Node* n) { n->setScale(3); },
         [](Node* n) {
             EXPECT_EQ(n->scaleX(), 0.4427083f);
             EXPECT_EQ(n->scaleY(), 0.4427083f);
         }},
        {"scale to x y", []() -> FiniteTimeAction* { return Scale::createTo(0.2f, 1.2f, 0.5f); },
         [](Node* n) { n->setScale(1); },
         [](Node* n) {
             EXPECT_EQ(n->scaleX(), 1.2f);
             EXPECT_EQ(n->scaleY(), 0.5f);
         }},
        {"scale by", []() -> FiniteTimeAction* { return Scale::createBy(0.2f, 2, 3); },
         [](Node* n) { n->setScale(0.5f); },
         [](Node* n) {
             // Scaling by a factor multiplies each axis: 0.5 * 2 = 1 and 0.5 * 3 = 1.5.
             EXPECT_EQ(n->scaleX(), 1.0f);
             EXPECT_EQ(n->scaleY(), 1.5f);
         }},
        {"rotate by", []() -> FiniteTimeAction* { return Rotate::createBy(0.5f, 720); },
         [](Node* n) { n->setRotation(10); }, [](Node* n) { EXPECT_EQ(n->rotation(), 730.0f); }},
        {"jump to", []() -> FiniteTimeAction* { return Jump::createTo(0.3f, Vec2(50, 60), 10, 2); },
         [](Node* n) { n->setPosition(0, 0); }, [](Node* n) { EXPECT_EQ(n->position(), Vec2(50, 60)); }},
        {"jump by", []() -> FiniteTimeAction* { return Jump::createBy(0.15f, Vec2(0, 25), 15, 1); },
         [](Node* n) { n->setPosition(7, 3); }, [](Node* n) { EXPECT_EQ(n->position(), Vec2(7, 28)); }},
        {"fade in", []() -> FiniteTimeAction* { return Fade::createIn(0.5f); },
         [](Node* n) { n->setOpacity(0); }, [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
        {"fade out", []() -> FiniteTimeAction* { return Fade::createOut(0.5f); },
         [](Node* n) { n->setOpacity(200); }, [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"fade to", []() -> FiniteTimeAction* { return Fade::createTo(0.1f, 150); },
         [](Node* n) { n->setOpacity(0); }, [](Node* n) { EXPECT_EQ(n->opacity(), 150); }},
        {"tint to", []() -> FiniteTimeAction* { return Tint::createTo(0.2f, Color3B{10, 20, 30}); },
         [](Node* n) { n->setColor(Color3B{255, 255, 255}); },
         [](Node* n) { EXPECT_EQ(n->color(), (Color3B{10, 20, 30})); }},
        {"tint by", []() -> FiniteTimeAction* { return Tint::createBy(0.2f, -100, 50, 200); },
         [](Node* n) { n->setColor(Color3B{200, 100, 100}); },
         [](Node* n) { EXPECT_EQ(n->color(), (Color3B{100, 150, 255})); }},  // blue kept at 255
        {"delay", []() -> FiniteTimeAction* { return Delay::create(0.25f); },
         [](Node* n) { n->setPosition(4, 4); }, [](Node* n) { EXPECT_EQ(n->position(), Vec2(4, 4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(node_);
        FiniteTimeAction* a = c.make();
        // Each duration in the table is a whole number of frames, for example 0.15 s = 9. Rounding
        // to nearest keeps a float product just under a whole number from being cut to one frame
        // too few. A new case with a part frame, such as 0.03 s, needs care, since finishing
        // rounds up instead.
        const int expectedFrames = static_cast<int>(std::lround(a->duration() * 60));
        node_->runAction(a);
        EXPECT_EQ(framesUntilIdle(), expectedFrames);
        c.check(node_);
    }
}

TEST_F(Actions, RotateToEndsOnTheAngleGivenHoweverFarItIs) {
    struct Case {
        // The half column is the plain average of start and target: 20 to -361 gives -170.5. No
        // shorter way round is taken, so 350 to 10 passes through 180 instead of crossing 360.
        float start, target, end, half;
    };
    // A clock hand turned to 360 makes a full turn; a thorn thrown off turns
    // to its random angle in [-380, 380] and is left at exactly that angle.
    const Case cases[] = {
        {0, 90, 90, 45},        {0, 360, 360, 180},      {0, 380, 380, 190},
        {0, -380, -380, -190},  {20, -361, -361, -170.5f}, {350, 10, 10, 180},
        {10, 350, 350, 180},    {720, 30, 30, 375},      {-30, 30, 30, 0},
        {360, 360, 360, 360},
    };
    for (const Case& c : cases) {
        // Each case sets its own start angle, because the node still has the end angle of the case
        // before.
        node_->setRotation(c.start);
        node_->runAction(Rotate::createTo(1.0f, c.target));
        step(30);
        EXPECT_NEAR(node_->rotation(), c.half, 1e-3) << c.start << " -> " << c.target;
        step(30);
        EXPECT_NEAR(node_->rotation(), c.end, 1e-4) << c.start << " -> " << c.target;
        EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, JumpRisesToItsHeightAtTheMiddleOfEachHop) {
    node_->setPosition(0, 100);
    node_->runAction(Jump::createBy(0.4f, Vec2(40, 0), 10, 2));  // hops of 0.2 s = 12 frames
    step(6);                                                      // middle of the first hop
    EXPECT_NEAR(node_->position().x, 10, 1e-3);
    EXPECT_NEAR(node_->position().y, 110, 1e-3);
    step(6);  // end of the first hop: back on the line
    EXPECT_NEAR(node_->position().y, 100, 1e-3);
    // Frame 18 of 24 is the middle of the second hop: x = 40 * 18 / 24 = 30, and y is again 10
    // above the line at 100.
    step(6);
    EXPECT_NEAR(node_->position().y, 110, 1e-3);
    EXPECT_NEAR(node_->position().x, 30, 1e-3);
}

TEST_F(Actions, FadesStartFromTheCurrentOpacity) {
    node_->setOpacity(100);
    // The fade begins at the node's 100 and not at 0; from 0, half time would give about 128
    // instead.
    node_->runAction(Fade::createIn(1.0f));
    step(30);
    EXPECT_EQ(node_->opacity(), 178);  // 100 + (255 - 100) / 2 = 177.5, rounded
}

TEST_F(Actions, OvershootingEasingsCannotWrapOpacityOrColour) {
    node_->setOpacity(200);
    node_->setColor(Color3B{0, 0, 250});
    // Back-out goes past 1 on its way. At half time it is about 1.088, which asks for 200 + 55 *
    // 1.088 = 259.8; squeezed into one byte without a limit, that would wrap round to almost 0.
    node_->runAction(Ease::create(Fade::createTo(1.0f, 255), EaseType::BackOut));
    // Elastic-out swings past 1 as well, and blue has only 5 steps of room between 250 and the top
    // of its range.
    node_->runAction(Ease::create(Tint::createTo(1.0f, Color3B{0, 0, 255}), EaseType::ElasticOut));
    for (int k = 0; k < 60; ++k) {
        step();
        // A wrapped value would fall far below the start, so the start serves as the lower bound.
        // ASSERT ends the test at the first bad frame rather than reporting the same failure for
        // many frames.
        ASSERT_GE(node_->opacity(), 200) << "frame " << k;
        ASSERT_GE(node_->color().b, 250) << "frame " << k;
    }
    EXPECT_EQ(node_->opacity(), 255);
    EXPECT_EQ(node_->color().b, 255);
}

TEST_F(Actions, InstantActionsActInTheFirstFrame) {
    node_->setVisible(true);
    node_->runAction(Visibility::createHide());
    EXPECT_TRUE(node_->isVisible()) << "actions start acting in the next frame";
    EXPECT_EQ(framesUntilIdle(), 1);
    EXPECT_FALSE(node_->isVisible());
    node_->runAction(Visibility::createToggle());
    step();
    EXPECT_TRUE(node_->isVisible());
    node_->runAction(Visibility::createToggle());
    step();
    EXPECT_FALSE(node_->isVisible());
    node_->runAction(Visibility::createShow());
    // Runs beside the show action rather than after it in a sequence; both must have acted once
    // the same single frame is over.
    node_->runAction(Place::create(Vec2(12, -3)));
    step();
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->position(), Vec2(12, -3));
}

TEST_F(Actions, ZeroDurationIntervalsCompleteInOneFrame) {
    node_->setScale(1);
    node_->setPosition(0, 0);
    // Order matters although no time passes. The second scale must win over the first, and the
    // jump must start from where the move landed: 6 - 25 = -19.
    node_->runAction(Sequence::create({Scale::createTo(0, 0.8f), Scale::createTo(0, 0.4427083f),
                                       Move::createTo(0, Vec2(5, 6)), Jump::createBy(0, Vec2(0, -25), 0, 1)}));
    EXPECT_EQ(framesUntilIdle(), 1);
    EXPECT_EQ(node_->scaleX(), 0.4427083f);
    EXPECT_EQ(node_->scaleY(), 0.4427083f);
    EXPECT_EQ(node_->position(), Vec2(5, -19));
}

// --- Sequences ---------------------------------------------------------------

TEST_F(Actions, SequenceLastsTheSumOfItsParts) {
    struct Case {
        std::vector<float> durations;
        // Frames for the whole sequence, not for its parts one by one. Sixteen parts of 0.03 s
        // make 0.48 s, or 28.8 frames, hence 29; rounding each part up to 2 frames would give 32.
        int frames;
    };
    const Case cases[] = {
        {{0.5f, 0.25f, 0.25f}, 60},
        {{0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f,
          0.03f, 0.03f},
         29},  // 0.48 s: the shake's 16 steps
        {{0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, 60},
        {{0, 0.1f, 0, 0.1f}, 12},
    };
    for (const Case& c : cases) {
        std::vector<FiniteTimeAction*> parts;
        // Each part moves one unit along x, so the final x counts the parts that ran. A part that
        // was skipped or run twice shows up there, including the zero-length ones.
        for (float d : c.durations) parts.push_back(Move::createBy(d, Vec2(1, 0)));
        Sequence* seq = Sequence::create(parts);
        node_->setPosition(0, 0);
        node_->runAction(seq);
        EXPECT_EQ(framesUntilIdle(), c.frames);
        EXPECT_EQ(node_->position().x, static_cast<float>(c.durations.size()));
    }
}

TEST_F(Actions, CallBackAtTheEndRunsInTheFrameThePartBeforeItEnds) {
    int calledInFrame = 0, frame = 0;
    Vec2 positionWhenCalled;
    // The call-back captures the loop counter by reference and so reads the number of the frame
    // being stepped at the time.
    node_->runAction(Sequence::create(Move::createTo(0.5f, Vec2(100, 0)), CallFunc::create([&] {
        calledInFrame = frame;
        positionWhenCalled = node_->position();
    })));
    // Goes on for ten frames after the expected end, so a second call would overwrite the recorded
    // frame with a later one.
    for (frame = 1; frame <= 40; ++frame) step();
    EXPECT_EQ(calledInFrame, 30);
    EXPECT_EQ(positionWhenCalled, Vec2(100, 0));
}

TEST_F(Actions, CallBacksRunInOrderWhenTimeReachesThem) {
    std::vector<std::string> log;
    int frame = 0;
    auto mark = [&](const char* what) {
        // The label is captured by value because it is a parameter of mark, which has returned
        // long before the call-back runs. The log and the frame counter outlive the action and are
        // captured by reference.
        return CallFunc::create([&log, &frame, what] { log.push_back(std::string(what) + "@" + std::to_string(frame)); });
    };
    node_->runAction(Sequence::create({mark("a"), Delay::create(0.1f), mark("b"), mark("c"), Delay::create(0.05f),
                                       mark("d")}));
    for (frame = 1; frame <= 20; ++frame) step();
    // The first mark has nothing to wait for and runs in frame 1. The 0.1 s delay ends in frame 6,
    // where b and c run together in order, and 0.05 s adds 3 frames for d.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@6", "c@6", "d@9"}));
}

TEST_F(Actions, NestedSequencesKeepTheirTiming) {
    std::vector<int> frames;
    int frame = 0;
    auto mark = [&] { return CallFunc::create([&] { frames.push_back(frame); }); };
    Sequence* inner1 = Sequence::create(Move::createBy(0.25f, Vec2(10, 0)), mark());
    Sequence* inner2 = Sequence::create({Delay::create(0.5f), mark(), Sequence::create(Delay::create(0.25f), mark())});
    // Expected ends: 0.25 s is frame 15, the 0.5 s delay then ends at 45, and the innermost 0.25 s
    // at 60. The outer mark has no length, so it shares frame 60 with the inner one.
    node_->runAction(Sequence::create({inner1, inner2, mark()}));
    for (frame = 1; frame <= 70; ++frame) step();
    EXPECT_EQ(frames, (std::vector<int>{15, 45, 60, 60}));
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(Actions, PartsReadTheNodeWhenTheirTurnComes) {
    node_->setScale(1);
    node_->runAction(Sequence::create(Delay::create(0.5f), Scale::createTo(0.5f, 2)));
    step(10);
    node_->setScale(0.5f);  // changed while the delay runs
    // The delay ends at frame 30 and the scale then starts from 0.5, so half way is 0.5 + (2 -
    // 0.5) / 2 = 1.25. Had the start been read when the action was run, it would be 1.5.
    step(20 + 15);          // half-way through the scale
    EXPECT_NEAR(node_->scaleX(), 1.25f, 1e-4);
    step(15);
    EXPECT_EQ(node_->scaleX(), 2.0f);
}

TEST_F(Actions, TheFirstPartReadsTheNodeInTheFirstFrameNotWhenRun) {
    // The game runs a wobble and then sets the button's scale in the same frame.
    node_->setScale(1);
    node_->runAction(Sequence::create(Scale::createTo(0.2f, 1.0f), Delay::create(0)));
    node_->setScale(0.1f);
    // Six of the scale's twelve frames take it from 0.1 half way to 1, which is 0.55. With a start
    // of 1 read at runAction, the value would stay at 1.
    step(6);
    EXPECT_NEAR(node_->scaleX(), 0.55f, 1e-4);
}

TEST_F(Actions, EmptyAndNullPartsAreHarmless) {
    // With no parts at all the sequence still finishes, and it takes one frame to do so like other
    // actions without length.
    node_->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    EXPECT_EQ(framesUntilIdle(), 1);
    // The null entries are passed over and add no time: 0.1 s is still 6 frames.
    node_->runAction(Sequence::create({nullptr, Move::createTo(0.1f, Vec2(3, 3)), nullptr}));
    EXPECT_EQ(framesUntilIdle(), 6);
    EXPECT_EQ(node_->position(), Vec2(3, 3));
}

TEST_F(Actions, StoppingASequenceStopsOnlyWhatHasStarted) {
    int called = 0;
    Move* move = Move::createTo(1.0f, Vec2(100, 0));
    node_->runAction(Sequence::create(move, CallFunc::create([&] { ++called; })));
    step(30);
    node_->stopAllActions();
    EXPECT_EQ(move->target(), nullptr) << "the running part was stopped";
    // The sequence would have ended 30 frames from here. Stepping 60 shows that the call-back
    // never comes, and the node stays at 50, where the first 30 frames had taken it.
    step(60);
    EXPECT_EQ(called, 0);
    EXPECT_NEAR(node_->position().x, 50, 1e-3);
}

TEST_F(Actions, ACallBackMayStopItsOwnSequence) {
    int after = 0;
    // The sequence is removed in the middle of its own step. The next call-back is due at the same
    // instant, so the sequence has to notice the removal and not go on to its remaining parts.
    node_->runAction(Sequence::create({CallFunc::createWithNode([](Node* n) { n->stopAllActions(); }),
                                       CallFunc::create([&] { ++after; }), Move::createTo(0.1f, Vec2(9, 9))}));
    step(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node_->position(), Vec2(0, 0));
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// --- Repeats, spawn, speed ---------------------------------------------------

TEST_F(Actions, RepeatRunsItsRoundsBackToBack) {
    struct Case {
        unsigned times;
        float round;
        int frames;
    };
    const Case cases[] = {{3, 0.25f, 45}, {1, 0.5f, 30}, {5, 0.1f, 30}, {2, 1.0f, 120}};
    for (const Case& c : cases) {
        std::vector<int> ends;
        int frame = 0;
        node_->setPosition(0, 0);
        // Each round adds 1 to x and logs the frame it ends in, so the final x gives the number of
        // rounds and the log gives their spacing.
        Repeat* r = Repeat::create(
            Sequence::create(Move::createBy(c.round, Vec2(1, 0)), CallFunc::create([&] { ends.push_back(frame); })),
            c.times);
        EXPECT_FLOAT_EQ(r->duration(), c.round * static_cast<float>(c.times));
        node_->runAction(r);
        // The limit of 1000 keeps an action that never finishes from hanging the test. The counter
        // is raised once more after the last step, so the frames actually used are one fewer than
        // its value.
        for (frame = 1; node_->numberOfRunningActions() > 0 && frame < 1000; ++frame) step();
        EXPECT_EQ(frame - 1, c.frames) << c.times << " x " << c.round;
        // Must be an ASSERT: the loop below indexes the list up to this size.
        ASSERT_EQ(ends.size(), c.times);
        const int perRound = c.frames / static_cast<int>(c.times);
        // Rounds end at even spacing with no idle frame between them: 3 rounds in 45 frames end at
        // 15, 30 and 45.
        for (unsigned k = 0; k < c.times; ++k) EXPECT_EQ(ends[k], perRound * static_cast<int>(k + 1));
        EXPECT_EQ(node_->position().x, static_cast<float>(c.times));
    }
}

TEST_F(Actions, RepeatOfAnInstantRunsEveryRoundInTheFirstFrame) {
    int calls = 0;
    node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    EXPECT_EQ(framesUntilIdle(), 1);
    EXPECT_EQ(calls, 4);
    // Zero rounds is allowed: the action never runs its inner call, yet still takes one frame to
    // finish, so the total stays at 4.
    node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 0));
    EXPECT_EQ(framesUntilIdle(), 1);
    EXPECT_EQ(calls, 4);
}

TEST_F(Actions, EachRoundReadsTheNodeAfresh) {
    node_->setPosition(0, 0);
    node_->runAction(Repeat::create(Sequence::create(Move::createBy(0.1f, Vec2(10, 0)), Delay::create(0.1f)), 3));
    // A round is 6 frames of moving and 6 of pause, so frame 9 falls inside the first pause.
    step(9);
    node_->setPosition(100, 0);  // during the first round's pause
    // Reaches frame 30, where the third move ends. The second and third rounds add 10 each to the
    // new position: 100 + 10 + 10 = 120.
    step(21);
    EXPECT_EQ(node_->position().x, 120.0f);
    EXPECT_EQ(framesUntilIdle(), 6) << "the last round's pause";
}

TEST_F(Actions, RepeatForeverKeepsItsRhythmWithoutDrift) {
    int calls = 0;
    RepeatForever* r =
        RepeatForever::create(Sequence::create(Delay::create(0.1f), CallFunc::create([&] { ++calls; })));
    node_->runAction(r);
    step(60);
    EXPECT_EQ(calls, 10);
    // A round is 6 frames, so 600 frames in all must give exactly 100 calls. Small float errors in
    // the step time must not pile up until a round is late.
    step(540);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(r->completedRounds(), 100u);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
    EXPECT_FALSE(r->isDone());
}

TEST_F(Actions, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    // Rounds of 0.025 s against frames of 1/60 s: the sway must not slow down.
    node_->setPosition(0, 0);
    // A round is 1.5 frames long. If the time left over were dropped at each round's end, every
    // round would take 2 frames and a second would hold 30 rounds instead of 40.
    node_->runAction(RepeatForever::create(Move::createBy(0.025f, Vec2(1, 0))));
    step(60);  // one second: 40 rounds
    EXPECT_NEAR(node_->position().x, 40, 1e-3);
}

TEST_F(Actions, SpawnRunsItsPartsTogetherAndEndsWithTheLongest) {
    node_->setPosition(0, 0);
    node_->setScale(1);
    int called = 0;
    // Lengths of 60 and 30 frames and an instant part: the spawn lasts for the longest, while the
    // call-back is due in the very first frame.
    node_->runAction(Spawn::create({Move::createTo(1.0f, Vec2(60, 0)), Scale::createTo(0.5f, 3),
                                    CallFunc::create([&] { ++called; })}));
    step();
    EXPECT_EQ(called, 1);
    step(29);
    EXPECT_EQ(node_->scaleX(), 3.0f);
    EXPECT_NEAR(node_->position().x, 30, 1e-3);
    node_->setScale(2);  // the finished part leaves the node alone
    // Thirty frames have passed, so the move has 30 left. The scale set just above would be
    // overwritten here if the finished part were still being updated.
    EXPECT_EQ(framesUntilIdle(), 30);
    EXPECT_EQ(node_->scaleX(), 2.0f);
    EXPECT_EQ(node_->position(), Vec2(60, 0));
    EXPECT_EQ(called, 1);
}

TEST_F(Actions, SpeedScalesTime) {
    struct Case {
        float speed;
        // The inner second divided by the speed: at 2 it takes 0.5 s, or 30 frames, and at 0.5 it
        // takes 2 s, or 120.
        int frames;
    };
    for (const Case& c : {Case{2.0f, 30}, Case{0.5f, 120}, Case{1.0f, 60}}) {
        node_->setPosition(0, 0);
        node_->runAction(Speed::create(Move::createTo(1.0f, Vec2(8, 8)), c.speed));
        EXPECT_EQ(framesUntilIdle(), c.frames) << c.speed;
        EXPECT_EQ(node_->position(), Vec2(8, 8));
    }
}

// --- Easing ------------------------------------------------------------------

TEST_F(Actions, EasedActionsKeepTheirDurationAndEndOnTarget) {
    const EaseType types[] = {EaseType::RateIn, EaseType::RateInOut, EaseType::BackIn, EaseType::BackOut,
                              EaseType::BounceOut, EaseType::ElasticOut, EaseType::ElasticInOut,
                              EaseType::Bounce, EaseType::SineInOut, EaseType::ExponentialOut};
    for (EaseType type : types) {
        node_->setPosition(0, 0);
        node_->runAction(Ease::create(Move::createTo(0.5f, Vec2(77.7f, -3.3f)), type));
        EXPECT_EQ(framesUntilIdle(), 30) << static_cast<int>(type);
        // Compared exactly: some of these curves leave the 0 to 1 range on the way, but the last
        // frame must still put the node on the target itself.
        EXPECT_EQ(node_->position(), Vec2(77.7f, -3.3f)) << static_cast<int>(type);
    }
}

TEST_F(Actions, EasingReshapesTheProgress) {
    struct Case {
        EaseType type;
        // Its meaning depends on the type. For RateIn it is the exponent, so 0.5 squared gives 25
        // and a power of 1 gives 50. For ElasticOut it is the period: at half time the swing is at
        // most 2^-5, or 3.125 of 100, and a period of 1 reaches that in full while 0.3 reaches
        // half of it.
        float param;
        float expectedAtHalf;  // x of a move from 0 to 100, from easing.h's curve at 0.5
    };
    const Case cases[] = {
        {EaseType::RateIn, 2, 25},          {EaseType::RateIn, 1, 50},     {EaseType::BackOut, 0, 108.76975f},
        {EaseType::Bounce, 0, 50},          {EaseType::BounceOut, 0, 76.5625f},
        {EaseType::ElasticOut, 1.0f, 103.125f}, {EaseType::ElasticOut, 0.3f, 101.5625f},
    };
    for (const Case& c : cases) {
        node_->setPosition(0, 0);
        node_->runAction(Ease::create(Move::createTo(1.0f, Vec2(100, 0)), c.type, c.param));
        step(30);
        EXPECT_NEAR(node_->position().x, c.expectedAtHalf, 1e-3) << static_cast<int>(c.type) << " " << c.param;
        // The move is only half done. Left running, it would write the position alongside the next
        // case's move.
        node_->stopAllActions();
    }
}

TEST_F(Actions, AnEasedSequenceOvershootsInItsLastPart) {
    node_->setPosition(0, 0);
    // The easing wraps the whole sequence, so a progress above 1 falls to the second move. At a
    // peak of 1.1 that move is at (1.1 - 0.5) / 0.5 = 1.2 of its own way, which is x = 50 + 50 *
    // 1.2 = 110, just over the 109 asked for below.
    node_->runAction(
        Ease::create(Sequence::create(Move::createTo(0.5f, Vec2(50, 0)), Move::createTo(0.5f, Vec2(100, 0))),
                     EaseType::BackOut));
    // Back-out passes 1 at about t = 0.6 and peaks near t = 0.74: the second
    // move must follow it beyond 100 and come back.
    float highest = 0;
    for (int k = 0; k < 60; ++k) {
        step();
        highest = std::max(highest, node_->position().x);
    }
    EXPECT_GT(highest, 109.0f);
    EXPECT_EQ(node_->position(), Vec2(100, 0));
}

// --- Call-backs and lifetimes -----------------------------------------------

struct Probe : Ref {
    explicit Probe(bool* dead) : dead_(dead) {}
    // Reports its own destruction through a borrowed flag, so the flag must outlive every
    // reference to the probe.
    ~Probe() override { *dead_ = true; }
    bool* dead_;
};

TEST_F(Actions, CallBackShapesPassNodeDataAndObject) {
    Node* seenNode = nullptr;
    void* seenData = nullptr;
    Ref* seenObject = nullptr;
    int data = 5;
    bool probeDead = false;
    auto* object = new Probe(&probeDead);
    // A spawn of three instant parts runs all the call-backs in one frame, so a single step fills
    // in every seen pointer.
    node_->runAction(Spawn::create(
        {CallFunc::createWithNode([&](Node* n) { seenNode = n; }),
         CallFunc::createWithNodeAndData([&](Node*, void* d) { seenData = d; }, &data),
         CallFunc::createWithObject([&](Ref* o) { seenObject = o; }, object)}));
    object->release();  // the action keeps it
    EXPECT_FALSE(probeDead);
    step();
    EXPECT_EQ(seenNode, node_);
    EXPECT_EQ(seenData, &data);
    EXPECT_EQ(seenObject, object);
    // The drain has to come before the check, because references left in the pool could still hold
    // the action, and with it the object.
    engine::AutoreleasePool::shared().drain();  // the finished action goes
    EXPECT_TRUE(probeDead);
}

TEST_F(Actions, KeepAliveHoldsItsObjectUntilTheActionIsGone) {
    bool dead = false;
    auto* owner = new Probe(&dead);
    bool ran = false;
    // The second argument is an object for the call-back to keep alive. The lambda records whether
    // that object still existed when it ran, not merely that it ran.
    node_->runAction(Sequence::create(Delay::create(0.1f), CallFunc::create([&] { ran = !dead; }, owner)));
    owner->release();  // only the action holds it now
    // Clears the pool's references first, so that the object staying alive can only be due to the
    // running action.
    engine::AutoreleasePool::shared().drain();
    EXPECT_FALSE(dead);
    // Six frames are the 0.1 s delay. In the last of them the call-back runs and the finished
    // action lets go of the object, so ran and dead both turn true within this one call.
    step(6);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dead) << "released with the finished action";
}

}  // namespace
