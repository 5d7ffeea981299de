// Playing scripts through the real director: reference points arrive as the
// right scene points, and each command takes effect in the frame it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_canvas.h"
#include "script_runner.h"
#include "touch_recorder.h"
#include "touch_script.h"

namespace {

using players_test::TouchRecord;

// Runs touch scripts against the real director and checks what reaches the touch and back
// handlers, and in which frame. load parses a text and builds the runner; frame then lets the
// runner act, steps the director and moves the simulated clock on. The base fixture supplies the
// director and the records, while calls to the application hooks are collected here with their
// frame number. Tests that compare frames read frameNow after load and before the first frame,
// because the count moves on with each step.
class ScriptRunnerTest : public players_test::TouchRecorderTest {
protected:
    // Parses the script (it must be good) and makes a runner for it.
    void load(const std::string& text) {
        TouchScript::Parsed parsed = TouchScript::parse(text);
        // ASSERT macros can stand only in a function that returns void, so the runner is handed
        // over through runner_ and not as a return value.
        ASSERT_TRUE(parsed.ok()) << parsed.error->message;
        // The frame number is read when the hook is called, not when the script is loaded.
        ScriptRunner::Hooks hooks{[this] { hooks_.push_back("background@" + std::to_string(frameNow())); },
                                  [this] { hooks_.push_back("foreground@" + std::to_string(frameNow())); }};
        runner_ = std::make_unique<ScriptRunner>(std::move(parsed.commands), std::move(hooks));
    }

    // The number the next frame will carry in the records.
    std::uint64_t frameNow() const { return director().frameCount() + 1; }

    // One frame as the players step it; returns the shots it asked for.
    std::vector<std::string> frame(double dt = 1.0 / 60) {
        // The runner acts before the step, so what it sends is recorded under the number of the
        // frame about to run. It gets the time before the step, which makes the first frame's time
        // 0.
        runner_->beforeFrame(now_, director().frameSize());
        director().stepFrame(static_cast<float>(dt));
        now_ += dt;
        // Shots are collected after the step, when the frame they name has run.
        return runner_->takeShots();
    }

    // Frames until the runner is done (at most `limit`); returns how many.
    int runToEnd(int limit = 1000, double dt = 1.0 / 60) {
        int n = 0;
        // The limit turns a script that never finishes into a wrong count instead of a hanging
        // test.
        while (!runner_->finished() && n < limit) {
            frame(dt);
            ++n;
        }
        return n;
    }

    std::unique_ptr<ScriptRunner> runner_;
    std::vector<std::string> hooks_;
    double now_ = 0;
};

struct PointCase {
    double x, y;            // reference canvas
    float sceneX, sceneY;   // design points
};

class ReferencePoints : public ScriptRunnerTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ReferencePoints, ArriveAtTheirScenePoint) {
    const PointCase& c = GetParam();
    // to_string writes six decimals, so 76.8 goes into the script as "76.800000". No ID is given,
    // which means finger 0.
    load("down " + std::to_string(c.x) + " " + std::to_string(c.y));
    frame();
    const auto began = of("began");
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].location.x, c.sceneX, 1e-3);
    EXPECT_NEAR(began[0].location.y, c.sceneY, 1e-3);
}

// Each axis has its own scale: x is multiplied by 320/768 and y by 480/1024. So 398 becomes
// 165.8333 and 236 becomes 110.625, and mixing up the axes would show.
INSTANTIATE_TEST_SUITE_P(Table, ReferencePoints,
                         ::testing::Values(PointCase{384, 512, 160, 240},    // centre
                                           PointCase{0, 0, 0, 0},            // bottom-left
                                           PointCase{768, 1024, 320, 480},   // top-right
                                           PointCase{398, 236, 165.8333f, 110.625f},
                                           PointCase{76.8, 921.6, 32, 432}));

// The frames include shapes unlike the 768x1024 canvas, and (-10, 1100) lies outside it, so
// neither conversion may clamp a point or assume one scale for both axes.
TEST(ReferenceCanvas, ViewPointsGoBackToTheSameReferencePoint) {
    const engine::Size frames[] = {{640, 960}, {320, 480}, {768, 1024}, {1080, 1920}, {601, 333}};
    const engine::Vec2 points[] = {{0, 0}, {768, 1024}, {398, 236}, {12.5f, 1000.25f}, {-10, 1100}};
    for (engine::Size frame : frames) {
        for (engine::Vec2 p : points) {
            const engine::Vec2 view = ReferenceCanvas::toView(p.x, p.y, frame);
            const engine::Vec2 back = ReferenceCanvas::fromView(view, frame);
            EXPECT_NEAR(back.x, p.x, 1e-3) << frame.width << "x" << frame.height;
            EXPECT_NEAR(back.y, p.y, 1e-3) << frame.width << "x" << frame.height;
        }
    }
    // Reference y grows upwards, view y downwards.
    EXPECT_EQ(ReferenceCanvas::toView(0, 1024, {640, 960}), engine::Vec2(0, 0));
    EXPECT_EQ(ReferenceCanvas::toView(768, 0, {640, 960}), engine::Vec2(640, 960));
}

