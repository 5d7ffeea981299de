// The drawing surface as the engine sees it: frame size and design resolution.
//
// The frame is the device surface in pixels (y down). The design resolution is
// the coordinate space of every scene, in design points (y up); with the
// exact-fit policy it is stretched to the frame on both axes independently.
// Game thread only.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

enum class ResolutionPolicy {
    ExactFit,  // both axes stretched independently; no borders, aspect not kept
};

class View : public Ref {
public:
    static View* create(Size frameSize);  // autoreleased
    explicit View(Size frameSize);

    void setFrameSize(Size frameSize);
    Size frameSize() const { return frameSize_; }

    // Until set, the design resolution equals the frame size.
    void setDesignResolutionSize(Size designSize, ResolutionPolicy policy);
    Size designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }

    // Device pixels per design point, per axis.
    float scaleX() const;
    float scaleY() const;

    // View point (pixels, y down) to scene point (design points, y up), and back.
    Vec2 convertToScene(Vec2 viewPoint) const;
    Vec2 convertToView(Vec2 scenePoint) const;

private:
    Size frameSize_;
    Size designSize_;
    bool designSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
