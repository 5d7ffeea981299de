// A layer filled with one colour. The window's size unless given a size.
// Game thread only.
#pragma once

#include "engine/color.h"
#include "engine/layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);                              // window-sized, autoreleased
    static ColorLayer* create(Color4B color, float width, float height);  // autoreleased
    ColorLayer();

    const char* className() const override { return "ColorLayer"; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& modelView) override;

private:
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace engine
