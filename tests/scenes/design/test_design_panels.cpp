// The design scene's bar and strips, stickers (placing, dragging, mirroring,
// pinching), clearing, the snapshot behind the canvas, and the ways out.
#include <filesystem>
#include <fstream>

#include "design_fixture.h"
#include "engine/notification_center.h"
#include "engine/texture.h"
#include "engine/transition_scene.h"
#include "screens/MainView.h"
#include "screens/SelectView.h"

namespace {

using design_test::DesignTest;
using engine::Vec2;
using screen_test::near;

using DesignPanels = DesignTest;

// Which strips show: paint 1, paint 2, brushes, clip-art 1, clip-art 2.
std::vector<bool> shown(const Design* d) {
    // A strip counts as shown only when its menu is both visible and touch enabled, so a false
    // entry doesn't tell which of the two is missing. The order of this list is the order of the
    // flags in the expectations.
    std::vector<bool> out;
    for (KivScroll* strip :
         {d->paint1Strip(), d->paint2Strip(), d->brushStrip(), d->clipArt1Strip(), d->clipArt2Strip()}) {
        out.push_back(strip->menu()->isVisible() && strip->menu()->isTouchEnabled());
    }
    return out;
}

// The cases build on each other. Button 1 comes after 4, so the pencils have to return from being
// hidden, and 5 follows 1, so the unchanged strips it expects are the pencils'.
TEST_F(DesignPanels, TheMainButtonsShowTheirStripsAndTheSceneOpensWithThePencils) {
    EXPECT_EQ(shown(design_), (std::vector<bool>{true, true, false, false, false}));
    struct Case {
        int button;
        std::vector<bool> strips;
    } cases[] = {{2, {false, false, true, false, false}},
                 {3, {false, false, false, true, false}},
                 {4, {false, false, false, false, true}},
                 {1, {true, true, false, false, false}},
                 {5, {true, true, false, false, false}}};  // clear leaves the strips alone
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        mainButton(c.button);
        EXPECT_EQ(shown(design_), c.strips);
    }
    // The count runs over the whole loop: five presses, one sound each, the clear button included.
    EXPECT_EQ(effectsPlayed("Button.m4a"), 5u);
}

TEST_F(DesignPanels, ThePencilStripsLieOnEachOtherAndAreResetWhenAnotherStripShows) {
    KivScroll* lower = design_->paint1Strip();
    KivScroll* upper = design_->paint2Strip();
    // Taken before the drag, since both strips must come back to exactly this point at the end.
    const Vec2 start = upper->menu()->position();
    EXPECT_TRUE(near(lower->menu()->position(), start));
    // A drag along the strip moves both.
    const Vec2 on = onScreen(design_->pencil(5));
    downAt(on);
    step();
    // Five steps of 8 points carry the finger 40 to the left. The check below asks for more than
    // 30, which leaves 10 for movement that doesn't reach the strip.
    for (int k = 1; k <= 5; ++k) {
        moveAt(on - Vec2(8.0f * k, 0));
        step();
    }
    upAt(on - Vec2(40, 0));
    step();
    EXPECT_LT(upper->menu()->position().x, start.x - 30);
    EXPECT_TRUE(near(lower->menu()->position(), upper->menu()->position()));
    // Showing the brushes hides the pencils, and the scrolled position must be dropped with them,
    // on the lower strip as well as the upper.
    mainButton(2);
    run(0.1f);
    EXPECT_TRUE(near(upper->menu()->position(), start));
    EXPECT_TRUE(near(lower->menu()->position(), start));
}

