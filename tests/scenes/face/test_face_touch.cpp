// The face and the finger: the gaze while dragging, back on release, and the
// double-tap flinch with its latch, through real queued touches.
#include <string>

#include "face_fixture.h"

namespace face_test {
namespace {

using screen_test::near;

// Drives the face rig with queued touches and checks what it shows and on which frame its
// callbacks ran. A drag moves the eyeballs and the face layer only while no look plays, and the
// release puts them back. A double tap is decided by the gesture layer after a short wait; on the
// face it sets a latch and, if the face is ready, starts the flinch. Touches are queued, so a
// frame has to run before their effect can be read.
class FaceTouch : public FaceTest {
protected:
    // A reference point on the kid's face (its anchor).
    static engine::Vec2 onFace(const FaceRig& f) {
        // The anchor is in window points while taps take reference units, so each axis is divided
        // by its own scale.
        return {f.anchor(Part::Face).x / kSx, f.anchor(Part::Face).y / kSy};
    }
    // Two quick taps; the gesture layer decides 0.25 s after the first ends.
    static void doubleTapAt(engine::Vec2 reference) {
        tap(reference.x, reference.y);
        tap(reference.x, reference.y);
        seconds(0.3f);
    }
    static bool flinching(const FaceRig& f) {
        // The eye white at scale 0 tells the flinch from the joy look, where it stays at s(); the
        // lid must also show one of frames 13 to 15.
        return f.eyeWhiteL()->scaleX() == 0 && frameShown(f.eyelidL()) >= 13 && frameShown(f.eyelidL()) <= 15;
    }
};

TEST_F(FaceTouch, AtRestTheEyesFollowTheFingerByTwoAndTheFaceByOnePercentAndComeBackOnRelease) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        FaceHost* host = atRest(v, 2);
        const FaceRig& f = host->face_;
        const engine::Vec2 restL = f.gazeRestL(), restR = f.gazeRestR();
        down(100, 200);
        frames(1);
        move(700, 900);
        frames(1);
        // Only the finger's present place counts, not the touch-down point. An eyeball resting 100
        // points left of the finger moves 2 points towards it, while the face layer takes 1 % of
        // the finger's own position.
        const engine::Vec2 p = ref(700, 900);
        EXPECT_TRUE(near(f.eyeballL()->position(), restL + (p - restL) * 0.02f, 0.001f));
        EXPECT_TRUE(near(f.eyeballR()->position(), restR + (p - restR) * 0.02f, 0.001f));
        EXPECT_TRUE(near(f.faceLayer()->position(), p * 0.01f, 0.001f));
        EXPECT_EQ(f.eyeballL()->numberOfRunningActions(), 0u);  // set at once, not animated
        up(700, 900);
        frames(1);
        EXPECT_TRUE(near(f.eyeballL()->position(), restL));
        EXPECT_TRUE(near(f.eyeballR()->position(), restR));
        EXPECT_TRUE(near(f.faceLayer()->position(), {0, 0}));
    }
}

TEST_F(FaceTouch, WhileALookPlaysADragMovesNeitherEyesNorFace) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        FaceHost* host = atRest(v, 1);
        const FaceRig& f = host->face_;
        host->happyExpression();
        seconds(0.25f);
        // The eyes are compared with where the look has them, not with the gaze rest, and the
        // release must leave them there too.
        const engine::Vec2 l = f.eyeballL()->position(), r = f.eyeballR()->position();
        down(100, 200);
        frames(1);
        move(700, 900);
        frames(1);
        EXPECT_TRUE(near(f.eyeballL()->position(), l));
        EXPECT_TRUE(near(f.eyeballR()->position(), r));
        EXPECT_TRUE(near(f.faceLayer()->position(), {0, 0}));
        up(700, 900);
        frames(1);
        EXPECT_TRUE(near(f.eyeballL()->position(), l));
    }
}

TEST_F(FaceTouch, ADoubleTapOnTheFaceFlinchesAndLatchesForSixTenthsOfASecond) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        FaceHost* host = atRest(v, 3);
        const FaceRig& f = host->face_;
        const int t0 = frameNumber();
        tap(onFace(f).x, onFace(f).y);
        tap(onFace(f).x, onFace(f).y);
        while (ranAt("xtDoubleTapGesture", t0).empty() && frameNumber() - t0 < 60) frames(1);
        ASSERT_EQ(ranAt("xtDoubleTapGesture", t0).size(), 1u);
        const int tapped = ranAt("xtDoubleTapGesture", t0)[0];
        EXPECT_EQ(f.doubleTapLatch(), 1);
        EXPECT_EQ(f.readyFlag(), 0);
        frames(12);
        EXPECT_TRUE(flinching(f));
        // At 60 frames a second 0.6 s is 36 frames, so together with the 12 above this runs past
        // the end of the latch.
        seconds(0.6f);
        const std::vector<int> back = ranAt("double_tap_back", t0);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_NEAR(back[0] - tapped, 36, 2);
        EXPECT_EQ(f.doubleTapLatch(), 0);
    }
}

