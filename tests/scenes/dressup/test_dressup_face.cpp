// The kid's face in the dress-up scene: its place, its late first ready flag,
// the blink that always plays, the gaze and the double tap.
#include <string>

#include "dressup_fixture.h"
#include "kit/KivLayer.h"

namespace {

using dressup_test::DressUpTest;
using screen_test::near;
using Part = FaceRig::Part;

TEST_F(DressUpTest, TheKidStandsFortyUnitsLeftOfTheLegCarePlace) {
    struct Kid {
        int kid;
        const char* body;
        const char* backPiece;
        float backX;
    } kids[] = {{1, "Char1_Body.png", "CHa1.png", 355},
                {2, "Char2_Body.png", "CHa2.png", 380},
                {3, "Char3_Body.png", "CHa2.png", 380},
                {4, "Char4_Body.png", "CHa4.png", 380}};
    for (const Kid& k : kids) {
        SCOPED_TRACE(k.kid);
        open(k.kid);
        const FaceRig& face = dress_->face();
        ASSERT_TRUE(face.isBuilt());
        EXPECT_EQ(face.variant(), FaceRig::Variant::DressUp);
        EXPECT_EQ(pictureOf(face.body()), k.body);
        EXPECT_EQ(pictureOf(face.backPiece()), k.backPiece);
        EXPECT_TRUE(near(face.body()->position(), ref(408, 335)));
        EXPECT_TRUE(near(face.backPiece()->position(), ref(k.backX, 500)));
        EXPECT_TRUE(near(face.face()->position(), ref(408, 686)));
        // Every garment is above the body and the face.
        for (int c = 1; c <= DressUp::kCategories; ++c) {
            EXPECT_GT(dress_->garment(c)->zOrder(), face.body()->zOrder());
            EXPECT_GT(dress_->garment(c)->zOrder(), face.faceLayer()->zOrder());
        }
    }
}

TEST_F(DressUpTest, TheFaceIsFirstReadyAfterItsFirstRestLookAndBlinksEvenDuringAFlinch) {
    const FaceRig& face = dress_->face();
    EXPECT_EQ(face.readyFlag(), 0);
    run(2.1f);
    EXPECT_EQ(face.readyFlag(), 0);
    run(0.2f);  // blink 1.0 s, rest look 0.8 s later, ready 0.4 s after that
    EXPECT_EQ(face.readyFlag(), 1);

    // A flinch at 5.8 s is still on when the blink is due at 6.0 s: the blink
    // plays anyway (in the other scenes it waits for a face at rest).
    run(3.5f);
    dress_->hitExpression();
    EXPECT_EQ(face.readyFlag(), 0);
    run(0.3f);
    EXPECT_EQ(face.readyFlag(), 0);
    const std::string lid = pictureOf(face.eyelidL());
    const int frame = std::stoi(lid.substr(lid.rfind('_') + 1));
    EXPECT_TRUE(frame >= 6 && frame <= 10) << lid << ": not a blink frame";
}

TEST_F(DressUpTest, TheEyesFollowADragAtRestAndComeBackOnRelease) {
    run(2.5f);
    const FaceRig& face = dress_->face();
    ASSERT_EQ(face.readyFlag(), 1);
    const engine::Vec2 restL = face.gazeRestL();
    down(600, 300);
    step();
    move(620, 300);
    step();
    const engine::Vec2 p = ref(620, 300);
    EXPECT_TRUE(near(face.eyeballL()->position(), restL + (p - restL) * 0.02f));
    EXPECT_TRUE(near(face.faceLayer()->position(), p * 0.01f));
    up(620, 300);
    step();
    EXPECT_TRUE(near(face.eyeballL()->position(), restL));
    EXPECT_TRUE(near(face.faceLayer()->position(), engine::Vec2()));
}

TEST_F(DressUpTest, ADoubleTapOnTheFaceFlinchesOnceWithinItsLatch) {
    run(2.5f);
    const FaceRig& face = dress_->face();
    struct Case {
        const char* name;
        float x, y;
        int latch;
    } cases[] = {{"off the face", 650, 600, 0}, {"on the face", 408, 686, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(c.x, c.y);
        tap(c.x, c.y);
        run(0.3f);  // the gesture layer waits 0.25 s for a second tap
        EXPECT_EQ(face.doubleTapLatch(), c.latch);
        EXPECT_EQ(face.readyFlag(), 1 - c.latch);
    }
    run(0.6f);
    EXPECT_EQ(face.doubleTapLatch(), 0);
}

}  // namespace