TEST_F(DesignPanels, AStickerFliesFromWhereItWasTappedToTheMiddleAndTagsCountUp) {
    const int tag = placeSticker(2, 3);
    // The first tag is 999999 and each further sticker takes the next number, so tags also give
    // the order of placing.
    EXPECT_EQ(tag, 999999);
    KivImage* sticker = design_->sticker(tag);
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(pictureOf(sticker), "Category2_Clip_Art_3.png");
    // The tapped point is left in the globals getposX and getposY. It has to match the centre of
    // item 4003, the third of the second clip-art strip, within 0.6 of a point.
    EXPECT_TRUE(near(Vec2(getposX, getposY), onScreen(item(design_->clipArt2Strip(), 4003)), 0.6f));
    EXPECT_NEAR(sticker->scaleX(), kSx, 1e-6);
    EXPECT_NEAR(sticker->scaleY(), kSy, 1e-6);
    // The flight to the middle takes 0.5 s, so only now can the resting place be checked.
    run(0.5f);
    EXPECT_TRUE(near(sticker->position(), ref(370, 450)));
    EXPECT_EQ(placeSticker(1, 1), 1000000);
    EXPECT_EQ(pictureOf(design_->sticker(1000000)), "Category1_Clip_Art_1.png");
    // Eight more stickers, alternating between the categories (3 from the second, 4 from the
    // first), make ten with the two above. Their tags run from 1000001 to 1000008.
    for (int k = 3; k <= 10; ++k) placeSticker(k % 2 + 1, k);
    EXPECT_EQ(design_->stickerCount(), 10);
    EXPECT_NE(design_->sticker(1000008), nullptr);
}

TEST_F(DesignPanels, DraggingAStickerFollowsTheFingerAboveTheBarAndMirrorsWithTheDrag) {
    const int tag = placeSticker(1, 2);
    // Waits out the 0.5 s flight, so that the position read next is the resting one and the finger
    // meets the sticker there.
    run(0.6f);
    KivImage* sticker = design_->sticker(tag);
    const Vec2 at = sticker->position();
    // The limit of 310 sy is about 145 window points (310 * 480 / 1024). The first move, to y =
    // 100, is therefore below it and the second, to y = 300, above.
    downAt(at);
    step();
    // Below 310 sy: mirrored to the right, not moved.
    moveAt(Vec2(at.x + 10, 100));
    step();
    EXPECT_TRUE(near(sticker->position(), at));
    EXPECT_TRUE(sticker->isFlipX());
    // Above it, to the left: moved under the finger, facing left.
    moveAt(Vec2(at.x - 20, 300));
    step();
    // The finger went down on the sticker's own position, so the sticker ends up exactly under it
    // with no grab offset to allow for.
    EXPECT_TRUE(near(sticker->position(), Vec2(at.x - 20, 300)));
    EXPECT_FALSE(sticker->isFlipX());
    upAt(Vec2(at.x - 20, 300));
    step();
    // Zero stands for no selection; lifting the finger must let go of the sticker.
    EXPECT_EQ(design_->selectedSticker(), 0);
    EXPECT_EQ(design_->canvas().loggedStamps(), 0u);  // nothing was painted
}

