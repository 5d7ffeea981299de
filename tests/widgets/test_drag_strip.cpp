// Drag strips: layout, the touch band, drags, flings at and around their
// threshold, snapping at both ends, tap-only items with the shared drag flag,
// touchOff and offScrolling, and the strip menu's state checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/KivArray.h"
#include "kit/KivScrollview.h"
#include "kit_fixture.h"
#include "shell/Globals.h"

namespace {

using engine::MenuItem;
using engine::Vec2;

// The window is 320 x 480. Strip items are 96 x 128 reference pictures, so
// 40 x 60 window points; with a padding of 4:
// - a 12-item horizontal strip at y 190 has half span (12 x 40 + 4 x 12) / 2 =
//   264: it starts with its menu at x 264 and ends at 320 - 264 = 56; item k
//   stands at x 22 + 44 k; its touch band is 160 < y < 220;
// - a 12-item vertical strip at x 283 has half span (12 x 60 + 48) / 2 = 384:
//   it starts at y 480 - 384 = 96 and ends at 384; its band is 263 < x < 303
//   for drags and 243 < x < 323 at release.
constexpr float kRowY = 190;
constexpr float kColumnX = 283;

class DragStripTest : public kit_testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        pictures_.add("strip_item.png", 96, 128);
        scroolTuch = 0;
        getposX = 0;
        getposY = 0;
    }

    std::vector<MenuItem*> items(int count, int firstTag) {
        std::vector<MenuItem*> list;
        for (int i = 0; i < count; ++i) {
            list.push_back(referenceItem("strip_item.png", firstTag + i, [this](MenuItem* item) { fired_.push_back(item->tag()); }));
        }
        return list;
    }
    KivScroll* addStrip(int count, SlideDirection1 direction, Vec2 position, int firstTag = 1) {
        KivScroll* strip = KivScroll::create(items(count, firstTag), 4, position, direction);
        scene()->addChild(strip);
        return strip;
    }
    KivScroll* row(int count = 12) { return addStrip(count, SlideHorizontal, {100, kRowY}); }
    KivScroll* column() { return addStrip(12, SlideVertical, {kColumnX, 100}); }

    // Press at the first point, a move event to each next one (one a frame),
    // release at the last one.
    void path(const std::vector<Vec2>& points, Vec2 release) {
        down(points.front());
        step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            move(points[i]);
            step();
        }
        up(release);
        step();
    }
    void path(const std::vector<Vec2>& points) { path(points, points.back()); }

    static Vec2 menuAt(const KivScroll* strip) { return strip->menu()->position(); }
    static void settleMoves() { step(30); }  // every snap and fling has ended

    std::vector<int> fired_;
};

// --- Layout ---------------------------------------------------------------------

TEST_F(DragStripTest, HorizontalStripStartsWithItsFirstItemAtTheLeftEdge) {
    KivScroll* strip = row();
    EXPECT_EQ(strip->fetchCount(), 12);
    EXPECT_FLOAT_EQ(strip->itemWidth(), 40);
    EXPECT_FLOAT_EQ(strip->itemHeight(), 60);
    EXPECT_FLOAT_EQ(strip->horizontalHalfSpan(), 264);
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY));
    ASSERT_EQ(strip->menu()->childrenCount(), 12u);
    for (int k = 0; k < 12; ++k) {
        const Vec2 at = strip->menu()->convertToWorldSpace(strip->menu()->children()[k]->position());
        EXPECT_NEAR(at.x, 22 + 44 * k, 1e-3) << "item " << k;
        EXPECT_NEAR(at.y, kRowY, 1e-3);
    }
}

TEST_F(DragStripTest, VerticalStripHangsFromTheTopEdge) {
    KivScroll* strip = column();
    EXPECT_FLOAT_EQ(strip->verticalHalfSpan(), 384);
    EXPECT_EQ(menuAt(strip), Vec2(kColumnX, 96));
    for (int k = 0; k < 12; ++k) {
        const Vec2 at = strip->menu()->convertToWorldSpace(strip->menu()->children()[k]->position());
        EXPECT_NEAR(at.x, kColumnX, 1e-3);
        EXPECT_NEAR(at.y, 448 - 64 * k, 1e-3) << "item " << k;
    }
}

TEST_F(DragStripTest, UnknownDirectionGivesAnEmptyStrip) {
    KivScroll* strip = addStrip(5, static_cast<SlideDirection1>(2), {100, kRowY});
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->childrenCount(), 0u);
    EXPECT_EQ(strip->fetchCount(), 5);
    ASSERT_NE(strip->menu(), nullptr);
    tap({22, kRowY});
    EXPECT_TRUE(fired_.empty());
}

