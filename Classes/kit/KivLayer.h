// The kit's layer, plain or coloured, with the kit's short names.
//
// One class serves both kinds: it is an engine colour layer that draws its
// colour only when created coloured. A plain layer draws nothing of its own,
// whatever colour or opacity actions later give it (a fade run on a plain
// layer must not turn it into a black sheet). Layers are the window's size
// unless given one, with their origin at their position. Game thread only.
#pragma once

#include "engine/color_layer.h"

namespace engine {
class Action;
}

class KivLayer : public engine::ColorLayer {
public:
    KivLayer() = default;

    // --- Creators (autoreleased), added to parent with the default z-order --
    static KivLayer* layerAdd(engine::Node* parent);
    // Colour (r, g, b) with opacity a, each 0-255 (clamped).
    static KivLayer* layerAdd(engine::Node* parent, int r, int g, int b, int a);
    // The same with a content size in window points, set before it is added.
    static KivLayer* layerAdd(engine::Node* parent, int r, int g, int b, int a, float width, float height);

    bool isPlain() const { return plain_; }

    // --- Setters ------------------------------------------------------------
    void applyPosition(float x, float y) { setPosition(x, y); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyRotation(float degrees) { setRotation(degrees); }
    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    void applyTag(int tag) { setTag(tag); }
    void applyAnchorPoint(float x, float y) { setAnchorPoint(engine::Vec2(x, y)); }
    void applyAction(engine::Action* action) { runAction(action); }
    void applyReorder(engine::Node* child, int zOrder) { reorderChild(child, zOrder); }
    void applyContentSize(float width, float height) { setContentSize(engine::Size(width, height)); }

    // --- Getters ------------------------------------------------------------
    int fetchTag() const { return tag(); }
    unsigned fetchRunAction() const { return static_cast<unsigned>(numberOfRunningActions()); }
    engine::Vec2 fetchPosition() const { return position(); }
    float fetchPositionX() const { return position().x; }
    float fetchPositionY() const { return position().y; }
    float fetchScale() const { return scale(); }
    float fetchScaleX() const { return scaleX(); }
    float fetchScaleY() const { return scaleY(); }
    float fetchRotation() const { return rotation(); }
    // Whether the layer receives touches.
    bool checkTouchEnabled() const { return isTouchEnabled(); }
    // A scene (world) point in the layer's own space.
    engine::Vec2 KivconvertToNodeSpace(engine::Vec2 point) const { return convertToNodeSpace(point); }

    void draw(engine::Renderer& renderer, const engine::Mat4& modelView) override;

private:
    bool plain_ = false;
};
