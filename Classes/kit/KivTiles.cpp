// Tiles of a render texture: their states from strokes and from read-back
// contents, and the quads that draw the texture by them.
#include "kit/KivTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"

namespace {
// Boxes of pictures fitted to the window land a hair outside it in float.
constexpr float kEdgeSlack = 0.01f;
// A scrubbing brush never takes the alpha quite to zero where its own edge
// lands: texels this faint (over a clean leg, at most this many levels off in a
// channel) count as clear.
constexpr std::uint8_t kFaintest = 2;
}  // namespace

KivTiles::KivTiles(int width, int height, int side, State s)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      side_(std::max(side, 1)),
      columns_((width_ + side_ - 1) / side_),
      rows_((height_ + side_ - 1) / side_),
      states_(static_cast<std::size_t>(columns_) * rows_, s) {}

engine::Rect KivTiles::rect(int column, int row) const {
    const int x = column * side_, y = row * side_;
    return engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::min(side_, width_ - x)),
                        static_cast<float>(std::min(side_, height_ - y)));
}

int KivTiles::count(State s) const { return static_cast<int>(std::count(states_.begin(), states_.end(), s)); }

void KivTiles::setAll(State s) { std::fill(states_.begin(), states_.end(), s); }

bool KivTiles::tilesUnder(const engine::Rect& box, int& c0, int& r0, int& c1, int& r1) const {
    if (columns_ == 0 || rows_ == 0) return false;
    // One texel more on each side: filtering there reads into the box.
    const float x0 = box.minX() - 1, x1 = box.maxX() + 1, y0 = box.minY() - 1, y1 = box.maxY() + 1;
    if (x1 < 0 || y1 < 0 || x0 >= width_ || y0 >= height_) return false;
    c0 = std::clamp(static_cast<int>(std::floor(x0 / side_)), 0, columns_ - 1);
    c1 = std::clamp(static_cast<int>(std::floor(x1 / side_)), 0, columns_ - 1);
    r0 = std::clamp(static_cast<int>(std::floor(y0 / side_)), 0, rows_ - 1);
    r1 = std::clamp(static_cast<int>(std::floor(y1 / side_)), 0, rows_ - 1);
    return true;
}

void KivTiles::turn(const engine::Rect& box, State from, State to) {
    int c0, r0, c1, r1;
    if (!tilesUnder(box, c0, r0, c1, r1)) return;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            State& s = states_[r * columns_ + c];
            if (s == from) s = to;
        }
    }
}

void KivTiles::erase(const engine::Rect& box) { turn(box, State::Opaque, State::Mixed); }

void KivTiles::paint(const engine::Rect& box) { turn(box, State::Clear, State::Mixed); }

void KivTiles::classify(const engine::Image& contents) {
    if (contents.width() != width_ || contents.height() != height_) {
        setAll(State::Mixed);  // nothing known: every tile drawn, blended, as a whole layer would be
        return;
    }
    const std::uint8_t* texels = contents.data();
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const engine::Rect r = rect(column, row);
            // The tile and the texels around it, in the texture's rows (bottom-up).
            const int x0 = std::max(static_cast<int>(r.minX()) - 1, 0), x1 = std::min(static_cast<int>(r.maxX()) + 1, width_);
            const int y0 = std::max(static_cast<int>(r.minY()) - 1, 0), y1 = std::min(static_cast<int>(r.maxY()) + 1, height_);
            bool opaque = true, clear = true;
            for (int y = y0; y < y1 && (opaque || clear); ++y) {
                const std::uint8_t* line = texels + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4;
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t a = line[x * 4 + 3];
                    opaque = opaque && a == 255;
                    clear = clear && a <= kFaintest;
                }
            }
            states_[row * columns_ + column] = opaque ? State::Opaque : clear ? State::Clear : State::Mixed;
        }
    }
}

bool KivTiles::allOpaqueOver(const engine::Rect& box, bool nothingShowsBeyond) const {
    engine::Rect inside = box;
    if (nothingShowsBeyond) {
        const float x0 = std::max(box.minX(), 0.0f), x1 = std::min(box.maxX(), static_cast<float>(width_));
        const float y0 = std::max(box.minY(), 0.0f), y1 = std::min(box.maxY(), static_cast<float>(height_));
        if (x1 <= x0 || y1 <= y0) return true;  // all of it beyond the edges
        inside = engine::Rect(x0, y0, x1 - x0, y1 - y0);
    } else if (box.minX() < -kEdgeSlack || box.minY() < -kEdgeSlack || box.maxX() > width_ + kEdgeSlack ||
               box.maxY() > height_ + kEdgeSlack) {
        return false;  // what reaches past the texture shows beside it
    }
    int c0, r0, c1, r1;
    if (!tilesUnder(inside, c0, r0, c1, r1)) return false;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (states_[r * columns_ + c] != State::Opaque) return false;
        }
    }
    return true;
}

void KivTileQuads::create(engine::RenderTexture* texture, const KivTiles& tiles, engine::BlendFunc blend) {
    texture_ = texture;
    blend_ = blend;
    if (!texture_) return;
    const float w = static_cast<float>(texture_->pixelsWide()), h = static_cast<float>(texture_->pixelsHigh());
    // Centred on the texture's position as its own quad is. The texture's rows
    // run bottom-up, so a tile's rows are its texels' rows, flipped.
    for (int row = 0; row < tiles.rows(); ++row) {
        for (int column = 0; column < tiles.columns(); ++column) {
            const engine::Rect r = tiles.rect(column, row);
            engine::Sprite* quad = engine::Sprite::createWithTexture(texture_->texture(), r);
            quad->setFlipY(true);
            quad->setPosition(r.midX() - w / 2, r.midY() - h / 2);
            texture_->addChild(quad);
            quads_.push_back(quad);
        }
    }
    show(tiles, false);
}

void KivTileQuads::show(const KivTiles& tiles, bool whole) {
    if (!texture_) return;
    texture_->sprite()->setBlendFunc(blend_);
    texture_->sprite()->setVisible(whole);
    std::size_t i = 0;
    for (int row = 0; row < tiles.rows(); ++row) {
        for (int column = 0; column < tiles.columns(); ++column, ++i) {
            const KivTiles::State s = tiles.state(column, row);
            quads_[i]->setVisible(!whole && s != KivTiles::State::Clear);
            // Blending a texel of full alpha gives the texel itself.
            quads_[i]->setBlendFunc(s == KivTiles::State::Opaque ? engine::BlendFunc::opaque() : blend_);
        }
    }
}