TEST_F(DragStripTest, CountOfElevenItems) { EXPECT_EQ(row(11)->fetchCount(), 11); }

// --- Taps -----------------------------------------------------------------------

TEST_F(DragStripTest, TapFiresTheItemAndLeavesItsPoint) {
    row();
    tap({110, kRowY + 5});
    EXPECT_EQ(fired_, std::vector<int>{3});
    EXPECT_FLOAT_EQ(getposX, 110);
    EXPECT_FLOAT_EQ(getposY, kRowY + 5);
}

TEST_F(DragStripTest, OneMoveEventMeansNoTap) {
    KivScroll* strip = row();
    path({{110, kRowY}, {111, kRowY}}, {110, kRowY});
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(scroolTuch, 1);
    EXPECT_FLOAT_EQ(getposX, 0) << "no point is left behind";
    settleMoves();
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY)) << "dragged 1 point right of the start: snapped back";
}

TEST_F(DragStripTest, TapWhereTheLastDragEndedStillLeavesItsPoint) {
    KivScroll* strip = row();
    // Drag 40 points left in steps of 10 (no fling), ending at x 110.
    path({{150, kRowY}, {140, kRowY}, {130, kRowY}, {120, kRowY}, {110, kRowY}});
    settleMoves();
    ASSERT_EQ(menuAt(strip), Vec2(224, kRowY));
    // The press lands exactly where the last move event was: the item fires,
    // and the handler still learns where.
    tap({110, 200});
    EXPECT_EQ(fired_, std::vector<int>{4});
    EXPECT_FLOAT_EQ(getposX, 110);
    EXPECT_FLOAT_EQ(getposY, 200);
}

TEST_F(DragStripTest, CancelledTouchFiresNothingAndTheNextTapWorks) {
    row();
    down({110, kRowY});
    step();
    cancel({110, kRowY});
    step();
    EXPECT_TRUE(fired_.empty());
    tap({66, kRowY});
    EXPECT_EQ(fired_, std::vector<int>{2});
}

// --- Drags and the band ---------------------------------------------------------

TEST_F(DragStripTest, DragMovesTheStripAlongItsAxisOnly) {
    KivScroll* strip = row();
    down({200, kRowY});
    step();
    move({180, kRowY + 20});
    step();
    EXPECT_EQ(menuAt(strip), Vec2(244, kRowY));
    move({170, 300});  // out of the band: nothing moves
    step();
    EXPECT_EQ(menuAt(strip), Vec2(244, kRowY));
    move({150, kRowY});  // back in: measured from the last point inside
    step();
    EXPECT_EQ(menuAt(strip), Vec2(214, kRowY));
    up({150, kRowY});
    step();
}

TEST_F(DragStripTest, DragStartedOutsideTheBandMovesNothingButStillSnaps) {
    KivScroll* strip = row();
    // Bring the strip to rest beyond its far end with a fling: first 192
    // points left in steps of 8 (no fling), then one step of 10.5.
    std::vector<Vec2> slow;
    for (float x = 200; x >= 8; x -= 8) slow.push_back({x, kRowY});
    path(slow);
    settleMoves();
    ASSERT_EQ(menuAt(strip), Vec2(72, kRowY));
    path({{150, kRowY}, {139.5f, kRowY}});
    settleMoves();
    ASSERT_EQ(menuAt(strip), Vec2(30, kRowY)) << "the fling is not limited by the strip's end";

    path({{160, 400}, {100, 400}, {80, 400}});
    EXPECT_EQ(strip->lastStep(), Vec2());
    settleMoves();
    EXPECT_EQ(menuAt(strip), Vec2(56, kRowY)) << "no drag, no fling, but the snap to the end";
}

// A drag in the band: press x, move xs, release point; where the menu ends.
struct FlingCase {
    const char* name;
    std::vector<float> xs;
    float releaseY;
    float restX;
};

