// Frame size, design resolution and view-to-scene conversion.
#include "engine/view.h"

namespace engine {

// Converts points between view space, where y runs down from the top, and scene space, where y
// runs up from the bottom, using separate frame-to-design ratios for the two axes.
View* View::create(Size frameSize) { return makeAutoreleased<View>(frameSize); }

View::View(Size frameSize) : frameSize_(frameSize), designSize_(frameSize) {}

void View::setFrameSize(Size frameSize) {
    frameSize_ = frameSize;
    // Until a design size is set it follows the frame, which keeps both scales at 1.
    if (!designSet_) designSize_ = frameSize;
}

void View::setDesignResolutionSize(Size designSize, ResolutionPolicy policy) {
    if (designSize.width <= 0 || designSize.height <= 0) return;
    designSize_ = designSize;
    designSet_ = true;
    policy_ = policy;
}

float View::scaleX() const { return designSize_.width > 0 ? frameSize_.width / designSize_.width : 1.0f; }

float View::scaleY() const { return designSize_.height > 0 ? frameSize_.height / designSize_.height : 1.0f; }

Vec2 View::convertToScene(Vec2 viewPoint) const {
    const float sx = scaleX(), sy = scaleY();
    // With a 960 x 640 frame and a 480 x 320 design, (96, 64) becomes (48, 288). A frame side of 0
    // makes its scale 0, hence the guards against dividing by it.
    return {sx > 0 ? viewPoint.x / sx : 0.0f, designSize_.height - (sy > 0 ? viewPoint.y / sy : 0.0f)};
}

Vec2 View::convertToView(Vec2 scenePoint) const {
    return {scenePoint.x * scaleX(), (designSize_.height - scenePoint.y) * scaleY()};
}

}  // namespace engine