TEST_F(ScriptRunnerTest, TapIsDownInOneFrameAndUpInTheNext) {
    load("tap 384 512\n");
    const std::uint64_t first = frameNow();
    // A tap needs two frames, since its up waits for the frame after its down.
    EXPECT_EQ(runToEnd(), 2);
    ASSERT_EQ(records_.size(), 2u);
    EXPECT_EQ(records_[0].kind, "began");
    EXPECT_EQ(records_[0].frame, first);
    EXPECT_EQ(records_[1].kind, "ended");
    EXPECT_EQ(records_[1].frame, first + 1);
    EXPECT_EQ(records_[1].id, 0);
    EXPECT_EQ(records_[1].location, records_[0].location);
}

TEST_F(ScriptRunnerTest, DragMovesEveryFrameAlongTheLineThenLiftsAtTheEnd) {
    load("drag 0 512 768 512 0.5 3\n");
    const std::uint64_t first = frameNow();
    runToEnd();
    const auto began = of("began"), moved = of("moved"), ended = of("ended");
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].frame, first);
    EXPECT_EQ(began[0].id, 3);
    EXPECT_NEAR(began[0].location.x, 0, 1e-3);
    // 0.5 s at 60 frames a second: a move in each of the next 30 frames, the
    // last one on the end point, and the finger lifted in that same frame.
    ASSERT_EQ(moved.size(), 30u);
    // Move k is expected at 320 * (k + 1) / 30: the first at about 10.67, one step past the start,
    // and the last at 320. The y of 512 is half the canvas height, so it stays at 240.
    for (std::size_t k = 0; k < moved.size(); ++k) {
        EXPECT_EQ(moved[k].frame, first + 1 + k) << "move " << k;
        EXPECT_EQ(moved[k].id, 3);
        EXPECT_NEAR(moved[k].location.x, 320.0 * (k + 1) / 30, 1e-2) << "move " << k;
        EXPECT_NEAR(moved[k].location.y, 240, 1e-3);
    }
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].frame, first + 30);
    EXPECT_NEAR(ended[0].location.x, 320, 1e-3);
}

// The expected count is the wait divided by dt, rounded up to whole frames: 0.01 s at 1/60 s takes
// 1 frame. A wait of 0 gives 0, so the second tap goes down in the frame where the first lifts.
// Steps such as 0.1 are not exact in binary, yet the rounding that adds up in now_ must not cost a
// frame.
struct WaitCase {
    double seconds;
    double dt;
    int framesBetween;  // frames from the first tap's up to the second tap's down
};

class Waits : public ScriptRunnerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, HoldTheNextCommandForThatMuchSimulatedTime) {
    const WaitCase& c = GetParam();
    load("tap 100 100\nwait " + std::to_string(c.seconds) + "\ntap 200 200\n");
    while (!runner_->finished()) frame(c.dt);
    const auto ended = of("ended"), began = of("began");
    ASSERT_EQ(began.size(), 2u);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(static_cast<int>(began[1].frame - ended[0].frame), c.framesBetween);
}

INSTANTIATE_TEST_SUITE_P(Table, Waits,
                         ::testing::Values(WaitCase{1, 1.0 / 60, 60}, WaitCase{0.5, 1.0 / 60, 30},
                                           WaitCase{1, 1.0 / 30, 30}, WaitCase{0.01, 1.0 / 60, 1},
                                           WaitCase{0, 1.0 / 60, 0}, WaitCase{2, 0.1, 20}));

