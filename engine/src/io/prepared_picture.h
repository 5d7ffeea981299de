// A decoded picture made ready for the device: trimmed of its transparent
// margins, premultiplied and checked for transparency. Any thread: the
// decoding workers prepare pictures, so the game thread only uploads them.
#pragma once

#include <vector>

#include "engine/image.h"

namespace engine {

struct PreparedPicture {
    Image pixels;               // premultiplied; the kept part of the picture only
    int width = 0, height = 0;  // the whole picture
    int keptX = 0, keptY = 0;   // where the kept part lies in it (top row first)
    // The smallest box of pixels with any alpha (in the whole picture; empty
    // when nothing shows): drawing need not reach further than filtering
    // reads from it. The whole picture when it was not trimmed.
    int shownX = 0, shownY = 0, shownWidth = 0, shownHeight = 0;
    // For a tall trimmed picture, that box in bands of rows, each only as
    // wide as the pixels with any alpha in its rows and the row either side
    // (so filtering across a band's edge reads nothing outside it): round or
    // ragged shapes fill them more closely than the box. Top band first;
    // empty for small pictures.
    struct Band {
        int top = 0, bottom = 0, left = 0, right = 0;  // pixel rows and columns, bottom and right exclusive
    };
    std::vector<Band> bands;
    bool opaque = false;  // every kept pixel has alpha 255

    bool empty() const { return pixels.empty(); }
};

// trim: keep what shows plus one transparent pixel around it (within the
// picture), so that filtered edges look as with the whole picture; a picture
// with nothing showing keeps one transparent pixel. An empty picture gives an
// empty result. Bands are found for trimmed pictures of at least
// kBandedHeight shown rows.
constexpr int kBandedHeight = 64;
constexpr int kMostBands = 16;
PreparedPicture preparePicture(Image straight, bool trim);

}  // namespace engine
