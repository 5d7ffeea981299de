// Trim, premultiply and the opacity check, done once a picture is decoded.
#include "io/prepared_picture.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr int kBandRows = 16;  // rows a band has at least

// The shown box's bands (see PreparedPicture::bands) from each row's first
// and last column with any alpha (-1 for a transparent row).
std::vector<PreparedPicture::Band> findBands(const Image& image, const PreparedPicture& p) {
    const int rows = p.shownHeight;
    std::vector<int> first(static_cast<std::size_t>(rows), -1), last(static_cast<std::size_t>(rows), -1);
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* line = image.data() + static_cast<std::size_t>(p.shownY + r) * image.width() * 4;
        for (int col = p.shownX; col < p.shownX + p.shownWidth; ++col) {
            if (line[col * 4 + 3] == 0) continue;
            if (first[r] < 0) first[r] = col;
            last[r] = col;
        }
    }
    const int count = std::min(kMostBands, rows / kBandRows);
    std::vector<PreparedPicture::Band> bands;
    for (int b = 0; b < count; ++b) {
        const int top = rows * b / count, bottom = rows * (b + 1) / count;
        PreparedPicture::Band band{p.shownY + top, p.shownY + bottom, p.shownX + p.shownWidth, p.shownX};
        for (int r = std::max(0, top - 1); r < std::min(rows, bottom + 1); ++r) {
            if (first[r] < 0) continue;
            band.left = std::min(band.left, first[r]);
            band.right = std::max(band.right, last[r] + 1);
        }
        if (band.right < band.left) band.left = band.right = p.shownX;  // nothing shows in or beside it
        bands.push_back(band);
    }
    return bands;
}

}  // namespace

PreparedPicture preparePicture(Image straight, bool trim) {
    PreparedPicture p;
    if (straight.empty()) return p;
    p.width = straight.width();
    p.height = straight.height();
    int x = 0, y = 0, w = p.width, h = p.height;
    p.shownWidth = w;
    p.shownHeight = h;
    if (trim) {
        int bx = 0, by = 0, bw = 0, bh = 0;
        if (!straight.opaqueBounds(bx, by, bw, bh)) {
            w = h = 1;
            p.shownWidth = p.shownHeight = 0;
        } else {
            p.shownX = bx;
            p.shownY = by;
            p.shownWidth = bw;
            p.shownHeight = bh;
            x = std::max(0, bx - 1);
            y = std::max(0, by - 1);
            w = std::min(p.width, bx + bw + 1) - x;
            h = std::min(p.height, by + bh + 1) - y;
            if (bh >= kBandedHeight) p.bands = findBands(straight, p);
        }
    }
    const bool whole = x == 0 && y == 0 && w == p.width && h == p.height;
    p.pixels = whole ? std::move(straight) : straight.cropped(x, y, w, h);
    p.keptX = x;
    p.keptY = y;
    p.opaque = p.pixels.isOpaque();
    p.pixels.premultiply();
    return p;
}

}  // namespace engine