TEST_F(ScriptRunnerTest, FingersGoDownTogetherAndKeepTheirIds) {
    load("down 0 0 0\ndown 768 1024 1\nmove 384 0 0\nmove 384 1024 1\nup 384 0 0\nup 384 1024 1\n");
    const std::uint64_t first = frameNow();
    EXPECT_EQ(runToEnd(), 1) << "touches without waits all go in one frame";
    const std::vector<std::string> kinds{"began", "began", "moved", "moved", "ended", "ended"};
    const std::vector<int> ids{0, 1, 0, 1, 0, 1};
    // The sizes must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(records_.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(records_[i].kind, kinds[i]) << i;
        EXPECT_EQ(records_[i].id, ids[i]) << i;
        EXPECT_EQ(records_[i].frame, first) << i;
    }
    EXPECT_EQ(director().activeTouchCount(), 0u);
}

TEST_F(ScriptRunnerTest, Move2MovesBothFingersInOneEvent) {
    // The short waits put each move2 in a frame of its own, apart from the downs before them.
    load("down 0 0 0\ndown 768 1024 1\nwait 0.01\nmove2 384 0 384 1024\nwait 0.01\nmove2 100 0 200 1024 1 0\n"
         "up 100 0 0\nup 200 1024 1\n");
    runToEnd();
    std::vector<TouchRecord> moved;
    for (const TouchRecord& r : records_) {
        if (r.kind == "moved") moved.push_back(r);
    }
    // Two move2 commands with two fingers each give four records, one for each finger.
    ASSERT_EQ(moved.size(), 4u);
    for (const TouchRecord& r : moved) EXPECT_EQ(r.setSize, 2u) << "one event with both fingers";
    EXPECT_EQ(moved[0].frame, moved[1].frame);
    EXPECT_EQ(moved[0].id, 0);
    EXPECT_NEAR(moved[0].location.x, 160.0f, 1e-3);
    EXPECT_NEAR(moved[1].location.y, 480.0f, 1e-3);
    // IDs given in the other order: finger 1 goes to the first point.
    EXPECT_EQ(moved[2].id, 1);
    // The records follow the order of the points in the command: finger 1 lands at 100 * 320 /
    // 768, about 41.67, and finger 0 at about 83.33.
    EXPECT_NEAR(moved[2].location.x, 100 * 320.0f / 768, 1e-3);
    EXPECT_EQ(moved[3].id, 0);
    EXPECT_NEAR(moved[3].location.x, 200 * 320.0f / 768, 1e-3);
    EXPECT_EQ(director().activeTouchCount(), 0u);
}

TEST_F(ScriptRunnerTest, BackReachesTheBackKeyHandlers) {
    load("wait 0.05\nback\n");
    const std::uint64_t first = frameNow();
    runToEnd();
    const auto back = of("back");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].frame, first + 3) << "three frames of 1/60 s of waiting, then the key";
}

TEST_F(ScriptRunnerTest, ShotSavesTheFrameItIsAskedInAndTheNextCommandWaitsAFrame) {
    load("shot first\nshot second\ntap 1 1\n");
    // A shot ends the runner's work for that frame: frame 1 gives "first", frame 2 gives "second",
    // and the tap goes down in frame 3.
    EXPECT_EQ(frame(), std::vector<std::string>{"first"});
    EXPECT_FALSE(runner_->finished());
    EXPECT_EQ(frame(), std::vector<std::string>{"second"});
    EXPECT_TRUE(records_.empty()) << "the tap waits until both shots are taken";
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(of("began").size(), 1u);
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndNothingAfterItRuns) {
    load("tap 1 1\nquit\ntap 2 2\n");
    frame();
    EXPECT_FALSE(runner_->quitRequested());
    frame();  // the tap's up, then quit in the same frame
    EXPECT_TRUE(runner_->quitRequested());
    // The current line stays on the quit, counted from 1.
    EXPECT_EQ(runner_->currentLine(), 2);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(of("began").size(), 1u);
}

TEST_F(ScriptRunnerTest, BackgroundAndForegroundCallTheApplicationInTheirFrames) {
    load("background\nwait 0.5\nforeground\n");
    const std::uint64_t first = frameNow();
    runToEnd();
    ASSERT_EQ(hooks_.size(), 2u);
    EXPECT_EQ(hooks_[0], "background@" + std::to_string(first));
    // The wait starts in the same frame as the background call, so 0.5 s at 60 frames a second
    // ends 30 frames later.
    EXPECT_EQ(hooks_[1], "foreground@" + std::to_string(first + 30));
}

TEST_F(ScriptRunnerTest, AnEmptyScriptIsFinishedAtOnce) {
    load("# nothing to do\n");
    EXPECT_TRUE(runner_->finished());
    frame();
    EXPECT_TRUE(records_.empty());
    // Lines count from 1, so 0 means that no command has been reached.
    EXPECT_EQ(runner_->currentLine(), 0);
}

}  // namespace
