// Segments clipped to a rectangle, as strokes that stamp along a move use
// them: the part inside, unchanged when wholly inside, none when outside.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Runs a table of segments through clipSegment against one box 100 wide and 50 high. The function
// reports whether any part lies inside and rewrites the two end points it is given, so each row
// holds the input ends, the expected answer and the expected new ends. Rows that miss check the
// answer alone.
TEST(ClipSegment, KeepsThePartInsideTheBox) {
    const Rect box(0, 0, 100, 50);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vec2 from, to;
        bool inside;
        Vec2 clippedFrom, clippedTo;
    } cases[] = {
        {"wholly inside", {10, 10}, {90, 40}, true, {10, 10}, {90, 40}},
        {"out on the right", {50, 25}, {1e6f, 25}, true, {50, 25}, {100, 25}},
        {"in from far left", {-1e6f, 25}, {50, 25}, true, {0, 25}, {50, 25}},
        {"across both sides", {-100, 25}, {200, 25}, true, {0, 25}, {100, 25}},
        {"a diagonal through a corner", {-50, -50}, {50, 50}, true, {0, 0}, {50, 50}},
        {"a point on the edge", {100, 50}, {100, 50}, true, {100, 50}, {100, 50}},
        {"wholly above", {-10, 60}, {110, 80}, false, {}, {}},
        {"beside, parallel to an edge", {120, 0}, {120, 50}, false, {}, {}},
        {"passing by a corner", {90, 70}, {130, 30}, false, {}, {}},
        {"not a number", {nan, 10}, {50, 10}, false, {}, {}},
        {"infinitely far", {50, 10}, {inf, 10}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies, because the call changes the points in place and the row is const.
        Vec2 from = c.from, to = c.to;
        ASSERT_EQ(engine::clipSegment(box, from, to), c.inside);
        if (!c.inside) continue;
        // Compared with a tolerance because floats near 1e6 lie 0.0625 apart, so a crossing worked
        // out from such a far end need not land exactly on 100.
        EXPECT_NEAR(from.x, c.clippedFrom.x, 1e-3f);
        EXPECT_NEAR(from.y, c.clippedFrom.y, 1e-3f);
        EXPECT_NEAR(to.x, c.clippedTo.x, 1e-3f);
        EXPECT_NEAR(to.y, c.clippedTo.y, 1e-3f);
    }
}

}  // namespace
