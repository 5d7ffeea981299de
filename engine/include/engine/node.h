// The node tree: the base of everything on screen.
//
// Conventions the game's layouts rely on:
// - y up, origin bottom-left, design points; rotation in degrees, clockwise.
// - The anchor is the point of the content (0..1 of the content size) that sits
//   at the position, and the pivot of scale and rotation. Plain nodes default to
//   (0, 0). A node that ignores its anchor for positioning puts its origin at the
//   position but still scales and rotates about the anchor.
// - Children are kept ordered by z-order, then by order of arrival; children with
//   a negative z-order draw before their parent's own content.
// - The bounding box is the content rectangle taken through the node-to-parent
//   transform, as an axis-aligned rectangle in the parent's space; a hidden node
//   keeps its box.
// - Parents retain children; nodes retain the actions they run. A node that
//   leaves the stage with clean-up loses its actions and scheduled handlers.
//
// Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/handler_key.h"
#include "engine/ref.h"

namespace engine {

class Action;
class GridBase;
class Renderer;
class Scene;
class Touch;

// Eye, centre and up of a node's camera (a look-at applied after the node's
// transform, about the node's anchor). The default camera changes nothing.
struct Camera {
    float eyeX = 0, eyeY = 0, eyeZ = 1;  // eyeZ is only a direction for the default
    float centerX = 0, centerY = 0, centerZ = 0;
    float upX = 0, upY = 1, upZ = 0;
    bool dirty = false;  // true once changed from the default

    void setEye(float x, float y, float z) { eyeX = x; eyeY = y; eyeZ = z; dirty = true; }
    void setCenter(float x, float y, float z) { centerX = x; centerY = y; centerZ = z; dirty = true; }
    void setUp(float x, float y, float z) { upX = x; upY = y; upZ = z; dirty = true; }
    void restore() { *this = Camera(); }
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Repeat count meaning "without end" for schedule().
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    static Node* create();  // autoreleased
    Node();
    ~Node() override;

    // --- Tree ---------------------------------------------------------------
    virtual void addChild(Node* child);  // z-order 0 (or the child's current one), no tag
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& children() const;  // sorted by z-order, then arrival
    std::size_t childrenCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    virtual void reorderChild(Node* child, int zOrder);

    int zOrder() const { return zOrder_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- Geometry -----------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPoint() const { return anchor_; }
    Vec2 anchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size size);
    Size contentSize() const { return contentSize_; }

    virtual void setScale(float scale);  // both axes
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    // The horizontal scale. Nodes fitted to the window have different scales on
    // the two axes; asking them for one scale is normal and gives x, silently
    // (a warning here would flood the log from per-frame code).
    float scale() const;
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    virtual void setRotation(float degreesClockwise);
    float rotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity 0..255 and colour; drawable nodes use them, menus pass them on.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B color() const { return color_; }

    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Touch location converted from view to scene coordinates, then into this node.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }

    // Grid effect currently deforming this node (set by grid actions), or null.
    GridBase* grid() const { return grid_; }
    // Retained. A template so that node.cpp needs no definition of GridBase (it
    // lives with the grid actions); any grid type must derive from Ref.
    template <class G>
    void setGrid(G* grid) {
        static_assert(std::is_base_of_v<Ref, G>, "a grid is a Ref");
        setGridObject(grid, grid);
    }
    void setGrid(std::nullptr_t) { setGridObject(nullptr, nullptr); }

    // Readable class name for the trace and logs; game classes override it.
    virtual const char* className() const { return "Node"; }

    // --- Lifecycle ----------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and drops scheduled handlers, recursively.
    virtual void cleanup();

    // --- Actions ------------------------------------------------------------
    Action* runAction(Action* action);  // returns the action
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- Scheduling ---------------------------------------------------------
    // Per-frame update calls update(dt).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // interval 0: every frame. repeat: extra calls after the first
    // (kRepeatForever: without end). delay: seconds before the first call.
    void schedule(HandlerKey key, std::function<void(float)> handler, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(HandlerKey key, std::function<void(float)> handler, float delay);
    void unschedule(HandlerKey key);
    bool isScheduled(HandlerKey key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- Drawing ------------------------------------------------------------
    // Draws this node and its children with the parent's model-view: through
    // its grid while one is active, and under a perspective over the current
    // view while its camera is moved (so a camera eye tilts it in depth).
    virtual void visit(Renderer& renderer, const Mat4& parentModelView);
    // Draws the children and own content in order with this model-view, with
    // no grid and no perspective of this node's own (the grid drawing uses it).
    void visitContents(Renderer& renderer, const Mat4& modelView);
    // Draws this node's own content with its model-view (default: nothing).
    virtual void draw(Renderer& renderer, const Mat4& modelView);
    // The model-view for this node given its parent's (transform, then camera).
    Mat4 modelView(const Mat4& parentModelView) const;

    // Increasing counter stamped on each child when added or reordered.
    unsigned orderOfArrival() const { return orderOfArrival_; }

protected:
    // grid and gridRef are the same object seen through its two types.
    void setGridObject(GridBase* grid, Ref* gridRef);
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    std::vector<Node*> children_;  // retained
    Node* parent_ = nullptr;       // not retained
    mutable bool childrenDirty_ = false;

    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    unsigned orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    Camera camera_;
    GridBase* grid_ = nullptr;  // retained (through gridRef_)
    Ref* gridRef_ = nullptr;

    bool running_ = false;
};

}  // namespace engine
