// The node tree: children, transforms, lifecycle, actions and timers.
//
// Children are kept sorted at all times (by z-order, then order of arrival),
// so drawing and lookups never need a separate sort.
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/grid_base.h"
#include "engine/renderer.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include "effects/grid_drawing.h"
#include "effects/transform3d.h"

namespace engine {
namespace {

// Shared by all nodes; reorderChild draws a new number too, so the node moved last counts as the
// latest arrival.
unsigned gArrivalCounter = 0;  // game thread only

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Runs fn on a snapshot of the children, each kept alive for the call, so that
// lifecycle callbacks may add or remove children.
template <class Fn>
void forEachChildSafely(const std::vector<Node*>& children, Fn fn) {
    if (children.empty()) return;
    // The vector itself may reallocate or shrink while fn runs, so it cannot be iterated directly.
    // Children added during the loop are not in the snapshot and get no call from it.
    std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
    for (auto& child : snapshot) fn(child.get());
}

}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    ActionManager::shared().removeAllActionsFromTarget(this);
    Scheduler::shared().unscheduleAllForTarget(this);
    // Forget the paused state too: another node may get this address.
    ActionManager::shared().resumeTarget(this);
    Scheduler::shared().resumeTarget(this);
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so its parent pointer is
        // cleared before the tree's reference is given up.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (gridRef_) gridRef_->release();
}

