// The kit's sprite: the engine sprite with the kit's short names. Adds no
// fields and no virtual operations; the creators make KivImage objects, so
// every sprite the game builds through the kit is one.
//
// Positions in window points, rotation in degrees clockwise, opacity 0-255,
// colour components 0-255. A missing picture file is logged by name and gives
// an empty sprite (size 0, draws nothing) rather than null, so the scene goes
// on. Game thread only.
#pragma once

#include <cstddef>
#include <string>

#include "engine/sprite.h"

namespace engine {
class Action;
class SpriteFrame;
}  // namespace engine

class KivImage : public engine::Sprite {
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
    void applyPosition(float x, float y) { setPosition(x, y); }
    // Takes the position of another node (same parent space assumed).
    void applyPosition(const engine::Node* other);
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyRotation(float degrees) { setRotation(degrees); }
    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    // Truncated to a whole step and kept within 0-255 (127.9 gives 127).
    void applyAlpha(float opacity);
    void applyTag(int tag) { setTag(tag); }
    void applyFlipX(bool flip) { setFlipX(flip); }
    void applyFlipY(bool flip) { setFlipY(flip); }
    // Each component kept within 0-255.
    void applyColor(int r, int g, int b);
    void applyAnchorPoint(float x, float y) { setAnchorPoint(engine::Vec2(x, y)); }
    void applyAction(engine::Action* action) { runAction(action); }
    void addObject(engine::Node* child) { addChild(child); }
    void applyReorder(engine::Node* child, int zOrder) { reorderChild(child, zOrder); }
    // Sets the engine's ignore-anchor-for-positioning flag to !flag: true keeps
    // the anchor in effect for positioning.
    void applyIgnoreAnchorePoint(bool flag) { setIgnoreAnchorPointForPosition(!flag); }

    // --- Getters ------------------------------------------------------------
    float fetchAlpha() const { return static_cast<float>(opacity()); }
    int fetchTag() const { return tag(); }
    // Number of actions running on the sprite.
    unsigned fetchRunAction() const { return static_cast<unsigned>(numberOfRunningActions()); }
    engine::Vec2 fetchPosition() const { return position(); }
    float fetchPositionX() const { return position().x; }
    float fetchPositionY() const { return position().y; }
    float fetchScale() const { return scale(); }
    float fetchScaleX() const { return scaleX(); }
    float fetchScaleY() const { return scaleY(); }
    float fetchRotation() const { return rotation(); }
    bool fetchHidden() const { return !isVisible(); }
    // Content size in window points.
    float fetchWidth() const { return contentSize().width; }
    float fetchHeight() const { return contentSize().height; }
    // The engine's ignore-anchor flag itself (the opposite of what
    // applyIgnoreAnchorePoint was given).
    bool fetchIgnoreAnchorePoint() const { return isIgnoreAnchorPointForPosition(); }

private:
    // The whole picture of file, or an empty sprite when it is missing.
    static KivImage* createWithFile(const std::string& file);
};
