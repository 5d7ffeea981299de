// Building the rig: the anchors in window points for each scene and kid, the
// kid's pictures, the scales, the draw order, the flags it starts with.
#include <string>
#include <vector>

#include "face_fixture.h"

namespace face_test {
namespace {

using screen_test::near;

// Checks the face rig as it stands once built, mostly before a look has moved anything. A test
// asks show() for a host with a given scene and kid, then reads the rig in host->face_ and
// compares it with expected points, file names and scales written out here. Expected points are in
// reference units and pass through window() first, since the rig works in window points. The last
// test feeds kid numbers outside 1 to 4 and lets the face run for two seconds.
class FaceBuild : public FaceTest {};

// Points straight from the scenes' anchor tables (reference units).
struct AnchorCase {
    Variant variant;
    int kid;
    Part part;
    engine::Vec2 reference;
};

// Both the anchor the rig stores and the place of the sprite are checked, so a right anchor that
// is not applied fails too. The dress-up rows show the shift: kid 1's body goes from x 448 in leg
// care to 408, 40 less, but its back piece only from 380 to 355.
TEST_F(FaceBuild, EachPartStandsOnItsSceneAnchorInWindowPoints) {
    const AnchorCase cases[] = {
        // The leg-care table itself.
        {Variant::LegCare, 1, Part::Body, {448, 335}},
        {Variant::LegCare, 1, Part::BackPiece, {380, 500}},
        {Variant::LegCare, 1, Part::Nose, {440, 640}},
        {Variant::LegCare, 1, Part::Lips, {443, 600}},
        {Variant::LegCare, 1, Part::EarL, {334, 663}},
        {Variant::LegCare, 3, Part::EarR, {558, 673}},
        {Variant::LegCare, 2, Part::EyeWhiteL, {380, 686}},
        {Variant::LegCare, 4, Part::EyeWhiteR, {504, 691}},
        {Variant::LegCare, 3, Part::EyeballL, {384, 687}},
        {Variant::LegCare, 4, Part::EyelidR, {504, 688}},
        {Variant::LegCare, 4, Part::EyebrowR, {514, 730}},
        {Variant::LegCare, 2, Part::Hair, {445, 765}},
        // The body wash's changes, and a point it keeps.
        {Variant::HelloWorld, 1, Part::EyeballL, {383, 687}},
        {Variant::HelloWorld, 1, Part::EyelidL, {382, 694}},
        {Variant::HelloWorld, 2, Part::EyelidL, {384, 694}},
        {Variant::HelloWorld, 3, Part::EyeballR, {510, 689}},
        {Variant::HelloWorld, 3, Part::EyeWhiteR, {510, 686}},
        {Variant::HelloWorld, 3, Part::EyelidR, {507, 693}},
        {Variant::HelloWorld, 4, Part::EyeballR, {504, 689}},
        {Variant::HelloWorld, 2, Part::EyeballR, {504, 689}},
        {Variant::HelloWorld, 3, Part::Hair, {438, 756}},
        // The dress-up: 40 to the left, with its exceptions.
        {Variant::DressUp, 1, Part::Body, {408, 335}},
        {Variant::DressUp, 2, Part::Face, {408, 686}},
        {Variant::DressUp, 4, Part::EyelidR, {464, 688}},
        {Variant::DressUp, 4, Part::Hair, {400, 775}},
        {Variant::DressUp, 1, Part::BackPiece, {355, 500}},
        {Variant::DressUp, 2, Part::BackPiece, {380, 500}},
        {Variant::DressUp, 3, Part::BackPiece, {380, 500}},
        {Variant::DressUp, 4, Part::BackPiece, {380, 500}},
        {Variant::DressUp, 1, Part::EyeballL, {343, 686}},
        {Variant::DressUp, 1, Part::EyelidL, {342, 694}},
        {Variant::DressUp, 2, Part::EyelidL, {343, 694}},
        {Variant::DressUp, 3, Part::EarR, {508, 673}},
        {Variant::DressUp, 3, Part::EyeWhiteR, {469, 686}},
        {Variant::DressUp, 3, Part::EyelidR, {465, 694}},
        {Variant::DressUp, 3, Part::Hair, {398, 760}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.variant)) + " kid " + std::to_string(c.kid) + " part " +
                     std::to_string(static_cast<int>(c.part)));
        FaceHost* host = show(c.variant, c.kid);
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(near(host->face_.anchor(c.part), window(c.reference)));
        EXPECT_TRUE(near(partOf(host->face_, c.part)->position(), window(c.reference)));
        // Kid 4 also has a front hair, which must share the Hair anchor: in the dress-up that is
        // (400, 775) for both.
        if (c.kid == 4 && c.part == Part::Hair) {
            EXPECT_TRUE(near(host->face_.frontHair()->position(), window(c.reference)));
        }
    }
}

