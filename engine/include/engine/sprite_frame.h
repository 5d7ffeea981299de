// A picture inside a texture: the texture and the rectangle it occupies.
//
// The rectangle is in texture pixels with y down from the texture's top row
// (one point per pixel). Game thread only.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Null when texture is null.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);  // autoreleased
    // The whole picture of the file (through the texture cache); null when missing.
    static SpriteFrame* createWithFile(const std::string& file);  // autoreleased
    SpriteFrame(Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }

private:
    Texture2D* texture_;  // retained
    Rect rect_;
};

}  // namespace engine
