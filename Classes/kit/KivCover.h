// Something drawn over pictures that can tell when it hides a box wholly, so
// a picture lying under it need not be drawn at all (KivImage::applyCover).
// Boxes in the space of the picture's parent. Game thread only.
#pragma once

#include "engine/geometry.h"

class KivCover {
public:
    // True only when nothing inside box can show through the cover.
    virtual bool hidesBox(const engine::Rect& box) const = 0;

protected:
    ~KivCover() = default;
};