// The expected points come from the rig's own referenceAnchors(), so this covers every part but
// cannot notice a wrong entry there; the written-out table above does that for the parts it lists.
// It holds only before the first rest look, which lowers the nose by 5 points.
TEST_F(FaceBuild, EveryPartOfEveryKidStartsOnItsOwnAnchor) {
    for (Variant v : kVariants) {
        for (int kid = 1; kid <= 4; ++kid) {
            SCOPED_TRACE(std::string(nameOf(v)) + " kid " + std::to_string(kid));
            FaceHost* host = show(v, kid);
            const std::array<engine::Vec2, FaceRig::kPartCount> ref = FaceRig::referenceAnchors(v, kid);
            for (int i = 0; i < FaceRig::kPartCount; ++i) {
                // The index serves both as Part value and as place in the anchor array, so the
                // enum and the array must keep the same order, counted from 0.
                EXPECT_TRUE(near(partOf(host->face_, static_cast<Part>(i))->position(), window(ref[i]))) << "part " << i;
            }
            EXPECT_TRUE(near(host->face_.gazeRestL(), window(ref[static_cast<int>(Part::EyeballL)])));
            EXPECT_TRUE(near(host->face_.gazeRestR(), window(ref[static_cast<int>(Part::EyeballR)])));
        }
    }
}

struct PictureCase {
    int kid;
    const char* backPiece;
    const char* body;
    const char* face;
    const char* hair;
    const char* frontHair;  // null: none
};

// Irregular names are spelled out in the table; the others follow one pattern, such as
// char3_nose.png, and are put together from k. Kid 3 shares CHa2.png with kid 2, so a name made
// from the kid's number would be wrong for its back piece.
TEST_F(FaceBuild, EachKidWearsItsOwnPicturesAndKid3BorrowsTheSecondBackPiece) {
    const PictureCase cases[] = {
        {1, "CHa1.png", "Char1_Body.png", "char1_face.png", "char1_hair_f.png", nullptr},
        {2, "CHa2.png", "Char2_Body.png", "char2_face.png", "char2_hair.png", nullptr},
        {3, "CHa2.png", "Char3_Body.png", "char3_face.png", "char3_hair_f.png", nullptr},
        {4, "CHa4.png", "Char4_Body.png", "char4_face.png", "char4_hair_B.png", "char4_hair_F.png"},
    };
    for (Variant v : kVariants) {
        for (const PictureCase& c : cases) {
            SCOPED_TRACE(std::string(nameOf(v)) + " kid " + std::to_string(c.kid));
            const FaceRig& f = show(v, c.kid)->face_;
            const std::string k = "char" + std::to_string(c.kid);
            EXPECT_EQ(pictureOf(f.backPiece()), c.backPiece);
            EXPECT_EQ(pictureOf(f.body()), c.body);
            EXPECT_EQ(pictureOf(f.face()), c.face);
            EXPECT_EQ(pictureOf(f.hair()), c.hair);
            // No front hair becomes an empty string on both sides, so neither pictureOf() nor the
            // comparison is given a null. A front hair on kid 1 would fail as a name against an
            // empty string.
            EXPECT_EQ(f.frontHair() ? pictureOf(f.frontHair()) : std::string(), c.frontHair ? c.frontHair : "");
            EXPECT_EQ(pictureOf(f.nose()), k + "_nose.png");
            EXPECT_EQ(pictureOf(f.earL()), k + "_ear_L.png");
            EXPECT_EQ(pictureOf(f.earR()), k + "_ear_R.png");
            EXPECT_EQ(pictureOf(f.eyeWhiteL()), k + "_eye_whitepart_L.png");
            EXPECT_EQ(pictureOf(f.eyeWhiteR()), k + "_eye_whitepart_R.png");
            EXPECT_EQ(pictureOf(f.eyeballL()), k + "_eyeball_L.png");
            EXPECT_EQ(pictureOf(f.eyeballR()), k + "_eyeball_R.png");
            // The lids are built on frame 1, though the rest look later leaves them on frame 5;
            // the brows (5) and the lips (14) already start on their rest frames.
            EXPECT_EQ(pictureOf(f.eyelidL()), k + "_eyeani_L_1.png");
            EXPECT_EQ(pictureOf(f.eyelidR()), k + "_eyeani_R_1.png");
            EXPECT_EQ(pictureOf(f.eyebrowL()), k + "_eyebrow_L_5.png");
            EXPECT_EQ(pictureOf(f.eyebrowR()), k + "_eyebrow_R_5.png");
            EXPECT_EQ(pictureOf(f.lips()), k + "_lips_14.png");
            // Every picture the rig names was found (a missing one leaves an empty sprite).
            for (const KivImage* part : {f.backPiece(), f.body(), f.face(), f.hair(), f.lips(), f.eyelidL(), f.eyebrowR()}) {
                EXPECT_GT(part->contentSize().width, 0);
            }
        }
    }
}

