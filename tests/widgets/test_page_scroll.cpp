// The page scroller: page layout, drags that settle on the next, previous or
// same page, drags from outside the touch area, the per-frame camera eyes, the
// tap band of its menu and the menu's state checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/KivArray.h"
#include "kit/PageScrollLayer.h"
#include "kit_fixture.h"

namespace {

using engine::MenuItem;
using engine::Vec2;

// Window 320 x 480: pages are 288 wide, so they stand 144 apart and a drag
// must exceed 288 / 6 = 48 points to change page. The menu sits at the
// window's centre, so page i is at x 160 + 144 i + the layer's x; page
// pictures are 200 x 100 (page 0 spans x 60..260, y 190..290 at rest).
constexpr float kPageY = 240;
const engine::Rect kTouchArea{0, 100, 320, 300};

class PageScrollTest : public kit_testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        pictures_.add("page.png", 200, 100);
    }
    std::vector<MenuItem*> pages(int count) {
        std::vector<MenuItem*> list;
        for (int i = 0; i < count; ++i) {
            auto* item = engine::ImageMenuItem::create("page.png", "page.png", [this](MenuItem* it) { fired_.push_back(it->tag()); });
            item->setTag(i + 1);
            list.push_back(item);
        }
        return list;
    }
    PageScrollLayer* addPages(int count = 3) {
        PageScrollLayer* layer = PageScrollLayer::create(pages(count), kTouchArea);
        scene()->addChild(layer);
        return layer;
    }
    // Press, a few moves in equal steps, release at the end point.
    void dragBy(float fromX, float dx, float y = kPageY) {
        down({fromX, y});
        step();
        for (int i = 1; i <= 4; ++i) {
            move({fromX + dx * static_cast<float>(i) / 4, y});
            step();
        }
        up({fromX + dx, y});
        step();
    }
    static void settle() { step(30); }  // every page move has ended

    std::vector<int> fired_;
};

