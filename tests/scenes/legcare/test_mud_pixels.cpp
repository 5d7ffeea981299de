// The leg's mud layer drawn by the GL renderer: a stroke of the foot scrubber
// shows the clean leg along its path and leaves the mud everywhere else, frame
// after frame, and a re-created GL surface (the second renderer start of an
// Android surface loss) shows the same pixels again. The layer's tiles show
// what the whole layer drawn as one quad showed, for less fill, and so does
// the still room behind the leg from the leg's entry on.
#include <cstdlib>

#include "engine/scene.h"
#include "kit/KivImage.h"
#include "scene_pixels_fixture.h"
#include "scenes/legcare/LegCare.h"
#include "scenes/legcare/MudLayer.h"
#include "scenes/legcare/StillRoom.h"
#include "shell/AppLaunch.h"

namespace engine::test {
namespace {

class MudPixels : public ScenePixelsTest {
protected:
    void SetUp() override {
        ScenePixelsTest::SetUp();
        legCare_ = start<LegCare>(LegCare::scene());
        ASSERT_NE(legCare_, nullptr);
    }

    // Straight into the leg phase, the tray and the entry settled.
    // In play the germs and nails have left the window by then; here they are
    // put out of sight, so that their idle wiggles do not change the picture.
    void legIn() {
        run(6.1f);  // the last tray icon's jelly has settled
        legCare_->leg_entry(0);
        for (int i = 0; i < LegCare::kGerms; ++i) legCare_->germ(i)->applyHidden(true);
        for (int i = 0; i < LegCare::kNails; ++i) legCare_->nail(i)->applyHidden(true);
        run(1.2f);
    }

    // A horizontal stroke of the foot scrubber along y, the finger from x0 to
    // x1 (reference units), about two window points a frame, then lifted.
    void scrub(float x0, float x1, float y) {
        director().queueTouchesBegin({1}, at(80, 270));
        step();
        for (float x = x0; x <= x1; x += 5) {
            director().queueTouchesMove({1}, at(x, y));
            step();
        }
        director().queueTouchesEnd({1}, at(x1, y));
        step();
        run(1.2f);  // the hint has shrunk away, a swept leaf has flown off
    }

    // Pixels below the face (reference y under 600), where nothing moves once
    // the stroke has settled, that differ by more than 2 in a channel.
    static std::size_t differingBelowFace(const Image& a, const Image& b) {
        std::size_t n = 0;
        for (int y = 0; y < static_cast<int>(600 * 960.0f / 1024); ++y) {
            for (int x = 0; x < 640; ++x) {
                const Rgba p = engine::test::at(a, x, y), q = engine::test::at(b, x, y);
                for (int i = 0; i < 3; ++i) {
                    if (std::abs(p[i] - q[i]) > 2) {
                        ++n;
                        break;
                    }
                }
            }
        }
        return n;
    }

    // Pixels of a region (reference units) where the mud shows in `muddy` and
    // not in `clean`, and how many of them match `frame` within 3 per channel
    // to either picture.
    struct Tally {
        int mudPixels = 0, likeMud = 0, likeClean = 0;
    };
    static Tally tally(const Image& frame, const Image& muddy, const Image& clean, float x0, float y0, float x1,
                       float y1) {
        Tally t;
        const float toPixelX = 640.0f / 768, toPixelY = 960.0f / 1024;
        for (int y = static_cast<int>(y0 * toPixelY); y < static_cast<int>(y1 * toPixelY); ++y) {
            for (int x = static_cast<int>(x0 * toPixelX); x < static_cast<int>(x1 * toPixelX); ++x) {
                const Rgba m = engine::test::at(muddy, x, y), c = engine::test::at(clean, x, y);
                const Rgba f = engine::test::at(frame, x, y);
                auto close = [](const Rgba& a, const Rgba& b) {
                    for (int i = 0; i < 3; ++i) {
                        if (std::abs(a[i] - b[i]) > 3) return false;
                    }
                    return true;
                };
                if (close(m, c)) continue;  // no mud to see here
                ++t.mudPixels;
                t.likeMud += close(f, m);
                t.likeClean += close(f, c);
            }
        }
        return t;
    }

    // The frame as drawn and as it was drawn before the tiles and the still
    // room (the whole layer as one blended quad over every picture under
    // it); the same pixels, for at least `saved` full frames less fill.
    void expectLikeOneQuad(const char* moment, double saved) {
        MudLayer& mud = *legCare_->mudLayer();
        StillRoom& room = *legCare_->stillRoom();
        const Drawn tiled = drawAgain();
        mud.drawAsOneQuad(true);
        room.drawPictures(true);
        const Drawn whole = drawAgain();
        mud.drawAsOneQuad(false);
        room.drawPictures(false);
        EXPECT_EQ(differingPixels(tiled.image, whole.image), 0u) << moment;
        EXPECT_LE(tiled.fill, whole.fill - saved) << moment;
    }

    int tiles(KivTiles::State s) const { return legCare_->mudLayer()->tiles().count(s); }
    int allTiles() const { return legCare_->mudLayer()->tiles().columns() * legCare_->mudLayer()->tiles().rows(); }

