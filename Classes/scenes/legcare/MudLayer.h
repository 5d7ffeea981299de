// The leg's mud in the leg-care scene: a window-sized render texture holding
// an opaque snapshot of the dirty leg, drawn over the clean leg. Scrubbing
// punches its alpha with a brush stamp (only the alpha channel writable, the
// brush blending with zero / one minus source alpha), so the clean leg shows
// through where the child has scrubbed.
//
// The texture is drawn in tiles (see KivTiles): none where all mud is
// scrubbed off, blending off where none is yet, and the pictures under the
// layer are not drawn where opaque tiles hide them wholly. After each stroke
// the contents are read back to learn which tiles it cleared.
//
// A re-created GL surface loses the texture's pixels. The layer keeps what
// made them (the pictures of the last snapshot and every stamp since) and
// draws them again when the game comes back to the foreground, so the child's
// progress is shown as it was. Positions in window points. Game thread only.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "kit/KivCover.h"
#include "kit/KivTiles.h"

class KivImage;

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

class MudLayer : public KivCover {
public:
    // The render texture is window-sized, centred in the window and added to
    // parent at zOrder. brush is the stamp (kept by the caller's tree).
    MudLayer(engine::Node* parent, int zOrder, engine::Sprite* brush);
    ~MudLayer();
    MudLayer(const MudLayer&) = delete;
    MudLayer& operator=(const MudLayer&) = delete;

    // Clears to opaque black and draws the pictures into it, in order, each
    // with its own transform (hidden ones draw nothing). Forgets the stamps.
    void reset(const std::vector<engine::Node*>& pictures);
    // One stamp of the brush where it stands now.
    void stamp();
    // Stamps between these two go into the texture in one pass (one draw
    // call for a whole stroke instead of one each).
    void beginStroke();
    void endStroke();
    // Fully transparent: everything under it shows. The texture is hidden
    // from then on (until reset), so it costs no drawing.
    void clearAway();
    // Draws the snapshot and the stamps again (after a lost surface).
    void restore();
    // The scene's pictures drawn under the layer: each is spared its draw
    // while the layer hides it wholly. Taken off again when the layer goes.
    void coverPictures(const std::vector<KivImage*>& pictures);
    // Draws the texture as one blended quad over pictures all drawn, as it
    // was before the tiles (to check the tiles against it).
    void drawAsOneQuad(bool whole);

    bool hidesBox(const engine::Rect& box) const override;

    engine::RenderTexture* texture() const { return texture_; }
    std::size_t stampCount() const { return stamps_.size(); }
    bool clearedAway() const { return clearedAway_; }
    const KivTiles& tiles() const { return tiles_; }

private:
    struct Stamp {
        engine::Vec2 position;
        float rotation;
    };
    void drawStamp();
    // Each tile sprite shown, hidden and blended as its tile's state says.
    void showTiles();

    engine::RenderTexture* texture_ = nullptr;  // retained; also a child of the parent
    engine::Sprite* brush_ = nullptr;
    std::vector<engine::Node*> pictures_;  // the scene's own pictures, alive as long as it
    std::vector<Stamp> stamps_;
    KivTiles tiles_;
    KivTileQuads quads_;
    std::vector<KivImage*> covered_;
    bool clearedAway_ = false;
    bool inStroke_ = false;
    bool strokeStamped_ = false;
    bool oneQuad_ = false;
};
