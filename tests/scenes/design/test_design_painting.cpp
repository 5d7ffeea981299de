// The design scene's painting: the pencils and their colours, the eraser, the
// rainbow, brush shapes, the stamps a stroke lays, and what the scene asks
// the host and the analytics when it opens.
#include <chrono>
#include <cfloat>
#include <cmath>
#include <thread>

#include "design_fixture.h"
#include "engine/http_client.h"
#include "engine/texture.h"
#include "loopback_http_server.h"

namespace {

using design_test::DesignTest;
using engine::Vec2;
using screen_test::near;

constexpr engine::BlendFunc kPaint{engine::blend::kOne, engine::blend::kOneMinusSrcAlpha};
constexpr engine::BlendFunc kErase{engine::blend::kZero, engine::blend::kOneMinusSrcAlpha};

using DesignPainting = DesignTest;

TEST_F(DesignPainting, OpeningAsksTheHostForAnAdAndSendsItsScreenName) {
    testing_support::LoopbackHttpServer server(testing_support::LoopbackHttpServer::Mode::Answer, 200, "ok");
    GoogleAnalytics::setEndpoint(server.url("/collect"));
    calls_.clear();
    trace_.clear();
    open();
    // Until the hit is answered; the guard only stops a hang.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (engine::HttpClient::shared().pendingCount() > 0 && std::chrono::steady_clock::now() < guard) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(traced("http-done 200").size(), 1u);
    const std::vector<std::string> hits = traced("http GET ");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], "http GET " + GoogleAnalytics::hitUrl("Design_View"));
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"hideMore", "mainScreenFalse", "showInterstitialAd"}));
    EXPECT_EQ(scenesStarted(), std::vector<std::string>{"Design"});
    EXPECT_EQ(pictureOf(design_->brush()), "Main_Brush_1.png");
    EXPECT_EQ(design_->brush()->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(design_->brush()->blendFunc(), kPaint);
    EXPECT_EQ(design_->brush()->zOrder(), -1);
    // Left by tinting the colour strip: pencil 24's colour.
    EXPECT_EQ(design_->pencilColour(), (engine::Color3B{38, 43, 26}));
}

TEST_F(DesignPainting, EveryPencilHasItsTagAndTheColourStripItsColour) {
    struct Case {
        int i;
        engine::Color3B colour;
    } cases[] = {{3, {235, 0, 0}},      {4, {89, 100, 0}},     {5, {100, 150, 236}}, {6, {122, 0, 0}},
                 {7, {208, 28, 112}},   {8, {235, 138, 0}},    {9, {231, 182, 1}},   {10, {227, 206, 100}},
                 {11, {0, 0, 0}},       {12, {120, 236, 50}},  {13, {32, 0, 236}},   {14, {30, 146, 146}},
                 {15, {38, 170, 208}},  {16, {135, 36, 132}},  {17, {177, 0, 236}},  {18, {147, 40, 10}},
                 {19, {235, 36, 132}},  {20, {185, 133, 57}},  {21, {222, 191, 163}}, {22, {230, 231, 131}},
                 {23, {122, 123, 124}}, {24, {38, 43, 26}}};
    EXPECT_EQ(design_->pencil(1)->fetchTag(), 2001);
    EXPECT_EQ(design_->pencil(2)->fetchTag(), 2002);
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(design_->pencil(1)->normalImage())), "eraser.png");
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(design_->pencil(2)->normalImage())), "multicolor.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(design_->pencil(c.i)->fetchTag(), 2000 + c.i);
        EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(design_->pencil(c.i)->normalImage())), "pencil-icon02.png");
        EXPECT_EQ(design_->colourPencil(c.i)->color(), c.colour);
        choosePencil(c.i);
        EXPECT_EQ(design_->brush()->color(), c.colour);
        EXPECT_EQ(design_->brush()->blendFunc(), kPaint);
        EXPECT_FALSE(design_->multicolour());
    }
    // The colour strip fires nothing: its items have no handler.
    for (int i = 1; i <= Design::kPencils; ++i) EXPECT_FALSE(design_->colourPencil(i)->hasCallback());
}