class FlingTest : public DragStripTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(FlingTest, LastStepOverTenIsCarriedOnThreefold) {
    const FlingCase& c = GetParam();
    KivScroll* strip = row();
    std::vector<Vec2> points;
    for (float x : c.xs) points.push_back({x, kRowY});
    path(points, {c.xs.back(), c.releaseY});
    settleMoves();
    EXPECT_FLOAT_EQ(menuAt(strip).x, c.restX);
    EXPECT_FLOAT_EQ(menuAt(strip).y, kRowY);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FlingTest,
    ::testing::Values(FlingCase{"leftTen", {200, 190, 180, 170}, kRowY, 234},
                      FlingCase{"leftTenAndAHalf", {200, 189.5f, 179, 168.5f}, kRowY, 232.5f - 31.5f},
                      FlingCase{"rightTen", {200, 170, 180}, kRowY, 244},
                      FlingCase{"rightTenAndAHalf", {200, 170, 180.5f}, kRowY, 244.5f + 31.5f},
                      FlingCase{"releasedOutsideTheBand", {200, 189.5f, 179, 168.5f}, 300, 232.5f},
                      FlingCase{"releasedAtTheBandEdge", {200, 189.5f, 179, 168.5f}, 220, 232.5f},
                      FlingCase{"releasedJustInsideTheBand", {200, 189.5f, 179, 168.5f}, 219.5f, 201}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragStripTest, VerticalFlingUsesTheWiderReleaseBand) {
    KivScroll* strip = column();
    // Up in steps of 10.5, released 30 points right of the column: outside
    // the drag band (x < 303) but inside the release band (x < 323).
    path({{kColumnX, 100}, {kColumnX, 110.5f}, {kColumnX, 121}, {kColumnX, 131.5f}}, {kColumnX + 30, 131.5f});
    settleMoves();
    EXPECT_FLOAT_EQ(menuAt(strip).y, 96 + 31.5f + 31.5f);
    EXPECT_FLOAT_EQ(menuAt(strip).x, kColumnX);
}

// --- Snapping -------------------------------------------------------------------

struct SnapCase {
    const char* name;
    bool vertical;
    Vec2 from, to;
    int moves;
    Vec2 draggedTo;  // where the drag leaves the menu
    Vec2 snapsTo;
};

class SnapTest : public DragStripTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapTest, DraggedPastAnEndSnapsBackInATenthOfASecond) {
    const SnapCase& c = GetParam();
    KivScroll* strip = c.vertical ? column() : row();
    down(c.from);
    step();
    for (int i = 1; i <= c.moves; ++i) {
        move(c.from + (c.to - c.from) * (static_cast<float>(i) / static_cast<float>(c.moves)));
        step();
    }
    ASSERT_NEAR(menuAt(strip).x, c.draggedTo.x, 1e-3);
    ASSERT_NEAR(menuAt(strip).y, c.draggedTo.y, 1e-3);
    up(c.to);
    step(3);
    const Vec2 half = menuAt(strip);
    EXPECT_NE(half, c.snapsTo) << "still on its way after 0.05 s";
    step(3);
    EXPECT_NEAR(menuAt(strip).x, c.snapsTo.x, 1e-3) << "there after 0.1 s";
    EXPECT_NEAR(menuAt(strip).y, c.snapsTo.y, 1e-3);
    settleMoves();
    EXPECT_NEAR(menuAt(strip).x, c.snapsTo.x, 1e-3);
    EXPECT_NEAR(menuAt(strip).y, c.snapsTo.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SnapTest,
    ::testing::Values(SnapCase{"rowRightOfItsStart", false, {100, kRowY}, {140, kRowY}, 4, {304, kRowY}, {264, kRowY}},
                      SnapCase{"rowLeftOfItsEnd", false, {300, kRowY}, {80, kRowY}, 22, {44, kRowY}, {56, kRowY}},
                      SnapCase{"columnAboveItsEnd", true, {kColumnX, 100}, {kColumnX, 400}, 30, {kColumnX, 396},
                               {kColumnX, 384}},
                      SnapCase{"columnBelowItsStart", true, {kColumnX, 300}, {kColumnX, 250}, 5, {kColumnX, 46},
                               {kColumnX, 96}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragStripTest, ShortStripAlternatesBetweenItsStopsAtEveryRelease) {
    // Three items: half span 66, start 66, end 254.
    KivScroll* strip = row(3);
    ASSERT_EQ(menuAt(strip), Vec2(66, kRowY));
    const float stops[] = {254, 66, 254};
    for (float stop : stops) {
        tap({160, 400});
        settleMoves();
        EXPECT_EQ(menuAt(strip), Vec2(stop, kRowY));
    }
}

TEST_F(DragStripTest, PageMovesAndReset) {
    KivScroll* strip = row();
    strip->moveToNextPage();
    step(6);
    EXPECT_EQ(menuAt(strip), Vec2(56, kRowY));
    strip->moveToPreviousPage();
    step(6);
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY));
    strip->moveToNextPage();
    step(6);
    strip->resetPosition();
    step();
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY)) << "a reset takes one frame";
}

