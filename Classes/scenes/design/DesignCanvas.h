// The design scene's canvas: a window-sized render texture that the brush is
// stamped into, and what it takes to give the child's painting back after the
// GL surface was re-created (an Android pause, a window's context made again),
// which keeps the texture but loses its pixels.
//
// What is kept: a copy of the pixels as of the last keep() plus every stamp
// drawn since. keep() is cheap to skip and costs one read-back, so the scene
// calls it when a finger lifts; the canvas also keeps by itself once a single
// stroke has laid kMaxLoggedStamps stamps, which bounds the log. restore()
// puts the copy back and draws the logged stamps again, so nothing painted is
// lost whenever the surface goes. Points are in the parent's space (the
// canvas sits at the parent's origin, one texel per window point).
//
// The texture is drawn in tiles (see KivTiles): only where a stamp has
// reached since the last clear, so an empty canvas costs no drawing.
// Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/render_device.h"
#include "engine/render_texture.h"
#include "kit/KivTiles.h"

namespace engine {
class Node;
class Sprite;
class Texture2D;
}  // namespace engine

class DesignCanvas {
public:
    static constexpr std::size_t kMaxLoggedStamps = 4096;

    // A transparent width x height canvas centred on centre, added to parent.
    // False (logged) when the render texture cannot be made; the canvas then
    // ignores every call.
    bool create(engine::Node* parent, int width, int height, engine::Vec2 centre);

    // Stamps go between begin() and end(); each draws the brush as it is now.
    void begin();
    void stamp(engine::Sprite* brush);
    void end();
    // Clears to transparent; nothing before it needs keeping.
    void clear();

    // Takes the copy of the pixels now and forgets the logged stamps.
    void keep();
    // After a re-created surface: the copy back, then the stamps since it.
    void restore();

    // Cuts the move from..to down to the part within reach of the canvas (the
    // canvas grown by reach on every side, in parent points), so that stamps
    // along it are never more than the canvas's diagonal however far off the
    // finger went; false when no part of it is that close, or a point is not
    // a number.
    bool clipStroke(engine::Vec2& from, engine::Vec2& to, float reach) const;

    engine::RenderTexture* texture() const { return texture_.get(); }
    const KivTiles& tiles() const { return tiles_; }
    // Draws the whole texture as one quad, as before the tiles (to check them against).
    void drawAsOneQuad(bool whole);
    std::size_t loggedStamps() const { return log_.size(); }
    // Stamps drawn since the canvas was made: a change of it means something was painted.
    std::uint64_t stamps() const { return stamps_; }

private:
    struct Stamp {
        engine::RefPtr<engine::Texture2D> texture;
        engine::Rect rect;
        engine::Vec2 position, scale;
        float rotation = 0;
        bool flipX = false, flipY = false;
        engine::Color3B color;
        std::uint8_t opacity = 255;
        engine::BlendFunc blend;
    };

    engine::RefPtr<engine::RenderTexture> texture_;  // also a child of the parent
    engine::Rect bounds_;                             // in the parent's points
    engine::Image kept_;                              // premultiplied, top row first
    std::vector<Stamp> log_;
    std::uint64_t stamps_ = 0;
    KivTiles tiles_{0, 0, 1, KivTiles::State::Clear};
    KivTileQuads quads_;
    bool oneQuad_ = false;
};
