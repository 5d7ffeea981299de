// Keeping the design scene's picture: composing what the child sees, and
// when a keep writes.
#include "scenes/design/DrawingKeeper.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "scenes/design/DrawingShelf.h"

// Both sides shrink by the same factor, so the proportions hold apart from rounding down: a frame
// twice kMaxSide long is halved. A side never falls below 1, even for an empty frame.
engine::Size DrawingKeeper::pictureSize(engine::Size frame) {
    const float longest = std::max(frame.width, frame.height);
    const float scale = longest > kMaxSide ? kMaxSide / longest : 1.0f;
    return {std::max(1.0f, std::floor(frame.width * scale)), std::max(1.0f, std::floor(frame.height * scale))};
}

engine::Image DrawingKeeper::compose(const std::vector<engine::Node*>& shown) {
    engine::Director& director = engine::Director::shared();
    const engine::Size window = director.winSize();
    const engine::Size size = pictureSize(director.frameSize());
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture) return {};
    // As the frame is drawn: window points over the whole picture, on black.
    picture->beginWithClear(0, 0, 0, 1);
    // Leaving here, before the projection is pushed, keeps push and pop in balance.
    if (!picture->isDrawing()) return {};
    engine::Renderer& renderer = director.renderer();
    // The projection spans the window in points while the target has its own pixel size, so nodes
    // keep their window positions and are scaled to fill the picture.
    renderer.pushProjection(engine::Mat4::orthographic(0, window.width, 0, window.height, -1024, 1024));
    for (engine::Node* node : shown) picture->drawNode(node);
    renderer.popProjection();
    picture->end();
    return picture->newImage();
}

// The change flag and the stamp count are updated only once a picture has been composed and handed
// over, so after a failure the changes still count as not kept.
bool DrawingKeeper::keep(const std::vector<engine::Node*>& shown, std::uint64_t stamps) {
    if (!hasChanges(stamps)) return false;
    engine::Image picture = compose(shown);
    if (picture.empty()) {
        engine::logError("Design: the drawing cannot be drawn off screen; it is not kept");
        return false;
    }
    DrawingShelf& shelf = DrawingShelf::shared();
    // The name is made on the first keep and used again for later keeps of the same picture, until
    // startNewPicture() empties it.
    if (name_.empty()) name_ = shelf.newName(std::time(nullptr));
    shelf.put(std::move(picture), name_);
    changed_ = false;
    keptStamps_ = stamps;
    // No name here: the trace of a run stays the same whatever the date.
    engine::log("Design: the drawing is kept in %s/", DrawingShelf::kFolderName);
    return true;
}

// The caller's current stamp count becomes the new baseline, as the canvas never sets its count
// back: after a clear at 120 stamps, 120 means nothing new and 121 means fresh paint.
void DrawingKeeper::startNewPicture(std::uint64_t stamps) {
    changed_ = false;
    keptStamps_ = stamps;
    name_.clear();
}