// A scene hides a strip while it is still moving (a fling or a snap under
// way): the strip must stay at its start, not drift on to where it was going.
struct ResetWhileMovingCase {
    const char* name;
    bool fling;  // a fling under way, else a move to the far end
};

class ResetWhileMovingTest : public DragStripTest, public ::testing::WithParamInterface<ResetWhileMovingCase> {};

TEST_P(ResetWhileMovingTest, ResetLeavesTheStripAtItsStart) {
    KivScroll* strip = row();
    if (GetParam().fling) {
        // 40 points left in steps of 8 (no fling), then one step of 10.5: a
        // 0.2 s fling towards x 224 - 31.5.
        path({{200, kRowY}, {192, kRowY}, {184, kRowY}, {176, kRowY}, {168, kRowY}, {157.5f, kRowY}});
    } else {
        strip->moveToNextPage();
        step();
    }
    ASSERT_EQ(strip->menu()->numberOfRunningActions(), 1u);
    strip->applyHidden(true);
    strip->touchOff(true);
    strip->resetPosition();
    settleMoves();
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY));
}

INSTANTIATE_TEST_SUITE_P(Moves, ResetWhileMovingTest,
                         ::testing::Values(ResetWhileMovingCase{"fling", true}, ResetWhileMovingCase{"pageMove", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Switches -------------------------------------------------------------------

TEST_F(DragStripTest, OffScrollingStopsDragsFlingsAndSnapsButNotTaps) {
    KivScroll* strip = row();
    strip->offScrolling(true);
    path({{200, kRowY}, {189.5f, kRowY}, {179, kRowY}, {168.5f, kRowY}});
    settleMoves();
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY));
    strip->menu()->setPosition(300, kRowY);  // beyond the start, as a fling might leave it
    tap({160, 400});
    settleMoves();
    EXPECT_EQ(menuAt(strip), Vec2(300, kRowY)) << "no snap";
    tap({154, kRowY});
    EXPECT_EQ(fired_, std::vector<int>{3});
    strip->offScrolling(false);
    tap({160, 400});
    settleMoves();
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY));
}

TEST_F(DragStripTest, TouchOffStopsTapsAndDragsButNotSnaps) {
    KivScroll* strip = row();
    // As a scene hides a strip: hidden, touch off, back to the start.
    strip->applyHidden(true);
    strip->touchOff(true);
    strip->resetPosition();
    step();
    EXPECT_FALSE(strip->menu()->isVisible());
    EXPECT_FALSE(strip->menu()->isTouchEnabled());
    strip->applyHidden(false);  // shown but still off
    tap({110, kRowY});
    path({{200, kRowY}, {180, kRowY}, {160, kRowY}});
    settleMoves();
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY));

    strip->menu()->setPosition(20, kRowY);  // beyond the end
    tap({160, 400});
    settleMoves();
    EXPECT_EQ(menuAt(strip), Vec2(56, kRowY)) << "releases still snap";

    strip->touchOff(false);
    strip->resetPosition();
    step();
    tap({110, kRowY});
    EXPECT_EQ(fired_, std::vector<int>{3});
}

TEST_F(DragStripTest, HiddenStripStillSnapsButItsItemsDoNotFire) {
    KivScroll* strip = row();
    strip->applyHidden(true);
    strip->menu()->setPosition(300, kRowY);
    tap({110, kRowY});
    settleMoves();
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(menuAt(strip), Vec2(264, kRowY));
}

TEST_F(DragStripTest, TouchOffDuringAPressDoesNotLeaveTheMenuStuck) {
    KivScroll* strip = row();
    down({110, kRowY});
    step();
    strip->touchOff(true);
    strip->touchOff(false);
    up({110, kRowY});
    step();
    EXPECT_TRUE(fired_.empty()) << "the press was dropped with the menu's registration";
    tap({66, kRowY});
    EXPECT_EQ(fired_, std::vector<int>{2});
}

// --- Several strips ---------------------------------------------------------------

TEST_F(DragStripTest, DragOnOneStripSpoilsATapOnAnother) {
    addStrip(12, SlideHorizontal, {100, kRowY}, 1);
    addStrip(12, SlideHorizontal, {100, 300}, 101);
    director().queueTouchesBegin({1}, inView({110, kRowY}));
    step();
    director().queueTouchesBegin({2}, inView({110, 300}));
    step();
    director().queueTouchesMove({2}, inView({112, 300}));
    step();
    director().queueTouchesEnd({1}, inView({110, kRowY}));
    step();
    director().queueTouchesEnd({2}, inView({112, 300}));
    step();
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(scroolTuch, 1);
    settleMoves();
    tap({110, kRowY});  // the next press clears the flag
    EXPECT_EQ(fired_, std::vector<int>{3});
    EXPECT_EQ(scroolTuch, 0);
}

