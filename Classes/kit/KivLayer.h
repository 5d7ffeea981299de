// The kit's layer, plain or coloured, with the kit's short names.
//
// One class serves both kinds: it is an engine colour layer that draws its
// colour only when created coloured. A plain layer draws nothing of its own,
// whatever colour or opacity actions later give it (a fade run on a plain
// layer must not turn it into a black sheet). Layers are the window's size
// unless given one, with their origin at their position. Game thread only.
#pragma once

#include "engine/color_layer.h"
#include "kit/KivNodeAccessors.h"

namespace engine {
class Action;
}

class KivLayer : public KivNodeAccessors<engine::ColorLayer> {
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
    void applyContentSize(float width, float height) { setContentSize(engine::Size(width, height)); }

    // --- Getters ------------------------------------------------------------
    // Whether the layer receives touches.
    bool checkTouchEnabled() const { return isTouchEnabled(); }
    // A scene (world) point in the layer's own space.
    engine::Vec2 KivconvertToNodeSpace(engine::Vec2 point) const { return convertToNodeSpace(point); }

    void draw(engine::Renderer& renderer, const engine::Mat4& modelView) override;

private:
    bool plain_ = false;
};
