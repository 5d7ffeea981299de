// Pictures prepared on the decoding workers: the trim, premultiplied pixels,
// the opacity found, and the size of the worker pool.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/picture_decoder.h"
#include "io/prepared_picture.h"
#include "scratch_dir.h"

namespace {

using engine::Image;

// A 10 x 8 picture, transparent but for the given box of one straight-alpha colour.
Image boxed(int x, int y, int w, int h, std::uint8_t alpha) {
    Image image(10, 8);
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            // Four bytes a pixel, 10 pixels a row: column 3 of row 2 starts at byte (2 * 10 + 3) *
            // 4 = 92. Nothing checks the range, so the box has to fit the 10 x 8 picture.
            std::uint8_t* p = image.pixels().data() + (static_cast<std::size_t>(row) * 10 + col) * 4;
            p[0] = 200, p[1] = 100, p[2] = 50, p[3] = alpha;
        }
    return image;
}

// The kept box is the part whose pixels are stored, border included. The shown box is the part
// with anything visible in it. Both are in the coordinates of the untrimmed picture.
struct PrepareCase {
    const char* what;
    Image image;
    bool trim;
    int keptX, keptY, keptW, keptH;
    int shownX, shownY, shownW, shownH;
    bool opaque;
};

class PreparePicture : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(PreparePicture, KeepsWhatShowsWithABorderAndFindsOpacity) {
    const PrepareCase& c = GetParam();
    const engine::PreparedPicture p = engine::preparePicture(c.image, c.trim);
    // The width and height stay those of the source picture after a trim; the size of the stored
    // pixels is checked separately below.
    EXPECT_EQ(p.width, 10) << c.what;
    EXPECT_EQ(p.height, 8) << c.what;
    EXPECT_EQ(p.keptX, c.keptX) << c.what;
    EXPECT_EQ(p.keptY, c.keptY) << c.what;
    EXPECT_EQ(p.pixels.width(), c.keptW) << c.what;
    EXPECT_EQ(p.pixels.height(), c.keptH) << c.what;
    EXPECT_EQ(p.shownX, c.shownX) << c.what;
    EXPECT_EQ(p.shownY, c.shownY) << c.what;
    EXPECT_EQ(p.shownWidth, c.shownW) << c.what;
    EXPECT_EQ(p.shownHeight, c.shownH) << c.what;
    EXPECT_EQ(p.opaque, c.opaque) << c.what;
}

// The border is one pixel, where the picture has room for it. A 4 x 3 box at (3, 2) is kept as 6 x
// 5 from (2, 1), but at (0, 0) it grows to the right and downwards alone, to 5 x 4. An alpha of 1
// is enough to count as showing, while 254 is too little to count as opaque.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreparePicture,
    ::testing::Values(
        PrepareCase{"a box inside, trimmed", boxed(3, 2, 4, 3, 255), true, 2, 1, 6, 5, 3, 2, 4, 3, false},
        PrepareCase{"a faint box shows too", boxed(3, 2, 4, 3, 1), true, 2, 1, 6, 5, 3, 2, 4, 3, false},
        PrepareCase{"a box on the edges keeps no border outside", boxed(0, 0, 4, 3, 255), true, 0, 0, 5, 4, 0,
                    0, 4, 3, false},
        PrepareCase{"not trimmed: all of it counts as shown", boxed(3, 2, 4, 3, 255), false, 0, 0, 10, 8, 0,
                    0, 10, 8, false},
        PrepareCase{"wholly opaque", boxed(0, 0, 10, 8, 255), true, 0, 0, 10, 8, 0, 0, 10, 8, true},
        PrepareCase{"wholly but not fully opaque", boxed(0, 0, 10, 8, 254), true, 0, 0, 10, 8, 0, 0, 10, 8,
                    false},
        PrepareCase{"nothing showing keeps one pixel and shows none", boxed(0, 0, 0, 0, 0), true, 0, 0, 1, 1,
                    0, 0, 0, 0, false}));

TEST(PreparePictureBands, EachIsAsWideAsWhatShowsInItAndInTheRowEitherSide) {
    // A bar 10 columns wide down 128 rows, with one full-width row: the first
    // of the fourth band of 16 rows.
    Image image(100, 130);
    for (int y = 1; y < 129; ++y) {
        // Row 49. The rows that show start at 1, so bands 0 to 2 cover rows 1 to 48 and band 3
        // begins here.
        const bool wide = y == 1 + 3 * 16;
        for (int x = wide ? 0 : 40; x < (wide ? 100 : 50); ++x)
            image.pixels()[(static_cast<std::size_t>(y) * 100 + x) * 4 + 3] = 255;
    }
    const engine::PreparedPicture p = engine::preparePicture(image, true);
    // Rows 1 to 128 show, and 128 / 16 = 8.
    ASSERT_EQ(p.bands.size(), 8u);
    for (std::size_t b = 0; b < p.bands.size(); ++b) {
        const engine::PreparedPicture::Band& band = p.bands[b];
        EXPECT_EQ(band.top, 1 + 16 * static_cast<int>(b)) << b;
        // The bottom is exclusive: band 0 covers rows 1 to 16 and has its bottom at 17.
        EXPECT_EQ(band.bottom, 17 + 16 * static_cast<int>(b)) << b;
        // Band 2 ends at row 48, next to the wide row 49, so it must be wide as well. Band 4
        // starts at row 65, whose neighbour above is the narrow row 64, so it stays narrow.
        const bool wide = b == 2 || b == 3;  // holds the wide row or lies just above it
        EXPECT_EQ(band.left, wide ? 0 : 40) << b;
        EXPECT_EQ(band.right, wide ? 100 : 50) << b;
    }
    EXPECT_TRUE(engine::preparePicture(boxed(3, 2, 4, 3, 255), true).bands.empty()) << "too small for bands";
    EXPECT_TRUE(engine::preparePicture(image, false).bands.empty()) << "untrimmed";
}