// The scale is the starting one times the ratio of the finger distances, then limited. 20 to 40
// doubles it, 10 to 200 would be twenty times and stops at 3 kS, and 40 to 4 would be a tenth and
// stops at kS.
TEST_F(DesignPanels, APinchScalesTheStickerByTheFingersDistanceBetweenSAndThreeS) {
    struct Case {
        float from, to;  // distance of the second finger from the first, window points
        float scale;
    } cases[] = {{20, 40, 2 * kSx}, {10, 200, 3 * kS}, {40, 4, kS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const int tag = placeSticker(1, 4);
        run(0.6f);
        KivImage* sticker = design_->sticker(tag);
        const Vec2 at = sticker->position();
        // The touches carry the ids 1 and 2, and each gets its own step, so the scene sees the
        // second finger join a sticker the first already holds.
        downAt(at, 1);
        step();
        downAt(at + Vec2(c.from, 0), 2);
        step();
        EXPECT_EQ(design_->selectedSticker(), tag);
        moveBoth(at, at + Vec2(c.to, 0));
        step();
        EXPECT_EQ(design_->touchMode(), 2);
        // Both axes are held to the same value although a new sticker has kSx across and kSy up: a
        // pinch makes the scale uniform, starting from the x scale.
        EXPECT_NEAR(sticker->scaleX(), c.scale, 1e-4);
        EXPECT_NEAR(sticker->scaleY(), c.scale, 1e-4);
        // True only for the 20 to 40 case, the one whose scale isn't limited. The distances are
        // small whole numbers, so comparing the floats is exact.
        if (c.to == 2 * c.from) {
            EXPECT_TRUE(near(sticker->position(), at, 0.05f));
        }
        upAt(at + Vec2(c.to, 0), 2);
        step();
        // With the second finger gone the mode falls back to a single touch, while the first is
        // still down.
        EXPECT_EQ(design_->touchMode(), 1);
        upAt(at, 1);
        step();
        EXPECT_EQ(design_->canvas().loggedStamps(), 0u);
        // Clear removes this sticker; otherwise the next one would land on top of it in the
        // middle.
        mainButton(5);
    }
}

TEST_F(DesignPanels, ClearEmptiesTheCanvasAndTakesEveryStickerAwayEvenOneStillFlying) {
    stroke({40, 400}, {200, 420});
    placeSticker(1, 5);
    run(0.6f);
    const int flying = placeSticker(2, 6);
    // Counted while both stickers are children of the scene, which is why two fewer are expected
    // after the clear.
    const std::size_t children = design_->children().size();
    run(0.2f);  // under the 0.5 s of its flight
    mainButton(1);
    mainButton(5);
    EXPECT_EQ(design_->canvas().loggedStamps(), 0u);
    // The flight would have ended in this time (0.2 + 0.6 s is past 0.5 s), so a landing that
    // brought the sticker back would show below.
    run(0.6f);
    for (int tag = 999999; tag <= flying; ++tag) {
        // A sticker must be gone from the scene's own lookup and from its children, so both are
        // asked.
        EXPECT_EQ(design_->sticker(tag), nullptr);
        EXPECT_EQ(design_->getChildByTag(tag), nullptr);
    }
    EXPECT_EQ(design_->children().size(), children - 2);
    // The next sticker takes the next tag and can be handled as before.
    const int next = placeSticker(1, 1);
    EXPECT_EQ(next, flying + 1);
    run(0.6f);
    downAt(design_->sticker(next)->position());
    step();
    EXPECT_EQ(design_->selectedSticker(), next);
    upAt(design_->sticker(next)->position());
    step();
}

TEST_F(DesignPanels, HomeAndBackLeaveAtOnceForTheTitleAndTheCharacterSelect) {
    struct Case {
        bool home;
        const char* scene;
    } cases[] = {{true, "MainView"}, {false, "SelectView"}};
    // Each case leaves the scene, so each opens a new one, and the trace is cleared after that so
    // that only the scene started by leaving is listed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open();
        trace_.clear();
        if (c.home) {
            tap(680, 750);
        } else {
            back();
            step();
        }
        step();
        EXPECT_EQ(scenesStarted(), std::vector<std::string>{c.scene});
        engine::Scene* running = director().runningScene();
        // The new scene itself is running after the step, not a transition wrapped around it.
        EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running), nullptr);
        if (c.home) {
            EXPECT_NE(screen<MainView>(), nullptr);
            EXPECT_EQ(effectsPlayed("Button.m4a"), 1u);
        } else {
            EXPECT_NE(screen<SelectView>(), nullptr);
        }
    }
}

TEST_F(DesignPanels, TheStripPointersAreTheScenesWhileItShowsAndClearedWhenItGoes) {
    EXPECT_EQ(Paint1_Button_Panel_Menu, design_->paint1Strip());
    EXPECT_EQ(Paint2_Button_Panel_Menu, design_->paint2Strip());
    EXPECT_EQ(Brush_Button_Panel_Menu, design_->brushStrip());
    EXPECT_EQ(Buttons_Button_Panel_Menu, design_->clipArt1Strip());
    EXPECT_EQ(Stickers_Button_Panel_Menu, design_->clipArt2Strip());
    // A new design scene replacing this one keeps its own.
    open();
    // The new scene sets the globals while the old one is on its way out. The old one may clear
    // them only if they still point to its own strips, or the new scene would lose its pointers
    // here.
    EXPECT_EQ(Paint1_Button_Panel_Menu, design_->paint1Strip());
    EXPECT_EQ(Stickers_Button_Panel_Menu, design_->clipArt2Strip());
    // From here on only the globals are read, because design_ belongs to the scene being left.
    back();
    step(2);
    for (KivScroll* p : {Paint1_Button_Panel_Menu, Paint2_Button_Panel_Menu, Brush_Button_Panel_Menu,
                         Buttons_Button_Panel_Menu, Stickers_Button_Panel_Menu}) {
        EXPECT_EQ(p, nullptr);
    }
}

