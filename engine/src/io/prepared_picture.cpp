// Trim, premultiply and the opacity check, done once a picture is decoded.
#include "io/prepared_picture.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

// The largest rectangle of opaque pixels (the column heights of opaque runs,
// row by row, and the widest span each height allows), shrunk by the one pixel
// round it that filtering reads.
PreparedPicture::Band findOpaqueBox(const Image& image) {
    const int w = image.width(), h = image.height();
    std::vector<int> heights(static_cast<std::size_t>(w) + 1, 0), stack;
    PreparedPicture::Band best;
    long long bestArea = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) heights[x] = row[x * 4 + 3] == 255 ? heights[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= w; ++x) {  // heights[w] stays 0: it closes every span
            while (!stack.empty() && heights[stack.back()] >= heights[x]) {
                const int height = heights[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = static_cast<long long>(height) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = PreparedPicture::Band{y - height + 1, y + 1, left, x};
                }
            }
            stack.push_back(x);
        }
    }
    if (best.right - best.left <= 2 || best.bottom - best.top <= 2) return PreparedPicture::Band{};
    return PreparedPicture::Band{best.top + 1, best.bottom - 1, best.left + 1, best.right - 1};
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
    if (p.height >= kBandedHeight) {
        // Only the kept part can hold opaque pixels, and an opaque picture
        // needs no search: all of it but its outermost pixels.
        const PreparedPicture::Band box =
            p.opaque ? PreparedPicture::Band{1, h - 1, 1, w - 1} : findOpaqueBox(p.pixels);
        if (box.right > box.left && box.bottom > box.top)
            p.opaqueBox = PreparedPicture::Band{box.top + y, box.bottom + y, box.left + x, box.right + x};
    }
    p.pixels.premultiply();
    return p;
}

}  // namespace engine