// --- Tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) return;
    // Falls back on the z-order and tag the child already carries, so a value set earlier survives
    // being added.
    addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) return;
    addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logError("Node::addChild: the child is null");
        return;
    }
    if (child->parent_) {
        logError("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        logError("Node::addChild: a node cannot be its own child");
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    // A child added to a running node enters at once. If the node is not running, the child waits
    // for this node's own onEnter to reach it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Takes the tree's reference on the child and places it so that children_ stays sorted. With
// z-orders -1, 0, 0, 2, a new child of z 0 goes to index 3, just before the 2. detachChild gives
// the reference back.
void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++gArrivalCounter;
    // The newcomer has the latest arrival: it goes after every child of equal z.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Runs exit callbacks and cleanup while the child is still in the tree, so they can reach its
// parent, and only then unlinks it.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // the callbacks below may drop other references
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Searched for after the callbacks, since they may have changed children_ or already removed
    // this child. In that case nothing is found, and the reference is not released a second time.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Removes just the first match in draw order when several children share the tag.
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // A child's exit may remove (and so destroy) a sibling still in the list.
    forEachChildSafely(children_, [this, cleanup](Node* child) {
        if (child->parent_ == this) detachChild(child, cleanup);
    });
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, so this node can be destroyed by the time the call
    // returns; nothing may touch its members afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // kInvalidTag matches nothing, even though children may carry it as their tag.
    if (tag == kInvalidTag) return nullptr;
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::children() const { return children_; }

// Moves the child without touching its reference count or running its lifecycle callbacks. Even
// with an unchanged z-order it goes behind its equals in the list, and so draws over them.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // Taken out before the search, so that upper_bound works on a list that is still sorted and
    // the child is not compared with its own old place.
    children_.erase(it);
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++gArrivalCounter;
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

void Node::sortChildrenIfNeeded() const {
    // Children are inserted in order; nothing is ever left unsorted.
    childrenDirty_ = false;
}

// --- Geometry ---------------------------------------------------------------

void Node::setPosition(Vec2 position) { position_ = position; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(Size size) { contentSize_ = size; }

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScaleX(float scale) { scaleX_ = scale; }
void Node::setScaleY(float scale) { scaleY_ = scale; }

float Node::scale() const { return scaleX_; }

void Node::setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }

// For a point of the node the steps apply from last to first: move the anchor to the origin,
// scale, rotate, then move to the pivot. With the anchor at (50, 50) and position (200, 100), an
// unscaled, unrotated node has its origin at (150, 50), or at (200, 100) when the anchor is
// ignored.
AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = anchorPointInPoints();
    // The anchor is the pivot of rotation and scale; it sits at the position,
    // or, when the anchor is ignored for positioning, the origin does.
    Vec2 pivotAt = position_;
    if (ignoreAnchor_) pivotAt += anchor;
    AffineTransform t = AffineTransform::identity().translated(pivotAt.x, pivotAt.y);
    // rotation_ is in clockwise degrees, while the transform takes counterclockwise radians, hence
    // the minus sign.
    if (rotation_ != 0) t = t.rotated(-rotation_ * kDegreesToRadians);
    if (scaleX_ != 1 || scaleY_ != 1) t = t.scaled(scaleX_, scaleY_);
    if (anchor.x != 0 || anchor.y != 0) t = t.translated(-anchor.x, -anchor.y);
    return t;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverse(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is put in front of what has been gathered so far, so a point passes through
    // its nearest parent first and the root last. The walk is repeated on each call; nothing is
    // cached.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives a default point rather than an error.
    return touch ? convertToNodeSpace(touch->location()) : Vec2();
}

// The box is in the parent's space; for a rotated node it is the upright rectangle around the
// turned corners.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::setGridObject(GridBase* grid, Ref* gridRef) {
    // Retaining the new reference before releasing the old one keeps the object alive when both
    // are the same. grid_ is a plain pointer; gridRef_ is what holds a reference.
    if (gridRef) gridRef->retain();
    if (gridRef_) gridRef_->release();
    grid_ = grid;
    gridRef_ = gridRef;
}

// --- Lifecycle --------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks is entered by
    // addChild. The running_ test below then skips a child that was removed and added again
    // meanwhile.
    running_ = true;
    resumeSchedulerAndActions();
    forEachChildSafely(children_, [this](Node* child) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(children_, [this](Node* child) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(children_, [this](Node* child) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their callbacks is not entered
    // under a node that is leaving.
    running_ = false;
    forEachChildSafely(children_, [this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
}

// Drops the actions and timers of the whole subtree, unlike onExit, which only pauses them so that
// onEnter can resume them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely(children_, [](Node* child) { child->cleanup(); });
}

// --- Actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node::runAction: the action is null");
        return nullptr;
    }
    // On a node that is not running the action is added paused; onEnter resumes it.
    ActionManager::shared().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionManager::shared().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::shared().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::shared().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::shared().getActionByTag(tag, this); }
std::size_t Node::numberOfRunningActions() const { return ActionManager::shared().numberOfRunningActionsInTarget(this); }

// --- Scheduling -------------------------------------------------------------

void Node::scheduleUpdate() {
    // The lambda holds a plain this pointer, which stays valid because the destructor unschedules
    // everything for this target.
    Scheduler::shared().scheduleUpdate(this, [this](float dt) { update(dt); }, 0, !running_);
}

void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(this); }

void Node::update(float dt) { (void)dt; }

void Node::schedule(HandlerKey key, std::function<void(float)> handler, float interval, unsigned repeat, float delay) {
    Scheduler::shared().schedule(this, key, std::move(handler), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(HandlerKey key, std::function<void(float)> handler, float delay) {
    // A single call is expressed as interval 0 and repeat 0, leaving the delay as the only wait.
    schedule(key, std::move(handler), 0, 0, delay);
}

void Node::unschedule(HandlerKey key) { Scheduler::shared().unschedule(this, key); }
bool Node::isScheduled(HandlerKey key) const { return Scheduler::shared().isScheduled(this, key); }

void Node::unscheduleAllSelectors() { Scheduler::shared().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    Scheduler::shared().pauseTarget(this);
    ActionManager::shared().pauseTarget(this);
}

// Undoes pauseSchedulerAndActions. onEnter calls it, so a pause made by hand before entering does
// not last.
void Node::resumeSchedulerAndActions() {
    Scheduler::shared().resumeTarget(this);
    ActionManager::shared().resumeTarget(this);
}

// --- Drawing ----------------------------------------------------------------

Mat4 Node::modelView(const Mat4& parentModelView) const {
    Mat4 mv = parentModelView * Mat4::fromAffine(nodeToParentTransform());
    if (camera_.dirty) {
        const Vec2 a = anchorPointInPoints();
        const Mat4 look = Mat4::lookAt(camera_.eyeX, camera_.eyeY, camera_.eyeZ, camera_.centerX, camera_.centerY,
                                       camera_.centerZ, camera_.upX, camera_.upY, camera_.upZ);
        // The camera looks at the node from around its anchor: the anchor is moved to the origin,
        // the view applied, and the anchor moved back.
        mv = mv * Mat4::translation(a.x, a.y, 0) * look * Mat4::translation(-a.x, -a.y, 0);
    }
    return mv;
}

void Node::visit(Renderer& renderer, const Mat4& parentModelView) {
    // Returning here hides the whole subtree, since the children are visited from this method.
    if (!visible_) return;
    const Mat4 mv = modelView(parentModelView);
    // Kept in a local so that the push and the pop agree even if drawing changes camera_.dirty in
    // between. An early return between them would leave the projection stack unbalanced.
    const bool perspective = camera_.dirty;
    if (perspective) renderer.pushProjection(perspectiveFor(renderer.projection()));
    if (grid_ && grid_->isActive()) drawThroughGrid(*this, *grid_, renderer, mv);
    else visitContents(renderer, mv);
    if (perspective) renderer.popProjection();
}

// Relies on children_ being sorted: children of negative z are drawn beneath the node, the rest
// above it. For z-orders -1, 0 and 2 the sequence is -1, the node itself, 0, 2.
void Node::visitContents(Renderer& renderer, const Mat4& mv) {
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, mv);
    draw(renderer, mv);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, mv);
}

void Node::draw(Renderer& renderer, const Mat4& modelView) {
    (void)renderer;
    (void)modelView;
}

}  // namespace engine
