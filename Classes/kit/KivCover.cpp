// Window covers: the checks that a picture hides the whole window, and the
// visit that draws only what lies from it up.
#include "kit/KivCover.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "kit/KivImage.h"

namespace {
// Window points: a picture fitted to the window lands a hair off it in float.
constexpr float kEdgeSlack = 0.01f;

bool drawnFlat(const engine::Node& node) { return !node.grid() && !node.camera().dirty; }
}  // namespace

bool KivCover::hidesPicture(const KivImage& picture) const { return hidesBox(picture.boundingBox()); }

bool KivPictureCover::hidesBox(const engine::Rect& windowBox) const {
    const KivImage* over = over_;
    if (!over || over->opacity() != 255 || over->isFlipX() || over->isFlipY()) return false;
    const engine::Texture2D* texture = over->texture();
    // A picture still being decoded has no opaque box yet.
    if (!texture || texture->isPending() || texture->opaqueBox().size.width <= 0) return false;
    const engine::BlendFunc blend = over->blendFunc();
    if (blend != engine::BlendFunc::premultiplied() && blend != engine::BlendFunc::straightAlpha()) return false;
    for (const engine::Node* n = over; n; n = n->parent()) {
        if (!n->isVisible() || !drawnFlat(*n)) return false;
    }
    // Only the whole picture shown: a part of it would show other pixels.
    const engine::Size size = over->contentSize();
    const engine::Rect shows = over->textureRect();
    if (shows.origin.x != 0 || shows.origin.y != 0 || shows.size.width != texture->pixelsWide() ||
        shows.size.height != texture->pixelsHigh() || size.width != shows.size.width ||
        size.height != shows.size.height)
        return false;
    const engine::AffineTransform t = over->nodeToWorldTransform();
    if (t.b != 0 || t.c != 0) return false;  // turned or skewed
    // The opaque box in the picture's own points (y up), then in the window.
    const engine::Rect o = texture->opaqueBox();
    const engine::Rect own(o.minX(), size.height - o.maxY(), o.size.width, o.size.height);
    const engine::Rect hides = t.apply(own);
    return windowBox.minX() >= hides.minX() && windowBox.maxX() <= hides.maxX() &&
           windowBox.minY() >= hides.minY() && windowBox.maxY() <= hides.maxY();
}

bool KivPictureCover::hidesPicture(const KivImage& picture) const {
    // Its window box is where it is drawn only when nothing on its way bends it.
    for (const engine::Node* n = &picture; n; n = n->parent()) {
        if (!drawnFlat(*n)) return false;
    }
    const engine::Size size = picture.contentSize();
    return hidesBox(picture.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height)));
}

bool kivCoversWindow(const KivImage* picture) {
    if (!picture || !picture->texture() || !picture->texture()->isOpaque() || picture->opacity() != 255) return false;
    const engine::BlendFunc blend = picture->blendFunc();
    if (blend != engine::BlendFunc::premultiplied() && blend != engine::BlendFunc::straightAlpha()) return false;
    for (const engine::Node* n = picture; n; n = n->parent()) {
        if (!n->isVisible() || !drawnFlat(*n)) return false;
    }
    const engine::AffineTransform t = picture->nodeToWorldTransform();
    if (t.b != 0 || t.c != 0) return false;  // turned or skewed
    const engine::Size size = picture->contentSize();
    const engine::Rect box = t.apply(engine::Rect(0, 0, size.width, size.height));
    const engine::Size win = engine::Director::shared().winSize();
    return box.minX() <= kEdgeSlack && box.minY() <= kEdgeSlack && box.maxX() >= win.width - kEdgeSlack &&
           box.maxY() >= win.height - kEdgeSlack;
}

bool kivVisitFrom(engine::Node& node, const engine::Node* first, engine::Renderer& renderer,
                  const engine::Mat4& parentModelView) {
    if (!node.isVisible() || !drawnFlat(node)) return false;
    const std::vector<engine::Node*>& children = node.children();
    const auto from = std::find(children.begin(), children.end(), first);
    if (from == children.end()) return false;
    const engine::Mat4 mv = node.modelView(parentModelView);
    // The node's own drawing and the children before `first` lie under it.
    for (auto it = from; it != children.end(); ++it) (*it)->visit(renderer, mv);
    return true;
}