TEST_F(PageScrollTest, PagesStandHalfAPageWidthApart) {
    PageScrollLayer* layer = addPages(3);
    EXPECT_EQ(layer->pageWidth(), 288);
    EXPECT_EQ(layer->pageCount(), 3);
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_EQ(layer->dragState(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer->page(i)->position(), Vec2(144.0f * i, 0));
    EXPECT_EQ(layer->menu()->parent(), layer);
}

// Start on a page, drag by dx; the page and the row's x once settled.
struct PageDragCase {
    const char* name;
    int startPage;
    float dx;
    int page;
    float x;
};

class PageDragTest : public PageScrollTest, public ::testing::WithParamInterface<PageDragCase> {};

TEST_P(PageDragTest, DragLongerThanASixthOfAPageChangesPage) {
    const PageDragCase& c = GetParam();
    PageScrollLayer* layer = addPages(3);
    layer->moveToPage(c.startPage);
    settle();
    dragBy(200, c.dx);
    EXPECT_EQ(layer->currentPage(), c.page);
    EXPECT_EQ(layer->dragState(), 2);
    step(16);  // the release frame ran the first 1/60 s of the move
    EXPECT_NE(layer->position().x, c.x) << "the move takes 0.3 s";
    step(1);
    EXPECT_FLOAT_EQ(layer->position().x, c.x);
    EXPECT_FLOAT_EQ(layer->position().y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PageDragTest,
    ::testing::Values(PageDragCase{"leftBy48Stays", 1, -48, 1, 0}, PageDragCase{"leftBy49Advances", 1, -49, 2, -144},
                      PageDragCase{"rightOnTheFirstPageStays", 1, 60, 1, 0},
                      PageDragCase{"rightBy49GoesBack", 2, 49, 1, 0}, PageDragCase{"rightBy48Stays", 2, 48, 2, -144},
                      PageDragCase{"leftOnTheLastPageStays", 3, -150, 3, -288}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageScrollTest, RowFollowsTheFingerFromTheCurrentPage) {
    PageScrollLayer* layer = addPages(3);
    layer->moveToPage(2);
    settle();
    down({200, kPageY});
    step();
    move({170.5f, kPageY});
    step();
    EXPECT_FLOAT_EQ(layer->position().x, -144 - 29.5f);
    move({230, 120});
    step();
    EXPECT_FLOAT_EQ(layer->position().x, -144 + 30);
    EXPECT_FLOAT_EQ(layer->position().y, 0);
    up({230, 120});
    step();
}

TEST_F(PageScrollTest, DragFromOutsideTheAreaNeitherMovesNorSettles) {
    PageScrollLayer* layer = addPages(3);
    layer->setPosition(-10, 0);  // between pages, as if left there
    dragBy(200, -100, 50);
    EXPECT_EQ(layer->position(), Vec2(-10, 0));
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_EQ(layer->dragState(), 2);
}

TEST_F(PageScrollTest, CancelledDragSettlesOnTheCurrentPage) {
    PageScrollLayer* layer = addPages(3);
    down({200, kPageY});
    step();
    move({100, kPageY});
    step();
    cancel({100, kPageY});
    step();
    settle();
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_FLOAT_EQ(layer->position().x, 0);
    EXPECT_EQ(layer->dragState(), 2);
}

TEST_F(PageScrollTest, ReleaseIsLogged) {
    addPages(3);
    tap({150.5f, 120});
    EXPECT_TRUE(logged("X==150.500000 ,120.000000"));
}

TEST_F(PageScrollTest, CameraEyesFollowTheRow) {
    PageScrollLayer* layer = addPages(3);
    step();
    const float eyeZ = 150 * 320.0f / 1024;
    const float at1[] = {0, 144, 288};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(layer->page(i)->camera().eyeX, at1[i]) << "page " << i;
        EXPECT_FLOAT_EQ(layer->page(i)->camera().eyeY, 0);
        EXPECT_FLOAT_EQ(layer->page(i)->camera().eyeZ, eyeZ);
    }
    layer->moveToNextPage();
    settle();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(layer->page(i)->camera().eyeX, at1[i] - 144) << "page " << i;
}

TEST_F(PageScrollTest, PageTakenOutOfTheMenuIsStillSafeToFollow) {
    PageScrollLayer* layer = addPages(3);
    step();
    engine::Node* middle = layer->page(1);
    layer->menu()->removeChild(middle);  // its last owner was the menu
    EXPECT_EQ(middle->referenceCount(), 1u) << "the row keeps its pages";
    layer->moveToNextPage();
    settle();
    EXPECT_FLOAT_EQ(layer->page(1)->camera().eyeX, 0) << "the eyes still follow the row";
    EXPECT_FLOAT_EQ(layer->page(2)->camera().eyeX, 144);
}

TEST_F(PageScrollTest, PagesFromAKitArray) {
    std::vector<MenuItem*> list = pages(2);
    PageScrollLayer* layer = PageScrollLayer::create(KivArray::setObjects(list[0], list[1], nullptr), kTouchArea);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->pageCount(), 2);
    EXPECT_EQ(layer->page(1), list[1]);
}

TEST_F(PageScrollTest, AHundredPagesFitAndMoreAreRefused) {
    EXPECT_NE(PageScrollLayer::create(pages(100), kTouchArea), nullptr);
    EXPECT_EQ(PageScrollLayer::create(pages(101), kTouchArea), nullptr);
    EXPECT_TRUE(loggedError("PageScrollLayer: 101 pages given, at most 100 fit"));
}

// --- Tap band of the page menu ----------------------------------------------------

// An optional earlier touch (to leave its last move x behind), then a press at
// b, an optional move to m and a release at e, all on page 0; does page 0 fire?
struct TapCase {
    const char* name;
    std::vector<float> earlier;  // press, moves...; released at the last
    float b;
    std::vector<float> moves;
    float e;
    bool fires;
};

class PageTapTest : public PageScrollTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PageTapTest, DriftedTapsMustEndInsideTheBand) {
    const TapCase& c = GetParam();
    addPages(3);
    if (!c.earlier.empty()) {
        down({c.earlier.front(), kPageY});
        step();
        for (std::size_t i = 1; i < c.earlier.size(); ++i) {
            move({c.earlier[i], kPageY});
            step();
        }
        up({c.earlier.back(), kPageY});
        step();
        settle();
        fired_.clear();
    }
    down({c.b, kPageY});
    step();
    for (float m : c.moves) {
        move({m, kPageY});
        step();
    }
    up({c.e, kPageY});
    step();
    EXPECT_EQ(fired_, c.fires ? std::vector<int>{1} : std::vector<int>{});
}