    LegCare* legCare_ = nullptr;
};

TEST_F(MudPixels, TilesShowWhatTheWholeLayerShowedForLessFill) {
    run(1);
    // Whole, the layer hides the background, the kid's body and the clean leg.
    ASSERT_EQ(tiles(KivTiles::State::Opaque), allTiles());
    expectLikeOneQuad("the body phase", 1.0);
    legIn();
    ASSERT_EQ(tiles(KivTiles::State::Opaque), allTiles());
    expectLikeOneQuad("the leg in", 1.0);

    scrub(330, 430, 470);
    ASSERT_FALSE(legCare_->mudDone());
    EXPECT_GT(tiles(KivTiles::State::Mixed), 0);
    // Once scrubbed, what is under the layer shows through it: the still room.
    ASSERT_TRUE(legCare_->stillRoom()->shows());
    expectLikeOneQuad("after one stroke", 1.0);

    // Strokes over the same rows wear the tiles there down to nothing.
    for (int i = 0; i < 3; ++i) scrub(330, 430, 470);
    ASSERT_FALSE(legCare_->mudDone());
    ASSERT_GT(tiles(KivTiles::State::Clear), 0) << "the strokes should clear whole tiles";
    expectLikeOneQuad("tiles scrubbed clear", 1.0);
}

TEST_F(MudPixels, StrokeShowsTheCleanLegOnItsPathAndMudAwayAndSurvivesANewSurface) {
    legIn();
    const Image muddy = frame();
    scrub(330, 430, 470);
    ASSERT_GT(legCare_->mudLayer()->stampCount(), 0u);
    ASSERT_FALSE(legCare_->mudDone());
    const Image scrubbed = frame();
    step(3);
    EXPECT_EQ(differingBelowFace(scrubbed, frame()), 0u) << "the stroke holds frame after frame";

    // The GL surface goes and comes back: a new context, and the game's second start.
    context.reset();
    context = EglOffscreenContext::create(640, 960);
    ASSERT_NE(context, nullptr);
    device->setFrameFramebuffer(context->frameFramebuffer());
    EXPECT_FALSE(AppLaunch::onRendererInit(640, 960));
    step();
    const Image recreated = frame();

    // The whole snapshot erased gives the clean picture to compare with.
    legCare_->mudLayer()->clearAway();
    step();
    const Image clean = frame();
    if (const char* dir = std::getenv("MUD_PIXELS_DIR")) {
        muddy.savePng(std::string(dir) + "/muddy.png", false);
        scrubbed.savePng(std::string(dir) + "/scrubbed.png", false);
        recreated.savePng(std::string(dir) + "/recreated.png", false);
        clean.savePng(std::string(dir) + "/clean.png", false);
    }

    // Along the stroke (between the finger and the scrub head), the clean leg.
    const Tally path = tally(scrubbed, muddy, clean, 360, 462, 470, 478);
    ASSERT_GT(path.mudPixels, 200) << "the stroke should cross mud";
    EXPECT_EQ(path.likeClean, path.mudPixels);
    // Well away from it, the mud.
    const Tally away = tally(scrubbed, muddy, clean, 400, 340, 600, 380);
    ASSERT_GT(away.mudPixels, 200);
    EXPECT_EQ(away.likeMud, away.mudPixels);

    // After the new surface the same pixels read the same.
    EXPECT_EQ(differingBelowFace(scrubbed, recreated), 0u);
    EXPECT_EQ(tally(recreated, muddy, clean, 360, 462, 470, 478).likeClean, path.mudPixels);
    EXPECT_EQ(tally(recreated, muddy, clean, 400, 340, 600, 380).likeMud, away.mudPixels);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(MudPixels, OnceTheMudIsOffTheStillRoomShowsWhatItsPicturesShowedForLessFill) {
    run(1);
    ASSERT_FALSE(legCare_->stillRoom()->shows()) << "not before the leg comes";
    legIn();
    ASSERT_TRUE(legCare_->stillRoom()->shows());
    // The scrub head (a hundred reference units right of the finger) over every mud point.
    director().queueTouchesBegin({1}, at(80, 270));
    step();
    for (int i = 0; i < LegCare::kMudPoints; ++i) {
        const Vec2 p = legCare_->mudPoint(i)->position();
        director().queueTouchesMove({1}, {director().convertToUI(Vec2(p.x - 100 * 320.0f / 768, p.y))});
        step();
    }
    director().queueTouchesEnd({1}, at(80, 270));
    step();
    ASSERT_TRUE(legCare_->mudDone());
    ASSERT_TRUE(legCare_->stillRoom()->shows()) << "drawn again without the mud";
    run(2);  // the stars have flown

    StillRoom& room = *legCare_->stillRoom();
    room.drawPictures(true);
    const Drawn pictures = drawAgain();
    room.drawPictures(false);
    const Drawn still = drawAgain();
    EXPECT_EQ(differingPixels(still.image, pictures.image), 0u);
    // The background, the dark of the room and the kid, for one opaque quad.
    EXPECT_LT(still.fill, pictures.fill - 1.0);
    EXPECT_TRUE(legCare_->background()->isVisible()) << "the pictures stay shown";

    // A new GL surface: the room is drawn again.
    context.reset();
    context = EglOffscreenContext::create(640, 960);
    ASSERT_NE(context, nullptr);
    device->setFrameFramebuffer(context->frameFramebuffer());
    EXPECT_FALSE(AppLaunch::onRendererInit(640, 960));
    EXPECT_EQ(differingPixels(drawAgain().image, pictures.image), 0u) << "after a new surface";
}

}  // namespace
}  // namespace engine::test