TEST_F(DesignPanels, TheBackgroundIsTheSnapshotWhenItReadsElseTheDrawingPage) {
    struct Case {
        const char* name;
        int kind;  // 0 none, 1 good, 2 truncated, 3 not a picture, 4 a folder, 5 empty, 6 far too wide
        bool snapshot;
    } cases[] = {{"missing", 0, false}, {"good", 1, true},   {"truncated", 2, false}, {"garbage", 3, false},
                 {"folder", 4, false},  {"empty", 5, false}, {"too wide", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a file or a folder under this name, and remove_all takes
        // either.
        std::filesystem::remove_all(snapshotPath());
        if (c.kind >= 1 && c.kind <= 2) writeSnapshot(300, 400);
        if (c.kind == 2) std::filesystem::resize_file(snapshotPath(), std::filesystem::file_size(snapshotPath()) / 2);
        if (c.kind == 3) std::ofstream(snapshotPath()) << "not a picture at all";
        if (c.kind == 4) std::filesystem::create_directory(snapshotPath());
        // The braces matter: with round brackets this statement would declare a function named
        // snapshotPath and create no file.
        if (c.kind == 5) std::ofstream{snapshotPath()};
        if (c.kind == 6) writeSnapshot(5000, 2);  // a real picture, but no picture of the window
        // Clears older messages, so the fall-back must be logged by this very opening.
        logs_.clear();
        open();
        KivImage* background = design_->background();
        ASSERT_NE(background, nullptr);
        EXPECT_TRUE(near(background->position(), Vec2(160, 240)));
        // The picture is not stretched to the window: a 300 x 400 snapshot keeps its size, centred
        // in 320 x 480.
        EXPECT_EQ(background->scaleX(), 1.0f);
        if (c.snapshot) {
            EXPECT_EQ(design_->backgroundSource(), snapshotPath());
            EXPECT_EQ(background->contentSize(), engine::Size(300, 400));
        } else {
            EXPECT_EQ(pictureOf(background), "Background_Drawing.png");
            EXPECT_EQ(background->contentSize(), engine::Size(320, 480));
            EXPECT_TRUE(logged("Image_Save.png")) << "the fall-back is not logged";
        }
    }
    // Leaves no snapshot behind, as the last case wrote one that can't be used.
    std::filesystem::remove_all(snapshotPath());
}

TEST_F(DesignPanels, ASecondVisitShowsTheNewSnapshotNotTheOldOne) {
    // The two snapshots differ in size, so the texture's width alone tells which one is shown.
    writeSnapshot(320, 480);
    open();
    engine::Texture2D* first = design_->background()->texture();
    EXPECT_EQ(first->pixelsWide(), 320);
    // The dress-up scene saves again (the cache is not told on this path).
    back();
    step(2);
    writeSnapshot(200, 100);
    open();
    EXPECT_EQ(design_->background()->texture()->pixelsWide(), 200);
    EXPECT_EQ(design_->background()->texture()->pixelsHigh(), 100);
}

TEST_F(DesignPanels, ALongStrokeKeepsItsLogBoundedAndARecreatedSurfaceRestoresTheCanvas) {
    downAt({10, 300});
    step();
    // About 5000 stamps in one touch: the canvas keeps by itself on the way.
    for (int k = 0; k < 20; ++k) {
        moveAt(k % 2 ? Vec2(10, 300) : Vec2(260, 300));
        step();
        // One sweep can add its stamps on top of a log that is nearly full, so the bound allows
        // 300 beyond the limit.
        EXPECT_LT(design_->canvas().loggedStamps(), DesignCanvas::kMaxLoggedStamps + 300);
    }
    const std::size_t logged = design_->canvas().loggedStamps();
    // With an empty log the comparison after the event would prove nothing.
    EXPECT_GT(logged, 0u);
    // The surface is made again while the finger is still down; the canvas is
    // restored (on the null device there are no pixels, but nothing is lost).
    engine::NotificationCenter::shared().post("event_come_to_foreground", nullptr);
    EXPECT_EQ(design_->canvas().loggedStamps(), logged);
    upAt({10, 300});
    step();
    // Lifting the finger ends the touch and empties the log, so a count of zero doesn't mean an
    // empty canvas.
    EXPECT_EQ(design_->canvas().loggedStamps(), 0u);
}

}  // namespace
