// Single-colour layers drawn as one untextured quad.
#include "engine/color_layer.h"

#include "engine/renderer.h"
#include "engine/sprite.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
    auto* layer = makeAutoreleased<ColorLayer>();
    layer->setColor(Color3B{color.r, color.g, color.b});
    // Alpha is kept apart from the colour as opacity; draw() joins them again.
    layer->setOpacity(color.a);
    return layer;
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    ColorLayer* layer = create(color);
    layer->setContentSize(Size(width, height));
    return layer;
}

ColorLayer::ColorLayer() = default;

void ColorLayer::draw(Renderer& renderer, const Mat4& modelView) {
    if (contentSize_.width <= 0 || contentSize_.height <= 0) return;
    // Red 200 at opacity 128 becomes (200 * 128 + 127) / 255 = 100.
    const Color4B c = premultipliedColor(color_, opacity_);
    const float w = contentSize_.width, h = contentSize_.height;
    // Same corner order as Sprite::cornersOf: bottom-left, bottom-right, top-left, top-right.
    const Vertex corners[4] = {{0, 0, 0, 0, 1, c}, {w, 0, 0, 1, 1, c}, {0, h, 0, 0, 0, c}, {w, h, 0, 1, 0, c}};
    // With texture handle 0, alpha alone decides whether the cheaper opaque blend will do.
    renderer.drawQuad(modelView, 0, c.a == 255 ? blend_.forOpaqueSource() : blend_, corners);
}

}  // namespace engine