TEST_F(DesignPainting, PencilElevenPaintsBlackAndTheEraserAfterItKeepsBlackButErases) {
    choosePencil(11);
    EXPECT_EQ(design_->brush()->color(), (engine::Color3B{0, 0, 0}));
    EXPECT_FALSE(design_->erasing());
    choosePencil(1);
    EXPECT_EQ(design_->brush()->color(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(design_->brush()->blendFunc(), kErase);
    EXPECT_TRUE(design_->erasing());
    // Any pencil after it paints again.
    choosePencil(5);
    EXPECT_EQ(design_->brush()->blendFunc(), kPaint);
    EXPECT_EQ(effectsPlayed("Button.m4a"), 3u);
}

TEST_F(DesignPainting, AStrokeLaysOneStampPerPointOfDistanceEndingUnderTheFinger) {
    struct Case {
        float distance;
        std::size_t stamps;
    } cases[] = {{10.6f, 11}, {0, 1}, {200, 201}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const Vec2 from(60, 400), to(60 + c.distance, 400);
        downAt(from);
        step();
        const std::size_t afterDab = design_->canvas().loggedStamps();
        EXPECT_EQ(afterDab, 1u);  // the press leaves a dab
        moveAt(to);
        step();
        EXPECT_EQ(design_->canvas().loggedStamps() - afterDab, c.stamps);
        EXPECT_TRUE(near(design_->brush()->position(), to, 0.02f));
        upAt(to);
        step();
        EXPECT_EQ(design_->canvas().loggedStamps(), 0u);  // kept when the finger lifted
    }
}

// A finger the host reports far off the screen, at infinity or at no number at
// all: a stroke stamps only the part of the move within a brush's reach of
// the canvas (never more stamps than its diagonal and that reach), a move
// wholly off it none, and points that are not numbers are dropped (logged
// once); an end at no number still lifts the finger.
TEST_F(DesignPainting, AMoveFarOffTheCanvasStampsOnlyAlongTheCanvas) {
    const float nan = std::nanf(""), inf = INFINITY;
    const Vec2 start(120, 160);  // view pixels (y down) over the canvas
    struct Case {
        const char* what;
        Vec2 to, back;  // view pixels: a move there, then one further on
        std::size_t fewest, most;
    } cases[] = {
        {"a million pixels right and back", {1e6f, 160}, {120, 160}, 2 * 200, 2 * 450},
        {"a million pixels up and left, off and on", {-1e6f, -1e6f}, {-2e6f, 3e6f}, 100, 450},
        {"1e12 and FLT_MAX", {1e12f, 160}, {FLT_MAX, FLT_MAX}, 200, 450},
        {"infinity", {inf, 160}, {-inf, -inf}, 0, 0},
        {"not a number", {nan, 160}, {120, nan}, 0, 0},
    };
    const engine::Size window = director().winSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director().queueTouchesBegin({kFinger}, {start});
        step();
        const std::size_t afterDab = design_->canvas().loggedStamps();
        director().queueTouchesMove({kFinger}, {c.to});
        step();
        director().queueTouchesMove({kFinger}, {c.back});
        step();
        const std::size_t stamps = design_->canvas().loggedStamps() - afterDab;
        EXPECT_GE(stamps, c.fewest);
        EXPECT_LE(stamps, c.most);
        const Vec2 brush = design_->brush()->position();
        EXPECT_TRUE(std::isfinite(brush.x) && std::isfinite(brush.y));
        EXPECT_LT(std::abs(brush.x), window.width * 2) << "the last stamp is within reach of the canvas";
        EXPECT_LT(std::abs(brush.y), window.height * 2);
        director().queueTouchesEnd({kFinger}, {Vec2(nan, nan)});
        step();
        EXPECT_EQ(director().activeTouchCount(), 0u);
    }
    EXPECT_EQ(traced("log input: a touch at a point that is not a number was dropped").size(), 1u);
}

TEST_F(DesignPainting, TheRainbowTurnsOneStepPerStampAndResumesWhereItStopped) {
    choosePencil(2);
    EXPECT_TRUE(design_->multicolour());
    // The first stamp still has the colour of the pencil before.
    EXPECT_EQ(design_->brush()->color(), (engine::Color3B{38, 43, 26}));
    downAt({20, 400});
    step();
    moveAt({20 + 254, 400});  // 255 stamps
    step();
    upAt({274, 400});
    step();
    EXPECT_EQ(design_->rainbowColour(), (engine::Color3B{255, 0, 255}));
    EXPECT_EQ(design_->brush()->color(), (engine::Color3B{255, 0, 255}));
    EXPECT_EQ(design_->rainbowPhase(), 2);

    choosePencil(5);
    stroke({20, 380}, {120, 380});
    EXPECT_EQ(design_->rainbowColour(), (engine::Color3B{255, 0, 255}));
    choosePencil(2);
    stroke({20, 360}, {20, 360});  // one stamp
    EXPECT_EQ(design_->rainbowColour(), (engine::Color3B{254, 0, 255}));
}

TEST_F(DesignPainting, TheRainbowGoesRoundInFifteenHundredThirtySteps) {
    struct Case {
        int steps;
        engine::Color3B colour;
        int phase;
    } cases[] = {{255, {255, 0, 255}, 2},  {510, {0, 0, 255}, 3},   {765, {0, 255, 255}, 4},
                 {1020, {0, 255, 0}, 5}, {1275, {255, 255, 0}, 6}, {1530, {255, 0, 0}, 1}};
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        for (; done < c.steps; ++done) design_->Change_Color_Scheduler();
        EXPECT_EQ(design_->rainbowColour(), c.colour);
        EXPECT_EQ(design_->rainbowPhase(), c.phase);
    }
}