TEST_F(FaceTouch, ADoubleTapOffTheFaceDoesNothing) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        FaceHost* host = atRest(v, 4);
        const FaceRig& f = host->face_;
        const int t0 = frameNumber();
        doubleTapAt({100, 150});
        // The gesture is still recognised, so it is the position that keeps the rig from latching.
        EXPECT_EQ(ranAt("xtDoubleTapGesture", t0).size(), 1u);
        EXPECT_EQ(f.doubleTapLatch(), 0);
        EXPECT_EQ(f.readyFlag(), 1);
        EXPECT_FALSE(flinching(f));
        seconds(1.0f);
        EXPECT_TRUE(ranAt("double_tap_back", t0).empty());
    }
}

TEST_F(FaceTouch, ASecondDoubleTapWithinTheLatchIsIgnoredAndALaterOneFlinchesAgain) {
    FaceHost* host = atRest(Variant::LegCare, 2);
    const FaceRig& f = host->face_;
    const int t0 = frameNumber();
    // The first double tap lands during a joy look, which is over at 0.6 s.
    host->happyExpression();
    doubleTapAt(onFace(f));
    ASSERT_EQ(ranAt("xtDoubleTapGesture", t0).size(), 1u);
    const int first = ranAt("xtDoubleTapGesture", t0)[0];
    ASSERT_EQ(f.doubleTapLatch(), 1);
    while (frameNumber() - t0 < 33) frames(1);
    // The second lands with the face ready again but within 0.6 s of the first.
    tap(onFace(f).x, onFace(f).y);
    tap(onFace(f).x, onFace(f).y);
    while (ranAt("xtDoubleTapGesture", t0).size() < 2 && frameNumber() - t0 < 70) frames(1);
    ASSERT_EQ(ranAt("xtDoubleTapGesture", t0).size(), 2u);
    // The second must fall in a narrow gap: its taps start at frame 33 and are decided some 15
    // frames later, near 48, when the joy has ended at 36 but the latch, set near 16, runs until
    // about 52.
    ASSERT_LT(ranAt("xtDoubleTapGesture", t0)[1] - first, 36);
    ASSERT_EQ(f.readyFlag(), 1);
    // A flinch sets the ready flag to 0, so it must still be 1 a frame later.
    frames(1);
    EXPECT_EQ(f.readyFlag(), 1);
    EXPECT_FALSE(flinching(f));
    seconds(0.2f);
    // The latch ends 0.6 s after the first: the second did not renew it.
    const std::vector<int> back = ranAt("double_tap_back", t0);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0] - first, 36, 2);
    EXPECT_EQ(f.doubleTapLatch(), 0);
    doubleTapAt(onFace(f));
    EXPECT_EQ(f.doubleTapLatch(), 1);
    EXPECT_TRUE(flinching(f));
}

TEST_F(FaceTouch, ADoubleTapDuringALookLatchesButShowsNoFlinch) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        FaceHost* host = atRest(v, 1);
        const FaceRig& f = host->face_;
        host->happyExpression();
        const int t0 = frameNumber();
        tap(onFace(f).x, onFace(f).y);
        tap(onFace(f).x, onFace(f).y);
        // Enough for the gesture's 0.25 s but well inside the joy's 0.6 s, so the joy's lips can
        // still be seen.
        seconds(0.27f);
        ASSERT_EQ(ranAt("xtDoubleTapGesture", t0).size(), 1u);
        EXPECT_EQ(f.doubleTapLatch(), 1);
        EXPECT_FALSE(flinching(f));
        EXPECT_EQ(frameShown(f.lips()), 17);  // still the joy
        EXPECT_FLOAT_EQ(f.eyeWhiteL()->scaleX(), f.s());
        seconds(0.6f);
        EXPECT_EQ(f.doubleTapLatch(), 0);
        // The latch runs out in the same way even when no flinch was shown.
        EXPECT_EQ(ranAt("double_tap_back", t0).size(), 1u);
    }
}

}  // namespace
}  // namespace face_test