TEST(PreparePictureOpaqueBox, IsTheLargestSolidBoxLessThePixelFilteringReadsRoundIt) {
    // An opaque 60 x 50 block at (10, 20) in a 100 x 90 picture, a column of
    // it half see-through, and a bigger but faint block below it.
    Image image(100, 90);
    // Sets alpha alone and overwrites what earlier calls left, so the order of the calls below
    // matters: the see-through column has to come after the solid block.
    auto fill = [&](int x0, int y0, int w, int h, std::uint8_t alpha) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) image.pixels()[(static_cast<std::size_t>(y) * 100 + x) * 4 + 3] = alpha;
    };
    fill(10, 20, 60, 50, 255);
    fill(50, 20, 1, 50, 128);
    fill(0, 72, 100, 18, 254);
    const engine::PreparedPicture p = engine::preparePicture(image, true);
    // The solid part left of the see-through column: 40 x 50 at (10, 20).
    EXPECT_EQ(p.opaqueBox.left, 11);
    // The solid columns are 10 to 49, with an exclusive end at 50. One pixel less on either side
    // gives 11 and 49. The rows go the same way, from 20 and 70 to 21 and 69.
    EXPECT_EQ(p.opaqueBox.right, 49);
    EXPECT_EQ(p.opaqueBox.top, 21);
    EXPECT_EQ(p.opaqueBox.bottom, 69);
    // A right edge of 0 stands for no box at all.
    EXPECT_EQ(engine::preparePicture(boxed(3, 2, 4, 3, 255), true).opaqueBox.right, 0) << "too small";
    fill(0, 0, 100, 90, 200);
    EXPECT_EQ(engine::preparePicture(image, true).opaqueBox.right, 0) << "nothing fully opaque";
    fill(0, 0, 100, 90, 255);
    const engine::PreparedPicture::Band all = engine::preparePicture(image, true).opaqueBox;
    // The pixel is taken off at the edges of the picture too, so a wholly opaque 100 x 90 picture
    // gives 1 to 99 and 1 to 89.
    EXPECT_EQ(all.left, 1);
    EXPECT_EQ(all.right, 99);
    EXPECT_EQ(all.top, 1);
    EXPECT_EQ(all.bottom, 89) << "a wholly opaque picture";
}

TEST(PreparePictureColours, ArePremultiplied) {
    const engine::PreparedPicture p = engine::preparePicture(boxed(0, 0, 10, 8, 128), false);
    const std::uint8_t* first = p.pixels.data();
    // 200 * 128 / 255 is about 100.4, and the other two channels come to about 50.2 and 25.1. The
    // tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(first[0], 100, 1);
    EXPECT_NEAR(first[1], 50, 1);
    EXPECT_NEAR(first[2], 25, 1);
    EXPECT_EQ(first[3], 128);
    EXPECT_TRUE(engine::preparePicture(Image(), true).empty());
}

TEST(DecodingWorkers, FinishGivesEachPictureWhetherOrNotAWorkerBeganIt) {
    testing_support::ScratchDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 24; ++i) {
        // The widths run from 1 to 10 and repeat, so the width that comes back helps to tell
        // whether finish returned the picture that was asked for.
        Image image = boxed(0, 0, 1 + i % 10, 8, 255);
        paths.push_back(dir.file("p" + std::to_string(i) + ".png"));
        ASSERT_TRUE(image.savePng(paths.back(), true));
    }
    engine::PictureDecoder decoder(1);
    std::vector<std::shared_ptr<engine::PictureDecoder::Job>> jobs;
    for (const std::string& path : paths) jobs.push_back(decoder.submit(path, true));
    // The last ones first: most are still queued behind the one worker.
    for (int i = 23; i >= 0; --i) {
        const engine::PreparedPicture& p = decoder.finish(jobs[static_cast<std::size_t>(i)]);
        // The box touches the left edge, so the border adds one column on the right unless the
        // picture ends there: width 1 is kept as 2, width 9 as 10, and width 10 stays 10.
        EXPECT_EQ(p.pixels.width(), std::min(10, 1 + i % 10 + 1)) << "picture " << i;
        EXPECT_TRUE(jobs[static_cast<std::size_t>(i)]->ready());
    }
    // A file that cannot be read gives an empty picture, and finish still returns instead of
    // waiting for a result that will not come.
    EXPECT_TRUE(decoder.finish(decoder.submit(dir.file("missing.png"))).empty());
}

TEST(DecodingWorkers, LeaveTheGameThreadACoreOfTheOnesThisProcessMayUse) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    std::vector<int> cpus;
    // Takes CPU numbers from the current mask instead of assuming 0, 1 and 2, since a process may
    // be confined to others and asking for one outside its set can fail.
    for (int i = 0; i < CPU_SETSIZE && cpus.size() < 3; ++i)
        if (CPU_ISSET(i, &saved)) cpus.push_back(i);
    struct Case {
        std::size_t allowed;
        unsigned workers;
    };
    // One fewer than the allowed CPUs, but at least one: 1 gives 1, 2 gives 1 and 3 gives 2.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}}) {
        if (c.allowed > cpus.size()) continue;  // a machine with fewer cores than the case
        cpu_set_t set;
        CPU_ZERO(&set);
        for (std::size_t i = 0; i < c.allowed; ++i) CPU_SET(cpus[i], &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        EXPECT_EQ(engine::PictureDecoder::workersForThisProcess(), c.workers) << c.allowed << " CPUs allowed";
    }
    // The mask would otherwise stay on this thread and pass to threads it starts later, confining
    // the tests that follow.
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

}  // namespace
