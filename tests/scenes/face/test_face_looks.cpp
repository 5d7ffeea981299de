// The looks: when each hands over to the rest look and gives the ready flag
// back, what it shows while it plays, and the rest face it leaves behind.
#include <string>

#include "face_fixture.h"
#include "kit/KivTimer.h"

namespace face_test {
namespace {

using screen_test::near;

// Runs the looks frame by frame and checks their timing, what they show on the way and the face
// they leave. A look clears the ready flag as it starts, plays, then hands over to
// normalExpression(), which brings the parts back to the rest face; the flag returns to 1 with the
// hand-over or after it. kLooks holds the start methods and times, and the tables further down
// refer to it by name. Tests take a host, start a look, advance with frames() or seconds() and
// read host->face_, while ranAt() tells in which frames normalExpression() ran.
struct Look {
    const char* name;
    void (FaceHost::*start)(float);
    float handOver;  // seconds to the rest look
    float ready;     // seconds to the ready flag
};

// Except for happyExpression, the flag comes 0.4 s after the hand-over, the time the rest look
// takes to give it back: hitExpression hands over at 0.4 s and is ready at 0.8 s. happyExpression
// has both at 0.6 s.
constexpr Look kLooks[] = {
    {"blinkingEyeExpression", &FaceHost::blinkingEyeExpression, 0.8f, 1.2f},
    {"hitExpression", &FaceHost::hitExpression, 0.4f, 0.8f},
    {"happyExpression", &FaceHost::happyExpression, 0.6f, 0.6f},
    {"confusedExpression", &FaceHost::confusedExpression, 1.2f, 1.6f},
    {"leftEyeCloseExpression", &FaceHost::leftEyeCloseExpression, 0.4f, 0.8f},
    {"rightEyeCloseExpression", &FaceHost::rightEyeCloseExpression, 0.8f, 1.2f},
};

class FaceLooks : public FaceTest {
protected:
    // The names in the tables below must match kLooks letter for letter. An unknown name starts
    // nothing and raises no error here; the checks that follow then meet a face at rest.
    static void startLook(FaceHost* host, const std::string& name) {
        for (const Look& look : kLooks) {
            if (name == look.name) (host->*look.start)(0);
        }
    }
    // The tests count 60 frames to a second. Rounding keeps a product just under a whole number
    // from losing a frame: 0.8 s gives 48.
    static int framesOf(float s) { return static_cast<int>(std::lround(s * 60)); }