TEST_F(FaceBuild, BodyAndBigPartsAreFittedAndTheEyesTakeTheUniformScale) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        // Kid 4 is the one with a front hair. For the others frontHair() is null, and the loop
        // below would read through a null pointer.
        const FaceRig& f = show(v, 4)->face_;
        EXPECT_FLOAT_EQ(f.s(), kS);
        // These scales hold for a freshly built rig only: the rest look brings the face to the
        // uniform scale s and the lips to 0.7 of it.
        for (const KivImage* fitted : {f.backPiece(), f.body(), f.earL(), f.earR(), f.face(), f.frontHair(), f.nose(),
                                       f.eyelidL(), f.eyelidR(), f.eyebrowL(), f.eyebrowR(), f.hair(), f.lips()}) {
            EXPECT_FLOAT_EQ(fitted->scaleX(), kSx);
            EXPECT_FLOAT_EQ(fitted->scaleY(), kSy);
        }
        for (const KivImage* eye : {f.eyeWhiteL(), f.eyeWhiteR(), f.eyeballL(), f.eyeballR()}) {
            EXPECT_FLOAT_EQ(eye->scaleX(), kS);
            EXPECT_FLOAT_EQ(eye->scaleY(), kS);
        }
    }
}

TEST_F(FaceBuild, BackPieceThenBodyThenTheFaceLayerWithThePartsInDrawingOrder) {
    for (Variant v : kVariants) {
        for (int kid = 1; kid <= 4; ++kid) {
            SCOPED_TRACE(std::string(nameOf(v)) + " kid " + std::to_string(kid));
            FaceHost* host = show(v, kid);
            const FaceRig& f = host->face_;
            const std::vector<engine::Node*> scene = host->children();
            ASSERT_GE(scene.size(), 3u);
            EXPECT_EQ(scene[0], f.backPiece());
            EXPECT_EQ(scene[1], f.body());
            EXPECT_EQ(scene[2], f.faceLayer());
            EXPECT_EQ(f.backPiece()->zOrder(), 0);
            EXPECT_EQ(f.body()->zOrder(), 0);
            // Leg care alone lifts the face layer, to 3, so z orders 1 and 2 stay free between the
            // body and the face.
            EXPECT_EQ(f.faceLayer()->zOrder(), v == Variant::LegCare ? 3 : 0);

            std::vector<engine::Node*> expected = {host->underFace_, f.earL(), f.earR(), f.face()};
            // Kid 4's front hair comes straight after the face and before the nose and eyes, while
            // hair() comes near the end, after the brows.
            if (kid == 4) expected.push_back(f.frontHair());
            for (engine::Node* n : std::initializer_list<engine::Node*>{
                     f.nose(), f.eyeWhiteL(), f.eyeWhiteR(), f.eyeballL(), f.eyeballR(), f.eyelidL(), f.eyelidR(),
                     f.eyebrowL(), f.eyebrowR(), f.hair(), f.lips()}) {
                expected.push_back(n);
            }
            // Comparing the whole list also catches an extra, missing or doubled child, not just a
            // wrong order.
            EXPECT_EQ(f.faceLayer()->children(), expected);
        }
    }
}

TEST_F(FaceBuild, TheFaceLayerIsAnInvisibleOriginAndOnlyTheDressUpStartsNotReady) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        const FaceRig& f = show(v, 2)->face_;
        // The parts are children of this layer, so their own positions can be compared with window
        // points only while it stays at (0, 0).
        EXPECT_TRUE(near(f.faceLayer()->position(), {0, 0}));
        EXPECT_EQ(f.faceLayer()->contentSize(), engine::Size(0, 0));
        EXPECT_EQ(f.faceLayer()->opacity(), 0);
        EXPECT_FALSE(f.faceLayer()->isPlain());
        EXPECT_TRUE(near(f.faceLayerBase(), {0, 0}));
        EXPECT_EQ(f.readyFlag(), v == Variant::DressUp ? 0 : 1);
        EXPECT_EQ(f.doubleTapLatch(), 0);
        EXPECT_TRUE(f.isBlinking());
        EXPECT_EQ(f.kid(), 2);
    }
}

TEST_F(FaceBuild, AKidNumberOutsideOneToFourIsLoggedAndShownAsKid1) {
    for (int kid : {0, 5, -1}) {
        SCOPED_TRACE(kid);
        // Cleared on each pass, so the message found below belongs to this kid number.
        logs_.clear();
        FaceHost* host = show(Variant::HelloWorld, kid);
        EXPECT_EQ(host->face_.kid(), 1);
        EXPECT_EQ(pictureOf(host->face_.face()), "char1_face.png");
        EXPECT_TRUE(logged("kid " + std::to_string(kid) + " is not one of 1 to 4"));
        seconds(2);  // it blinks and rests like any face
        EXPECT_EQ(host->face_.readyFlag(), 1);
    }
}

}  // namespace
}  // namespace face_test
