// What each part of the mud layer shows: the layer's texture cut into square
// tiles, each known to be opaque (it hides everything under it), clear (it
// shows nothing, or so faint that no channel is more than two levels off) or
// mixed. Opaque tiles are drawn with blending off, clear
// ones not at all, and a picture under the layer wholly inside opaque tiles
// need not be drawn.
//
// A tile counts as opaque or clear only when the texels next to it are too:
// the texture is drawn magnified and filtered, so a tile's edge pixels mix in
// their neighbours. Boxes and tiles in texels, origin bottom-left (the
// texture's own rows). No GL: the states come from read-back contents.
#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {
class Image;
}

class MudTiles {
public:
    enum class State { Opaque, Mixed, Clear };

    // A width x height texture in tiles of side x side texels (the last row
    // and column may be narrower).
    MudTiles(int width, int height, int side);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    State state(int column, int row) const { return states_[row * columns_ + column]; }
    // The tile's texels.
    engine::Rect rect(int column, int row) const;
    int count(State s) const;

    void setAll(State s);
    // A stamp that may have lowered the alpha inside box: the opaque tiles it
    // reaches become mixed (a stamp never makes a clear tile show again).
    void touch(const engine::Rect& box);
    // Every tile's state from the texture's contents (top row first, as
    // RenderTexture::contents gives them).
    void classify(const engine::Image& contents);

    // True when every tile box reaches is opaque and no part of box shows
    // beside the texture: when nothingShowsBeyond (the texture fills what is
    // seen), the parts past its edges do not count; else box must lie inside.
    bool allOpaqueOver(const engine::Rect& box, bool nothingShowsBeyond) const;

private:
    // The tiles box reaches, widened by one texel for filtering; false when none.
    bool tilesUnder(const engine::Rect& box, int& c0, int& r0, int& c1, int& r1) const;

    int width_, height_, side_, columns_, rows_;
    std::vector<State> states_;
};
