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