TEST_F(DesignPainting, ABrushShapeChangesThePictureButNotColourOrBlend) {
    choosePencil(1);
    mainButton(2);
    for (int i : {12, 1, 7}) {
        SCOPED_TRACE(i);
        KivButtonImage* shape = item(design_->brushStrip(), 1000 + i);
        ASSERT_NE(shape, nullptr);
        shape->activate();
        EXPECT_EQ(pictureOf(design_->brush()), "Main_Brush_" + std::to_string(i) + ".png");
        EXPECT_EQ(design_->brush()->color(), (engine::Color3B{38, 43, 26}));
        EXPECT_EQ(design_->brush()->blendFunc(), kErase);
        EXPECT_NEAR(design_->brush()->scaleX(), kSx, 1e-6);
        EXPECT_NEAR(design_->brush()->scaleY(), kSy, 1e-6);
    }
    // The first shape on screen fires from a real tap too.
    tapAt(onScreen(item(design_->brushStrip(), 1002)));
    EXPECT_EQ(design_->brushShape(), 2);
}

TEST_F(DesignPainting, TwoQuickTapsOnAPencilDoNotLeaveItHigher) {
    KivButtonImage* pencil = design_->pencil(3);
    KivButtonImage* colour = design_->colourPencil(3);
    const float rest = pencil->position().y;
    const Vec2 at = onScreen(pencil);
    tapAt(at);
    step(4);  // under 0.15 s after the first tap
    tapAt(at);
    run(0.5f);
    EXPECT_NEAR(pencil->position().y, rest, 1e-4);
    EXPECT_NEAR(colour->position().y, rest, 1e-4);
    EXPECT_EQ(pencil->numberOfRunningActions(), 0u);
}

TEST_F(DesignPainting, ATouchOnAStickerPaintsNothingAndOnTheCanvasADab) {
    const int tag = placeSticker(2, 3);
    run(0.6f);
    KivImage* sticker = design_->sticker(tag);
    ASSERT_NE(sticker, nullptr);
    downAt(sticker->position());
    step();
    EXPECT_EQ(design_->selectedSticker(), tag);
    EXPECT_EQ(design_->canvas().loggedStamps(), 0u);
    upAt(sticker->position());
    step();
    downAt({40, 420});
    step();
    EXPECT_EQ(design_->selectedSticker(), 0);
    EXPECT_EQ(design_->canvas().loggedStamps(), 1u);
    upAt({40, 420});
    step();
}

}  // namespace
