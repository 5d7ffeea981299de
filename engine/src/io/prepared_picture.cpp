// Trim, premultiply and the opacity check, done once a picture is decoded.
#include "io/prepared_picture.h"

#include <algorithm>
#include <utility>

namespace engine {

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
