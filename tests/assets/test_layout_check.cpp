// Layout rules: the box arithmetic, the rule kinds on a small manifest, and every rule of the
// project's manifest (the sizes that make the game's touch rules work).
#include <gtest/gtest.h>

#include <cmath>

#include "asset_manifest.h"
#include "layout_check.h"

using assets::AssetManifest;
using assets::Box;
using assets::LayoutCheck;
using assets::Point;

namespace {

// Tests the layout checker from the bottom up: the box of one picture, the text form of placements
// and points, a list of rules on a small inline manifest, and last the rules of the real manifest.
// AssetManifest turns text into pictures and check lines; LayoutCheck turns a placement into a
// box, and a check into a problem text that is empty when the rule holds. The tests share no
// state, since those that need a manifest parse or load their own. BoxCase is one row of the box
// table, with y growing upwards.
struct BoxCase {
    const char* what;
    double w, h, x, y, kx, ky, ax, ay, degrees;
    Box expected;
};

// A box is the size times the scale, placed so that the anchor lands on the position, then turned
// about that anchor. In the first row 100x50 at (10, 20) with a middle anchor gives x from 10 - 50
// to 10 + 50 and y from 20 - 25 to 20 + 25.
TEST(LayoutCheck, BoxesFollowScaleAnchorAndRotation) {
    const BoxCase cases[] = {
        {"centred", 100, 50, 10, 20, 1, 1, 0.5, 0.5, 0, {-40, -5, 60, 45}},
        {"scaled", 100, 50, 0, 0, 0.5, 2, 0.5, 0.5, 0, {-25, -50, 25, 50}},
        {"anchored at the lower left", 100, 50, 10, 20, 1, 1, 0, 0, 0, {10, 20, 110, 70}},
        {"anchored at the top left", 100, 50, 10, 20, 1, 1, 0, 1, 0, {10, -30, 110, 20}},
        {"quarter turn swaps the sides", 100, 50, 0, 0, 1, 1, 0.5, 0.5, 90, {-25, -50, 25, 50}},
        // a foot-anchored stick turned 90 degrees clockwise points right
        {"foot-anchored quarter turn", 10, 100, 0, 0, 1, 1, 0.5, 0, 90, {0, -5, 100, 5}},
        {"eighth turn", 100, 100, 0, 0, 1, 1, 0.5, 0.5, 45, {-70.7107, -70.7107, 70.7107, 70.7107}},
    };
    for (const auto& c : cases) {
        Box b = LayoutCheck::boxOf(c.w, c.h, {c.x, c.y}, c.kx, c.ky, {c.ax, c.ay}, c.degrees);
        // The tolerance is this wide because the eighth turn's corner, 50 times the square root of
        // 2, is written with four decimals only.
        EXPECT_NEAR(b.x0, c.expected.x0, 1e-3) << c.what;
        EXPECT_NEAR(b.y0, c.expected.y0, 1e-3) << c.what;
        EXPECT_NEAR(b.x1, c.expected.x1, 1e-3) << c.what;
        EXPECT_NEAR(b.y1, c.expected.y1, 1e-3) << c.what;
    }
}

// Positions are given on a 768x1024 canvas and come out on a 320x480 one, so x is multiplied by
// 320/768 and y by 480/1024.
TEST(LayoutCheck, PlacementsUseTheReferenceCanvas) {
    std::string error;
    auto m = AssetManifest::parse("picture \"p.png\" 768x1024 t\npicture \"b.png\" 100x100 t\n", &error);
    ASSERT_TRUE(m) << error;
    auto full = LayoutCheck::place("\"p.png\"@384,512", *m, &error);
    ASSERT_TRUE(full) << error;
    EXPECT_NEAR(full->x0, 0, 1e-9);
    EXPECT_NEAR(full->x1, 320, 1e-9);
    EXPECT_NEAR(full->y1, 480, 1e-9);
    auto uniform = LayoutCheck::place("\"b.png\"@0,0:s", *m, &error);
    ASSERT_TRUE(uniform) << error;
    EXPECT_NEAR(uniform->x1 - uniform->x0, 100 * LayoutCheck::kS, 1e-9);
    // Here neither position nor size is converted, so with the anchor at the lower left the box
    // runs from 10 to 110 and from 20 to 120.
    auto window = LayoutCheck::place("\"b.png\"@10,20:unscaled:win:anchor=0,0", *m, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_NEAR(window->x0, 10, 1e-9);
    EXPECT_NEAR(window->y1, 120, 1e-9);
    // The fit factors multiply the picture's size before the canvas scale: 100 pixels times 3 is
    // 300 canvas units, which is 140.625 high in the result.
    auto stretched = LayoutCheck::place("\"b.png\"@0,0:fit=2,3", *m, &error);
    ASSERT_TRUE(stretched) << error;
    EXPECT_NEAR(stretched->y1 - stretched->y0, 300 * LayoutCheck::kSy, 1e-9);
    EXPECT_FALSE(LayoutCheck::place("\"none.png\"@0,0", *m, &error));
    EXPECT_NE(error.find("no picture none.png"), std::string::npos);
    EXPECT_FALSE(LayoutCheck::place("\"b.png\"@0,0:sideways", *m, &error));
    EXPECT_NE(error.find("unknown option 'sideways'"), std::string::npos);
    // Each string breaks the form in one place: no @, a letter as a coordinate, a single
    // coordinate, no quotes, a word as the angle.
    for (const char* bad : {"\"b.png\"0,0", "\"b.png\"@x,1", "\"b.png\"@1", "b.png@1,1", "\"b.png\"@1,1:rot=left"})
        EXPECT_FALSE(LayoutCheck::place(bad, *m, &error)) << bad;
    auto p = LayoutCheck::point("@768,1024", &error);
    ASSERT_TRUE(p) << error;
    EXPECT_NEAR(p->x, 320, 1e-9);
    EXPECT_NEAR(p->y, 480, 1e-9);
    auto w = LayoutCheck::point("@10,20:win", &error);
    ASSERT_TRUE(w) << error;
    EXPECT_NEAR(w->y, 20, 1e-9);
    for (const char* bad : {"10,20", "@10", "@a,b", ""}) EXPECT_FALSE(LayoutCheck::point(bad, &error)) << bad;
}

TEST(LayoutCheck, RuleKindsPassAndFail) {
    // Two 96-pixel squares at the uniform scale, 100 units apart: 102 units wide, so they
    // overlap; 200 apart they do not.
    const char* text = R"(picture "sq.png" 96x96 t
picture "sq2.png" 96x96 t
picture "tall.png" 96x120 t
picture "bg.png" 768x1024 t
check overlap "sq.png"@100,100:s "sq2.png"@200,100:s
check overlap "sq.png"@100,100:s "sq2.png"@300,100:s
check apart "sq.png"@100,100:s "sq2.png"@300,100:s
check apart "sq.png"@100,100:s "sq2.png"@300,100:s "tall.png"@150,100:s
check covers "bg.png"@384,512 "sq.png"@100,100
check covers "sq.png"@100,100 "bg.png"@384,512
check contains "sq.png"@100,100 @140,140
check contains "sq.png"@100,100 @160,100
check excludes "sq.png"@100,100 @160,100
check inside "sq.png"@48,48
check inside "sq.png"@40,48
check outside "sq.png"@-48,500
check fills "bg.png"@384,512
check fills "bg.png"@390,512
check same-size "sq.png" "sq2.png"
check same-size "sq.png" "tall.png"
check wobble "sq.png"@1,1
)";
    // One result per check line, in the same order, so a new check needs its entry here. Without
    // :s the square is 96 units wide: centred at 100 it ends at 148, so 140,140 is in it and
    // 160,100 is not. Centred at 48 its edge lies on 0, which still counts as inside; at 40 it
    // sticks out by 8.
    const bool expected[] = {true, false, true, false, true, false, true, false, true, true, false, true, true, false,
                             true, false, false};
    std::string error;
    auto m = AssetManifest::parse(text, &error);
    ASSERT_TRUE(m) << error;
    // Has to end the test on a mismatch, because the loop below indexes expected by the check's
    // number.
    ASSERT_EQ(m->checks().size(), std::size(expected));
    for (std::size_t i = 0; i < m->checks().size(); ++i) {
        const auto& check = m->checks()[i];
        // An unknown kind such as wobble passes the parser and is reported only here, as a
        // problem.
        std::string problem = LayoutCheck::evaluate(check, *m);
        EXPECT_EQ(problem.empty(), expected[i]) << "line " << check.line << ": " << problem;
    }
}

TEST(LayoutCheck, ProjectManifestRulesHold) {
    std::string error;
    auto m = AssetManifest::load(GRUBBINS_SOURCE_DIR "/assets/manifest.txt", &error);
    ASSERT_TRUE(m) << error;
    // Without this floor a manifest whose checks were lost would pass, as the loop would have
    // nothing to evaluate.
    EXPECT_GT(m->checks().size(), 100u);
    for (const auto& check : m->checks()) {
        std::string problem = LayoutCheck::evaluate(check, *m);
        EXPECT_TRUE(problem.empty()) << "manifest.txt:" << check.line << ": " << check.kind << ": " << problem;
    }
}

}  // namespace