// The band: 311 x 320 / 1024 = 97.1875 < x < 768 x 320 / 1024 = 240.
INSTANTIATE_TEST_SUITE_P(
    Band, PageTapTest,
    ::testing::Values(TapCase{"firstTouchNoMoves", {}, 160, {}, 160, true},
                      TapCase{"driftLeftInside", {}, 120, {115}, 110, true},
                      TapCase{"driftLeftToFifty", {}, 60, {55}, 50, false},
                      TapCase{"driftLeftTooFar", {}, 160, {150}, 145, false},
                      TapCase{"driftRightInside", {}, 150, {160}, 160, true},
                      TapCase{"driftRightTooFar", {}, 150, {170}, 170, false},
                      TapCase{"driftRightPastTheBand", {}, 230, {240}, 241, false},
                      TapCase{"endsOnTheLowEdge", {}, 100, {99}, 97.1875f, false},
                      TapCase{"endsJustInside", {}, 100, {99}, 97.5f, true},
                      TapCase{"pressWhereTheLastMoveWas", {70, 60}, 60, {}, 50, true},
                      TapCase{"staleMoveRightOfThePress", {250, 200}, 120, {}, 50, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- State checks -----------------------------------------------------------------

class ProbeMenuNew : public KivScrollingMenuNew {
public:
    void dropTracking() { state_ = State::Waiting; }
};

struct NewMenuCheck {
    const char* name;
    int phase;  // 0 move, 1 release, 2 cancel
    const char* message;
    const char* error;
};

const NewMenuCheck kNewMenuChecks[] = {
    {"moved", 0, "[Menu ccTouchMoved] -- invalid state", "Classes/PageScrollLayer.cpp function:ccTouchMoved line:313"},
    {"ended", 1, "[Menu ccTouchEnded] -- invalid state", "Classes/PageScrollLayer.cpp function:ccTouchEnded line:262"},
    {"cancelled", 2, "[Menu ccTouchCancelled] -- invalid state",
     "Classes/PageScrollLayer.cpp function:ccTouchCancelled line:298"},
};

TEST_F(PageScrollTest, MenuInvalidStateIsLoggedAndHandlingGoesOn) {
    for (const NewMenuCheck& c : kNewMenuChecks) {
        SCOPED_TRACE(c.name);
        logs_.clear();
        auto* menu = engine::makeAutoreleased<ProbeMenuNew>();
        menu->addChild(pages(1)[0]);
        scene()->addChild(menu);
        down({160, kPageY});
        step();
        menu->dropTracking();
        if (c.phase == 0) move({161, kPageY});
        if (c.phase == 1) up({160, kPageY});
        if (c.phase == 2) cancel({160, kPageY});
        step();
        EXPECT_TRUE(logged(std::string("Assert failed: ") + c.message));
        EXPECT_TRUE(loggedError(c.error));
        if (c.phase == 0) {
            up({161, kPageY});
            step();
        }
        EXPECT_EQ(menu->state(), engine::Menu::State::Waiting);
        EXPECT_EQ(menu->selectedItem(), nullptr);
        menu->removeFromParent();
    }
}

}  // namespace
