// A node that shows a rectangle of a texture.
//
// Sprites default to anchor (0.5, 0.5); their content size is the size of the
// texture rectangle. A sprite whose picture is missing is still a valid node:
// it has content size 0 and draws nothing (the file name is logged when the
// picture is looked up). Colour and opacity tint the picture; the blend
// function defaults to the premultiplied one. Game thread only.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/render_device.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();                         // empty, autoreleased
    static Sprite* create(const std::string& file);  // through the texture cache
    // rect in texture pixels (y down from the top row); the whole texture when omitted.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; an unknown name is logged and gives an empty sprite.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    Sprite();
    ~Sprite() override;

    const char* className() const override { return "Sprite"; }

    // Keeps the texture rectangle (and so the size), the transform and the
    // running actions; a sprite that had no picture yet takes the whole texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* texture() const { return texture_; }
    // Sets the rectangle and the content size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return rect_; }

    // Shows the frame: its texture and rectangle.
    void setSpriteFrame(SpriteFrame* frame);
    // A new frame of what is shown now (autoreleased), or null without a texture.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& modelView) override;

    // The part of the node the picture covers and the texture coordinates at
    // its edges (flips applied): what shows, and as far beyond it as linear
    // filtering reads, however the sprite is drawn. It is the whole content
    // rectangle unless the picture's transparent margins were trimmed; false
    // when nothing shows.
    struct PictureQuad {
        float left = 0, bottom = 0, right = 0, top = 0;  // node space
        float uLeft = 0, uRight = 1, vBottom = 1, vTop = 0;
    };
    bool pictureQuad(PictureQuad& quad) const;
    // The same reaching `reach` picture pixels past what shows (0: only the
    // shown pixels, for texels drawn onto whole pixels; infinite: all the
    // texture kept), within the sprite's rectangle and the kept part.
    bool pictureQuad(PictureQuad& quad, float reach) const;
    // The four corners (bottom-left, bottom-right, top-left, top-right) of that
    // part in node space with texture coordinates and the premultiplied tint;
    // all at the origin when nothing shows.
    void quadCorners(Vertex (&corners)[4]) const;

protected:
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();

private:
    // The sprite's rectangle in picture pixels cut to the kept part and to
    // `reach` past the shown pixels; false when nothing is left.
    bool shownBox(float reach, Rect& box) const;
    // The quad over a box of picture pixels (flips applied).
    PictureQuad quadOver(const Rect& box) const;
    void cornersOf(const PictureQuad& quad, Vertex (&corners)[4]) const;
    // Draws the picture's shown bands reaching `reach` past what shows;
    // false (drawing nothing) where they would save too little.
    bool drawBands(Renderer& renderer, const Mat4& modelView, TextureHandle texture, BlendFunc blend,
                   float reach) const;
};

// Vertex colour for a tint and opacity under the premultiplied convention.
Color4B premultipliedColor(Color3B color, std::uint8_t opacity);

}  // namespace engine
