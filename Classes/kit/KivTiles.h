// A window-sized render texture drawn in square tiles, each known to be
// opaque (it hides everything under it), clear (it shows nothing, or so faint
// that no channel is more than two levels off) or mixed. Opaque tiles are
// drawn with blending off and clear ones not at all; a picture under the
// texture wholly inside opaque tiles need not be drawn. The leg care's mud
// starts opaque and is scrubbed clear; the design canvas starts clear and is
// painted.
//
// A tile counts as opaque or clear only when the texels next to it are too:
// the texture is drawn magnified and filtered, so a tile's edge pixels mix in
// their neighbours. Boxes and tiles in texels, origin bottom-left (the
// texture's own rows). KivTiles holds the states (no GL: they come from
// strokes and read-back contents); KivTileQuads draws the texture by them.
// Game thread only.
#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {
class Image;
class RenderTexture;
class Sprite;
}  // namespace engine

class KivTiles {
public:
    enum class State { Opaque, Mixed, Clear };

    // A width x height texture in tiles of side x side texels (the last row
    // and column may be narrower), all of state s.
    KivTiles(int width, int height, int side, State s);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    State state(int column, int row) const { return states_[row * columns_ + column]; }
    // The tile's texels.
    engine::Rect rect(int column, int row) const;
    int count(State s) const;

    void setAll(State s);
    // A stroke that may have lowered the alpha inside box: the opaque tiles it
    // reaches become mixed (it never makes a clear tile show again).
    void erase(const engine::Rect& box);
    // A stroke that may have laid paint inside box: the tiles it reaches
    // that were clear become mixed.
    void paint(const engine::Rect& box);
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
    // Tiles under box in state from become to.
    void turn(const engine::Rect& box, State from, State to);

    int width_, height_, side_, columns_, rows_;
    std::vector<State> states_;
};

class KivTileQuads {
public:
    // One quad a tile, children of the texture (whose own quad is hidden);
    // mixed tiles are drawn with blend. Nothing when texture is null.
    void create(engine::RenderTexture* texture, const KivTiles& tiles, engine::BlendFunc blend);
    // Each quad shown, hidden and blended as its tile's state says; whole
    // shows the texture's own quad alone instead, blended.
    void show(const KivTiles& tiles, bool whole);

private:
    engine::RenderTexture* texture_ = nullptr;  // not retained: the quads' parent
    std::vector<engine::Sprite*> quads_;         // row by row
    engine::BlendFunc blend_;
};