    // The rest face: every part on its anchor, the nose 5 points below it.
    static void expectRestFace(const FaceRig& f) {
        const float s = f.s();
        EXPECT_TRUE(near(f.face()->position(), f.anchor(Part::Face)));
        EXPECT_NEAR(f.face()->scaleX(), s, 1e-4);
        EXPECT_NEAR(f.face()->scaleY(), s, 1e-4);
        EXPECT_TRUE(near(f.hair()->position(), f.anchor(Part::Hair)));
        EXPECT_TRUE(near(f.earL()->position(), f.anchor(Part::EarL)));
        EXPECT_TRUE(near(f.earR()->position(), f.anchor(Part::EarR)));
        EXPECT_TRUE(near(f.lips()->position(), f.anchor(Part::Lips)));
        EXPECT_FALSE(f.lips()->isFlipX());
        EXPECT_FLOAT_EQ(f.lips()->scaleX(), s * 0.7f);
        EXPECT_FLOAT_EQ(f.lips()->scaleY(), s * 0.7f);
        EXPECT_EQ(frameShown(f.lips()), 14);
        EXPECT_TRUE(near(f.nose()->position(), f.anchor(Part::Nose) + engine::Vec2(0, -5)));
        // Position and scale are both checked, since the looks that shut one eye send its white
        // out of the window and bring its scale to 0.
        for (auto [white, part] : {std::pair{f.eyeWhiteL(), Part::EyeWhiteL}, {f.eyeWhiteR(), Part::EyeWhiteR}}) {
            EXPECT_TRUE(near(white->position(), f.anchor(part)));
            EXPECT_FLOAT_EQ(white->scaleX(), s);
            EXPECT_FLOAT_EQ(white->scaleY(), s);
        }
        for (auto [ball, part] : {std::pair{f.eyeballL(), Part::EyeballL}, {f.eyeballR(), Part::EyeballR}}) {
            EXPECT_TRUE(near(ball->position(), f.anchor(part)));
            EXPECT_FLOAT_EQ(ball->scaleX(), s);
        }
        EXPECT_TRUE(near(f.eyelidL()->position(), f.anchor(Part::EyelidL)));
        EXPECT_TRUE(near(f.eyelidR()->position(), f.anchor(Part::EyelidR)));
        // Frame 5, not the frame 1 the lids are built with, so a rest look that never ran is
        // noticed here too.
        EXPECT_EQ(frameShown(f.eyelidL()), 5);
        EXPECT_EQ(frameShown(f.eyelidR()), 5);
        EXPECT_TRUE(near(f.eyebrowL()->position(), f.anchor(Part::EyebrowL)));
        EXPECT_TRUE(near(f.eyebrowR()->position(), f.anchor(Part::EyebrowR)));
        EXPECT_EQ(frameShown(f.eyebrowL()), 5);
        EXPECT_EQ(frameShown(f.eyebrowR()), 5);
        EXPECT_TRUE(near(f.gazeRestL(), f.anchor(Part::EyeballL)));
        EXPECT_TRUE(near(f.gazeRestR(), f.anchor(Part::EyeballR)));
    }
};

TEST_F(FaceLooks, EachLookHandsOverToTheRestLookAndTheReadyFlagComesBackOnTime) {
    for (Variant v : kVariants) {
        for (const Look& look : kLooks) {
            SCOPED_TRACE(std::string(nameOf(v)) + " " + look.name);
            FaceHost* host = atRest(v, 3);
            const int t0 = frameNumber();
            (host->*look.start)(0);
            EXPECT_EQ(host->face_.readyFlag(), 0);
            int readyAt = -1;
            // 180 frames are 3 s, well past the slowest look: confusedExpression gives the flag
            // back at 1.6 s, frame 96. If the flag never returns, readyAt stays -1 and the check
            // fails.
            for (int i = 1; i <= 180 && readyAt < 0; ++i) {
                frames(1);
                if (host->face_.readyFlag() == 1) readyAt = frameNumber() - t0;
            }
            EXPECT_NEAR(readyAt, framesOf(look.ready), 2);
            // One more second, so that a second rest look arriving late would show up in the
            // count.
            frames(60);
            const std::vector<int> rests = ranAt("normalExpression", t0);
            ASSERT_EQ(rests.size(), 1u);
            EXPECT_NEAR(rests[0] - t0, framesOf(look.handOver), 2);
        }
    }
}

TEST_F(FaceLooks, TheRestLookAtRestKeepsTheFaceReadyAndALateOneBringsItBack) {
    FaceHost* host = atRest(Variant::LegCare, 1);
    host->normalExpression();
    for (int i = 0; i < 40; ++i) {
        frames(1);
        ASSERT_EQ(host->face_.readyFlag(), 1);
    }
    // Started while a look plays, it does not touch the flag at its start and
    // gives it back 0.4 s later.
    host->hitExpression();
    frames(6);
    // The hit look's own flag is due at frame 48 from its start. This call comes at frame 6 and
    // gives the flag back at about 30, so the 0 at frame 28 and the 1 at frame 32 belong to this
    // call.
    host->normalExpression();
    EXPECT_EQ(host->face_.readyFlag(), 0);
    frames(22);
    EXPECT_EQ(host->face_.readyFlag(), 0);
    frames(4);
    EXPECT_EQ(host->face_.readyFlag(), 1);
}

TEST_F(FaceLooks, APendingHandOverIsNotPostponedByALaterLookOrByTheScene) {
    FaceHost* host = atRest(Variant::HelloWorld, 2);
    const int t0 = frameNumber();
    host->hitExpression();  // rest look due at 0.4 s
    frames(18);
    host->confusedExpression();  // would want it at 0.3 + 1.2 s
    // Due at frame 78 counted from t0, while the confused look would ask for frame 90. The hit
    // look's request for frame 24 stands, and the later ones neither move it nor add another.
    KivTimer::KivScheduleOnce(host, &FaceHost::normalExpression, 1.0f);  // the scene asks too
    int readyAt = -1;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        if (readyAt < 0 && host->face_.readyFlag() == 1) readyAt = frameNumber() - t0;
    }
    const std::vector<int> rests = ranAt("normalExpression", t0);
    ASSERT_EQ(rests.size(), 1u);
    EXPECT_NEAR(rests[0] - t0, 24, 2);
    // The rest look at 24 plus its own 24 frames: the confused look started in between does not
    // hold the flag back.
    EXPECT_NEAR(readyAt, 48, 2);
}

TEST_F(FaceLooks, EveryLookEndsOnTheSameRestFace) {
    for (Variant v : kVariants) {
        for (int kid = 1; kid <= 4; ++kid) {
            for (const Look& look : kLooks) {
                SCOPED_TRACE(std::string(nameOf(v)) + " kid " + std::to_string(kid) + " " + look.name);
                FaceHost* host = atRest(v, kid);
                (host->*look.start)(0);
                // The extra half second matters for happyExpression: its flag is back at 0.6 s,
                // when the rest look has only begun and its moves still need up to 0.4 s.
                seconds(look.ready + 0.5f);
                ASSERT_EQ(host->face_.readyFlag(), 1);
                expectRestFace(host->face_);
            }
        }
    }
}

// What a look shows while it plays, sampled when its frames have run.
struct Shows {
    const char* look;
    float at;  // seconds after the start
    int eyelidL, eyelidR, browL, browR, lips;
    bool whiteL, whiteR;  // eye white shown (scale s) or gone (scale 0)
    bool mirrored;
};

TEST_F(FaceLooks, EachLookShowsItsOwnEyesBrowsAndMouthWhileItPlays) {
    // Two looks are named against the L and R of the parts: leftEyeCloseExpression shuts eyelidR
    // with frame 15 and hides eyeWhiteR, and rightEyeCloseExpression does the same on the L side.
    // Both show lips frame 11, mirrored in the second.
    const Shows cases[] = {
        {"blinkingEyeExpression", 0.15f, 10, 10, 6, 6, 14, true, true, false},
        {"hitExpression", 0.25f, 15, 15, 3, 3, 13, false, false, false},
        {"happyExpression", 0.35f, 1, 1, 5, 5, 17, true, true, false},
        {"confusedExpression", 0.3f, 16, 16, 5, 1, 11, true, true, false},
        {"leftEyeCloseExpression", 0.2f, 1, 15, 5, 3, 11, true, false, false},
        {"rightEyeCloseExpression", 0.2f, 15, 1, 3, 5, 11, false, true, true},
    };
    for (Variant v : kVariants) {
        for (const Shows& c : cases) {
            SCOPED_TRACE(std::string(nameOf(v)) + " " + c.look);
            FaceHost* host = atRest(v, 1);
            startLook(host, c.look);
            // Each sample time lies before the look's hand-over, the tightest being hitExpression
            // at 0.25 s of 0.4 s. Later the rest look would already be changing the frames.
            seconds(c.at);
            const FaceRig& f = host->face_;
            EXPECT_EQ(f.readyFlag(), 0);
            EXPECT_EQ(frameShown(f.eyelidL()), c.eyelidL);
            EXPECT_EQ(frameShown(f.eyelidR()), c.eyelidR);
            EXPECT_EQ(frameShown(f.eyebrowL()), c.browL);
            EXPECT_EQ(frameShown(f.eyebrowR()), c.browR);
            EXPECT_EQ(frameShown(f.lips()), c.lips);
            EXPECT_FLOAT_EQ(f.eyeWhiteL()->scaleX(), c.whiteL ? f.s() : 0.0f);
            EXPECT_FLOAT_EQ(f.eyeWhiteR()->scaleX(), c.whiteR ? f.s() : 0.0f);
            EXPECT_EQ(f.lips()->isFlipX(), c.mirrored);
        }
    }
}

// Where a look puts a part (offset from its anchor, window points) once its
// moves are over; the body wash's winces differ from the other two scenes'.
struct Offset {
    const char* look;
    Part part;
    engine::Vec2 helloWorld, others;
};

TEST_F(FaceLooks, TheLooksMoveThePartsByTheirSceneOffsets) {
    const Offset cases[] = {
        {"hitExpression", Part::Nose, {0, -4}, {0, -4}},
        {"hitExpression", Part::EyelidL, {0, -2}, {0, -2}},
        {"hitExpression", Part::EyebrowL, {5, -5}, {5, -5}},
        {"hitExpression", Part::EyebrowR, {-6, -5}, {-6, -5}},
        {"hitExpression", Part::Hair, {0, -2}, {0, -2}},
        {"hitExpression", Part::EarR, {0, -2}, {0, -2}},
        {"happyExpression", Part::EyebrowR, {0, 15}, {0, 15}},
        {"happyExpression", Part::Hair, {0, 5}, {0, 5}},
        {"happyExpression", Part::Lips, {0, -5}, {0, -5}},
        {"confusedExpression", Part::Face, {0, -5}, {0, -5}},
        {"confusedExpression", Part::EyeWhiteR, {0, -5}, {0, -5}},
        {"confusedExpression", Part::EyelidL, {0, -3}, {0, -3}},
        {"confusedExpression", Part::EyebrowR, {-2, -5}, {-2, -5}},
        {"leftEyeCloseExpression", Part::EyelidR, {0, -10}, {0, -2}},
        {"leftEyeCloseExpression", Part::EyelidL, {0, -5}, {0, -5}},
        {"leftEyeCloseExpression", Part::EyeWhiteL, {0, -5}, {0, 0}},
        {"leftEyeCloseExpression", Part::Nose, {0, -1}, {0, -2}},
        {"leftEyeCloseExpression", Part::EarL, {0, -5}, {0, 0}},
        {"leftEyeCloseExpression", Part::EyebrowR, {-2, -3}, {-10, -3}},
        {"rightEyeCloseExpression", Part::EyelidL, {0, -10}, {0, -10}},
        {"rightEyeCloseExpression", Part::EyeWhiteR, {0, -5}, {0, -5}},
        {"rightEyeCloseExpression", Part::Nose, {0, -2}, {0, -2}},
        {"rightEyeCloseExpression", Part::EarR, {0, -10}, {0, 0}},
        {"rightEyeCloseExpression", Part::EyebrowL, {1, -3}, {5, -3}},
        {"rightEyeCloseExpression", Part::EyebrowR, {0, 2}, {0, 5}},
        {"rightEyeCloseExpression", Part::Hair, {0, -10}, {0, -10}},
    };
    for (Variant v : kVariants) {
        for (const Offset& c : cases) {
            SCOPED_TRACE(std::string(nameOf(v)) + " " + c.look + " part " + std::to_string(static_cast<int>(c.part)));
            FaceHost* host = atRest(v, 3);
            startLook(host, c.look);
            seconds(0.35f);  // every move of the part is over, the hand-over not yet come
            const FaceRig& f = host->face_;
            const engine::Vec2 offset = v == Variant::HelloWorld ? c.helloWorld : c.others;
            // The offset is added after the anchor is in window points, so it is not scaled with
            // the reference units: leftEyeCloseExpression puts EyebrowR 2 points to the left in
            // the body wash and 10 in the other scenes.
            EXPECT_TRUE(near(partOf(f, c.part)->position(), f.anchor(c.part) + offset, 0.05f));
        }
    }
}

TEST_F(FaceLooks, TheShutEyesWhiteLeavesTheWindowUntilTheRestLookBringsItBack) {
    FaceHost* host = atRest(Variant::LegCare, 2);
    const FaceRig& f = host->face_;
    host->leftEyeCloseExpression();
    // Read before a frame has run, so the look has to move the white within its own call.
    EXPECT_TRUE(near(f.eyeWhiteR()->position(), {312312, 3123}));
    seconds(1.0f);
    host->rightEyeCloseExpression();
    EXPECT_TRUE(near(f.eyeWhiteL()->position(), {213312, 345345}));
    seconds(1.4f);
    EXPECT_TRUE(near(f.eyeWhiteL()->position(), f.anchor(Part::EyeWhiteL)));
    EXPECT_FLOAT_EQ(f.eyeWhiteL()->scaleX(), f.s());
}

TEST_F(FaceLooks, TheLipsStayMirroredAfterTheLeftEyeWinceUntilTheRestLook) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        FaceHost* host = atRest(v, 4);
        const int t0 = frameNumber();
        host->rightEyeCloseExpression();
        EXPECT_TRUE(host->face_.lips()->isFlipX());
        frames(46);  // 0.77 s: the wince is over, the rest look not yet come
        EXPECT_TRUE(host->face_.lips()->isFlipX());
        EXPECT_TRUE(ranAt("normalExpression", t0).empty());
        // The hand-over is due at frame 48. The check at 46 falls just before it and this one, at
        // 52, just after, so the flip is seen to end with the rest look.
        frames(6);
        EXPECT_EQ(ranAt("normalExpression", t0).size(), 1u);
        EXPECT_FALSE(host->face_.lips()->isFlipX());
    }
}

TEST_F(FaceLooks, TheFirstRestLookPutsTheNoseBelowItsAnchorAndShrinksTheLips) {
    for (Variant v : kVariants) {
        for (int kid = 1; kid <= 4; ++kid) {
            SCOPED_TRACE(std::string(nameOf(v)) + " kid " + std::to_string(kid));
            // Taken from show(), not atRest(), because the nose and lips must first be seen as
            // built.
            FaceHost* host = show(v, kid);
            const FaceRig& f = host->face_;
            EXPECT_TRUE(near(f.nose()->position(), f.anchor(Part::Nose)));
            EXPECT_FLOAT_EQ(f.lips()->scaleX(), kSx);
            host->normalExpression();
            seconds(0.4f);  // its moves are over, the first blink not yet come
            expectRestFace(f);
        }
    }
}

}  // namespace
}  // namespace face_test
