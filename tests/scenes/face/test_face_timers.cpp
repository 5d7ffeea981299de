// The rig's timers: the blink every 5 s, the dress-up's late first ready
// flag and always-on blink, and nothing of the face firing once its scene has
// been replaced.
#include <algorithm>
#include <string>

#include "engine/director.h"
#include "engine/scene.h"
#include "face_fixture.h"

namespace face_test {
namespace {

class FaceTimers : public FaceTest {};

// A scene layer that gives the rig none of its forwards.
class BareHost : public XTLayer {
public:
    static BareHost* create() {
        auto* host = engine::makeAutoreleased<BareHost>();
        host->face_.build(host, Variant::LegCare, 2, FaceRig::Forwards<BareHost>{nullptr, nullptr, nullptr, nullptr});
        return host;
    }
    FaceRig face_;
};

TEST_F(FaceTimers, TheBlinkComesEveryFiveSecondsFromHalfASecondOrFromOneInTheDressUp) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        callLog().clear();
        show(v, 2);
        seconds(16.0f);
        const int first = v == Variant::DressUp ? 60 : 30;
        const std::vector<int> blinks = ranAt("blinkingEyeExpression", start);
        ASSERT_EQ(blinks.size(), 4u);
        for (std::size_t i = 0; i < blinks.size(); ++i) {
            EXPECT_NEAR(blinks[i] - start + 1, first + 300 * static_cast<int>(i), 2) << "blink " << i;
        }
    }
}

TEST_F(FaceTimers, ABlinkShowsTheLidsClosingTwiceAndRestsAfterwards) {
    FaceHost* host = show(Variant::LegCare, 3);
    const FaceRig& f = host->face_;
    seconds(0.55f);
    ASSERT_EQ(ranAt("blinkingEyeExpression").size(), 1u);
    EXPECT_EQ(f.readyFlag(), 0);
    EXPECT_EQ(frameShown(f.eyebrowL()), 6);
    std::vector<int> shown;
    for (int i = 0; i < 45; ++i) {
        frames(1);
        const int frame = frameShown(f.eyelidL());
        if (shown.empty() || shown.back() != frame) shown.push_back(frame);
    }
    // Closed (10) twice with the open rest lid (5) between and after.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 10), 2);
    EXPECT_EQ(shown.back(), 5);
}

TEST_F(FaceTimers, OnlyTheDressUpFaceBlinksWhileALookPlays) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        FaceHost* host = show(v, 1);
        const FaceRig& f = host->face_;
        seconds(v == Variant::DressUp ? 5.8f : 5.3f);
        ASSERT_EQ(f.readyFlag(), 1);
        host->hitExpression();  // the next blink is due 0.2 s later
        seconds(0.3f);
        EXPECT_EQ(ranAt("blinkingEyeExpression", frameNumber() - 18).size(), 1u);
        const int lid = frameShown(f.eyelidL());
        if (v == Variant::DressUp) {
            EXPECT_GE(lid, 6);  // blinking through the flinch
            EXPECT_LE(lid, 10);
            EXPECT_EQ(frameShown(f.eyebrowL()), 6);
        } else {
            EXPECT_EQ(lid, 15);  // still the flinch
            EXPECT_EQ(frameShown(f.eyebrowL()), 3);
        }
        EXPECT_EQ(f.readyFlag(), 0);
    }
}

TEST_F(FaceTimers, TheDressUpFaceFirstBecomesReadyAfterItsFirstRestLook) {
    FaceHost* host = show(Variant::DressUp, 4);
    int readyAt = -1;
    for (int i = 0; i < 180 && readyAt < 0; ++i) {
        EXPECT_EQ(host->face_.readyFlag(), 0);
        frames(1);
        if (host->face_.readyFlag() == 1) readyAt = frameNumber() - start + 1;
    }
    EXPECT_NEAR(readyAt, 132, 2);  // blink at 1.0 s, rest look at 1.8 s, ready at 2.2 s
    EXPECT_NEAR(ranAt("normalExpression", start).at(0) - start + 1, 108, 2);
}

TEST_F(FaceTimers, TheBlinkCanBeStoppedAndStartedAgain) {
    FaceHost* host = show(Variant::HelloWorld, 1);
    host->face_.stopBlinking();
    EXPECT_FALSE(host->face_.isBlinking());
    seconds(11.0f);
    EXPECT_TRUE(ranAt("blinkingEyeExpression").empty());
    const int t0 = frameNumber();
    host->face_.startBlinking(2.0f);
    EXPECT_TRUE(host->face_.isBlinking());
    seconds(7.5f);
    const std::vector<int> blinks = ranAt("blinkingEyeExpression", t0);
    ASSERT_EQ(blinks.size(), 2u);
    EXPECT_NEAR(blinks[0] - t0, 120, 2);
    EXPECT_NEAR(blinks[1] - t0, 420, 2);
}

TEST_F(FaceTimers, ARigGivenNoForwardsStillBlinksRestsAndClearsItsLatch) {
    engine::Scene* scene = engine::Scene::create();
    BareHost* host = BareHost::create();
    scene->addChild(host);
    director().runWithScene(scene);
    const FaceRig& f = host->face_;
    seconds(0.6f);
    EXPECT_EQ(f.readyFlag(), 0);  // the blink at 0.5 s
    EXPECT_TRUE(f.isBlinking());
    seconds(1.2f);
    EXPECT_EQ(f.readyFlag(), 1);  // its rest look at 1.3 s, ready at 1.7 s
    EXPECT_TRUE(host->face_.doubleTap(f.anchor(Part::Face)));
    EXPECT_EQ(f.doubleTapLatch(), 1);
    seconds(0.7f);
    EXPECT_EQ(f.doubleTapLatch(), 0);
}

TEST_F(FaceTimers, NothingOfTheFaceFiresOnceItsSceneIsReplaced) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        FaceHost* host = show(v, 3);
        seconds(2.5f);
        // A hand-over, a latch and a ready flag pending, the blink scheduled.
        host->face_.doubleTap(host->face_.anchor(Part::Face));
        host->confusedExpression();
        director().replaceScene(engine::Scene::create());
        frames(1);
        callLog().clear();
        seconds(12.0f);
        EXPECT_TRUE(callLog().empty()) << callLog().front().name << " ran on the replaced scene";
        EXPECT_NE(screen<FaceHost>(), host);
    }
}

}  // namespace
}  // namespace face_test
