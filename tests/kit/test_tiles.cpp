// The tiles of a render texture: their states read from its alpha (with the
// texels next to each tile, which filtering mixes in), strokes that erase
// (opaque tiles they reach become mixed) or paint (clear ones do), and which
// boxes the opaque tiles hide.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image.h"
#include "kit/KivTiles.h"

namespace {

using State = KivTiles::State;

// A 20 x 10 texture in 10 x 10 tiles (two columns, one row): all texels at
// `alpha` except the one at (x, y), counted from the bottom row, at `other`.
engine::Image contents(std::uint8_t alpha, int x, int y, std::uint8_t other) {
    engine::Image image(20, 10);
    for (std::size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = alpha;
    image.pixels()[(static_cast<std::size_t>(9 - y) * 20 + x) * 4 + 3] = other;
    return image;
}

TEST(KivTiles, StatesComeFromTheAlphaOfEachTileAndTheTexelsBesideIt) {
    struct Case {
        const char* what;
        std::uint8_t alpha;
        int x, y;
        std::uint8_t other;
        State left, right;
    };
    const Case cases[] = {
        {"all mud", 255, 0, 0, 255, State::Opaque, State::Opaque},
        {"all scrubbed", 0, 0, 0, 0, State::Clear, State::Clear},
        {"a faint trace is clear", 0, 3, 3, 2, State::Clear, State::Clear},
        {"a trace that shows is not", 0, 3, 3, 3, State::Mixed, State::Clear},
        {"one texel scrubbed", 255, 15, 5, 254, State::Opaque, State::Mixed},
        {"the right tile's first column reaches the left tile", 255, 10, 0, 0, State::Mixed, State::Mixed},
        {"the left tile's last column reaches the right tile", 0, 9, 9, 255, State::Mixed, State::Mixed},
        {"two columns in, it does not", 255, 11, 0, 0, State::Opaque, State::Mixed},
    };
    for (const Case& c : cases) {
        KivTiles tiles(20, 10, 10, State::Opaque);
        tiles.classify(contents(c.alpha, c.x, c.y, c.other));
        EXPECT_EQ(tiles.state(0, 0), c.left) << c.what;
        EXPECT_EQ(tiles.state(1, 0), c.right) << c.what;
    }
}

TEST(KivTiles, ContentsOfAnotherSizeLeaveEveryTileMixed) {
    KivTiles tiles(20, 10, 10, State::Opaque);
    tiles.classify(engine::Image(10, 10));
    EXPECT_EQ(tiles.count(State::Mixed), 2);
}

TEST(KivTiles, ErasingMakesTheOpaqueTilesItReachesMixedButNeverAClearOne) {
    KivTiles tiles(30, 10, 10, State::Opaque);
    tiles.erase(engine::Rect(2, 2, 5, 5));
    EXPECT_EQ(tiles.state(0, 0), State::Mixed);
    EXPECT_EQ(tiles.state(1, 0), State::Opaque);
    // A stamp one texel short of the next tile still reaches it through filtering.
    tiles.erase(engine::Rect(15, 2, 4, 4));
    EXPECT_EQ(tiles.state(2, 0), State::Mixed);
    EXPECT_EQ(tiles.state(1, 0), State::Mixed);

    tiles.setAll(State::Clear);
    tiles.erase(engine::Rect(0, 0, 30, 10));
    EXPECT_EQ(tiles.count(State::Clear), 3);
}

TEST(KivTiles, PaintingMakesTheClearTilesItReachesMixedAndLeavesTheRest) {
    KivTiles tiles(30, 10, 10, State::Clear);
    tiles.paint(engine::Rect(12, 2, 5, 5));
    EXPECT_EQ(tiles.state(0, 0), State::Clear);
    EXPECT_EQ(tiles.state(1, 0), State::Mixed);
    EXPECT_EQ(tiles.state(2, 0), State::Clear);
    // Paint half a texel short of the third tile still shows in it through filtering.
    tiles.paint(engine::Rect(16, 2, 3.5f, 3));
    EXPECT_EQ(tiles.state(2, 0), State::Mixed);
    tiles.setAll(State::Opaque);
    tiles.paint(engine::Rect(0, 0, 30, 10));
    EXPECT_EQ(tiles.count(State::Opaque), 3);
}

TEST(KivTiles, OnlyOpaqueTilesHideABoxAndTheEdgesCountAsTheCallerSays) {
    KivTiles tiles(40, 40, 10, State::Opaque);
    tiles.erase(engine::Rect(35, 35, 2, 2));  // the top-right tile only
    struct Case {
        const char* what;
        engine::Rect box;
        bool nothingShowsBeyond;
        bool hidden;
    };
    const Case cases[] = {
        {"inside opaque tiles", {2, 2, 20, 20}, false, true},
        {"reaching the mixed tile", {2, 2, 30, 30}, false, false},
        {"one texel short of it (filtering)", {2, 2, 27, 27}, false, false},
        {"the full height, a hair taller", {2, -0.001f, 20, 40.002f}, false, true},
        {"past the left edge, the edge seen", {-5, 2, 10, 10}, false, false},
        {"past the left edge, nothing seen there", {-5, 2, 10, 10}, true, true},
        {"wholly beyond the edge", {-50, 2, 10, 10}, true, true},
        {"past the edge into the mixed tile", {35, 35, 20, 20}, true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(tiles.allOpaqueOver(c.box, c.nothingShowsBeyond), c.hidden) << c.what;
}

}  // namespace
