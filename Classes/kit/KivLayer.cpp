/*
 * Creates plain or coloured layers from one class, where a flag set at creation decides whether
 * draw reaches the engine's colour drawing.
 */
#include "kit/KivLayer.h"

#include "kit/KivByte.h"

namespace {

void addTo(engine::Node* parent, engine::Node* layer) {
    if (parent) parent->addChild(layer);
}

}  // namespace

KivLayer* KivLayer::layerAdd(engine::Node* parent) {
    auto* layer = engine::makeAutoreleased<KivLayer>();
    // Set only here; the coloured creators leave it false, so their layers draw.
    layer->plain_ = true;
    addTo(parent, layer);
    return layer;
}

KivLayer* KivLayer::layerAdd(engine::Node* parent, int r, int g, int b, int a) {
    auto* layer = engine::makeAutoreleased<KivLayer>();
    layer->setColor(engine::Color3B{kiv_byte::from(r), kiv_byte::from(g), kiv_byte::from(b)});
    layer->setOpacity(kiv_byte::from(a));
    addTo(parent, layer);
    return layer;
}

KivLayer* KivLayer::layerAdd(engine::Node* parent, int r, int g, int b, int a, float width, float height) {
    // The null parent keeps the colour overload from attaching the layer, so it gets its size
    // first and is added just once, below.
    KivLayer* layer = layerAdd(nullptr, r, g, b, a);
    layer->setContentSize(engine::Size(width, height));
    addTo(parent, layer);
    return layer;
}

void KivLayer::draw(engine::Renderer& renderer, const engine::Mat4& modelView) {
    // Colour and opacity are still stored on a plain layer; they just never reach the screen
    // through this method.
    if (plain_) return;
    ColorLayer::draw(renderer, modelView);
}
