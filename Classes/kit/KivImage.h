// The kit's sprite: the engine sprite with the kit's short names, and a cover
// (see KivCover) that may spare it its draw; the creators make KivImage
// objects, so every sprite the game builds through the kit is one.
//
// Positions in window points, rotation in degrees clockwise, opacity 0-255,
// colour components 0-255. A missing picture file is logged by name and gives
// an empty sprite (size 0, draws nothing) rather than null, so the scene goes
// on. Game thread only.
#pragma once

#include <cstddef>
#include <string>

#include "engine/sprite.h"
#include "kit/KivNodeAccessors.h"

namespace engine {
class Action;
class SpriteFrame;
}  // namespace engine

class KivCover;

class KivImage : public KivNodeAccessors<engine::Sprite> {
public:
    KivImage() = default;

    // --- Creators (autoreleased) --------------------------------------------
    // Picture at (x, y), added to parent (default z-order, no tag).
    static KivImage* imageAdd(engine::Node* parent, const std::string& file, float x, float y);
    // Picture added to parent at (0, 0).
    static KivImage* imageAdd(engine::Node* parent, const std::string& file);
    // Picture not added anywhere.
    static KivImage* imageAdd(const std::string& file);
    // From the sprite-frame cache; an unknown name logs
    // "Invalid spriteFrameName: NAME" and gives null.
    static KivImage* imageAddWithSpriteFrameName(const std::string& name);
    // Null when frame is null.
    static KivImage* imageAddWithSpriteFrame(engine::SpriteFrame* frame);
    // An empty sprite (no picture).
    static KivImage* create();

    // Shows the whole picture of file (through the texture cache), keeping the
    // position, anchor, scale, rotation and running actions. A missing file
    // leaves the current picture (logged).
    void imageChange(const std::string& file);

    // --- Setters ------------------------------------------------------------
    using KivNodeAccessors::applyPosition;
    // Takes the position of another node (same parent space assumed).
    void applyPosition(const engine::Node* other);
    // Truncated to a whole step and kept within 0-255 (127.9 gives 127).
    void applyAlpha(float opacity);
    void applyFlipX(bool flip) { setFlipX(flip); }
    void applyFlipY(bool flip) { setFlipY(flip); }
    // Each component kept within 0-255.
    void applyColor(int r, int g, int b);

    // Something drawn over this picture: while it hides the picture's whole
    // box, the picture is not drawn (it stays shown for everything else:
    // touches, boxes, actions). Null for none; the cover must outlive the
    // picture or be taken off first.
    void applyCover(const KivCover* cover) { cover_ = cover; }
    const KivCover* fetchCover() const { return cover_; }

    // --- Getters ------------------------------------------------------------
    float fetchAlpha() const { return static_cast<float>(opacity()); }

    // Not drawn when it could change no pixel: scaled to nothing, fully
    // faded, or hidden under its cover.
    void draw(engine::Renderer& renderer, const engine::Mat4& modelView) override;

private:
    bool drawsNothing() const;
    const KivCover* cover_ = nullptr;

    // The whole picture of file, or an empty sprite when it is missing.
    static KivImage* createWithFile(const std::string& file);
};