TEST_F(DragStripTest, StripsOnTopOfEachOtherScrollTogether) {
    KivScroll* lower = addStrip(12, SlideHorizontal, {100, kRowY}, 1);
    KivScroll* upper = addStrip(12, SlideHorizontal, {100, kRowY}, 101);
    path({{200, kRowY}, {190, kRowY}, {180, kRowY}, {170, kRowY}});
    settleMoves();
    EXPECT_EQ(menuAt(lower), Vec2(234, kRowY));
    EXPECT_EQ(menuAt(upper), Vec2(234, kRowY));
    tap({114, kRowY});
    EXPECT_EQ(fired_.size(), 1u) << "one menu takes the tap and swallows it";
}

// --- State checks -----------------------------------------------------------------

// A strip menu standing on its own (as the design scene's main panel does),
// whose tracking can be dropped between events to reach the state checks.
class ProbeMenu : public KivScrollingMenu {
public:
    void dropTracking() { state_ = State::Waiting; }
};

struct StateCheckCase {
    const char* name;
    int phase;  // 0 move, 1 release, 2 cancel
    const char* message;
    const char* errorLine;
    bool fires;
};

class StripMenuStateTest : public DragStripTest, public ::testing::WithParamInterface<StateCheckCase> {};

TEST_P(StripMenuStateTest, InvalidStateIsLoggedAndHandlingGoesOn) {
    const StateCheckCase& c = GetParam();
    auto* menu = engine::makeAutoreleased<ProbeMenu>();
    for (MenuItem* item : items(3, 1)) menu->addChild(item);
    menu->alignItemsHorizontallyWithPadding(4);
    scene()->addChild(menu);  // at the window's centre: items at x 116, 160, 204
    down({160, 240});
    step();
    menu->dropTracking();
    if (c.phase == 0) move({161, 240});
    if (c.phase == 1) up({160, 240});
    if (c.phase == 2) cancel({160, 240});
    step();
    EXPECT_TRUE(logged(std::string("Assert failed: ") + c.message));
    EXPECT_TRUE(loggedError(c.errorLine));
    if (c.phase == 0) {
        up({161, 240});
        step();
    }
    EXPECT_EQ(fired_, c.fires ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(menu->state(), engine::Menu::State::Waiting);
    EXPECT_EQ(menu->selectedItem(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, StripMenuStateTest,
    ::testing::Values(StateCheckCase{"moved", 0, "[Menu ccTouchMoved] -- invalid state",
                                     "Classes/KivScrollview.cpp function:ccTouchMoved line:589", false},
                      StateCheckCase{"ended", 1, "[Menu ccTouchEnded] -- invalid state",
                                     "Classes/KivScrollview.cpp function:ccTouchEnded line:530", true},
                      StateCheckCase{"cancelled", 2, "[Menu ccTouchCancelled] -- invalid state",
                                     "Classes/KivScrollview.cpp function:ccTouchCancelled line:572", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragStripTest, CreatorsTakeListsUpToTheirFirstNull) {
    std::vector<MenuItem*> a = items(3, 1);
    KivScrollingMenu* listed = KivScrollingMenu::create(a[0], a[1], nullptr, a[2]);
    EXPECT_EQ(listed->childrenCount(), 2u);
    std::vector<MenuItem*> b = items(3, 1);
    KivScrollingMenu* withItems = kit_testing::createFromCList<KivScrollingMenu>(b[2], b[1], nullptr, b[0], nullptr);
    ASSERT_EQ(withItems->childrenCount(), 2u);
    EXPECT_EQ(withItems->children()[0], b[2]);
    EXPECT_EQ(withItems->children()[1], b[1]);
    EXPECT_EQ(kit_testing::createFromCList<KivScrollingMenu>(nullptr, items(1, 1)[0], nullptr)->childrenCount(), 0u);
}

TEST_F(DragStripTest, StripFromAKitArray) {
    std::vector<MenuItem*> list = items(3, 1);
    KivArray* array = KivArray::setObjects(list[0], list[1], list[2], nullptr);
    KivScroll* strip = KivScroll::create(array, 4, {100, kRowY}, SlideHorizontal);
    ASSERT_NE(strip, nullptr);
    scene()->addChild(strip);
    EXPECT_EQ(strip->fetchCount(), 3);
    EXPECT_EQ(menuAt(strip), Vec2(66, kRowY));
    tap({66, kRowY});
    EXPECT_EQ(fired_, std::vector<int>{2});
}

}  // namespace
