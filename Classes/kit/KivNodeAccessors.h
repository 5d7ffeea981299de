// The short accessors that every kit node shares: position, rotation, scale,
// visibility, tag, anchor, actions, reordering, size and the ignore-anchor
// flag, over whichever engine node the kit class is. Units: window points,
// degrees clockwise. Game thread only.
#pragma once

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/node.h"

template <class EngineNode>
class KivNodeAccessors : public EngineNode {
public:
    // --- Setters ------------------------------------------------------------
    void applyPosition(float x, float y) { this->setPosition(x, y); }
    void applyPositionX(float x) { this->setPositionX(x); }
    void applyPositionY(float y) { this->setPositionY(y); }
    void applyRotation(float degrees) { this->setRotation(degrees); }
    void applyScale(float s) { this->setScale(s); }
    void applyScaleX(float s) { this->setScaleX(s); }
    void applyScaleY(float s) { this->setScaleY(s); }
    void applyHidden(bool hidden) { this->setVisible(!hidden); }
    void applyTag(int tag) { this->setTag(tag); }
    void applyAnchorPoint(float x, float y) { this->setAnchorPoint(engine::Vec2(x, y)); }
    void applyAction(engine::Action* action) { this->runAction(action); }
    void addObject(engine::Node* child) { this->addChild(child); }
    void applyReorder(engine::Node* child, int zOrder) { this->reorderChild(child, zOrder); }
    // Sets the engine's ignore-anchor-for-positioning flag to !flag: true keeps
    // the anchor in effect for positioning.
    void applyIgnoreAnchorePoint(bool flag) { this->setIgnoreAnchorPointForPosition(!flag); }

    // --- Getters ------------------------------------------------------------
    int fetchTag() const { return this->tag(); }
    // Number of actions running on the node.
    unsigned fetchRunAction() const { return static_cast<unsigned>(this->numberOfRunningActions()); }
    engine::Vec2 fetchPosition() const { return this->position(); }
    float fetchPositionX() const { return this->position().x; }
    float fetchPositionY() const { return this->position().y; }
    float fetchScale() const { return this->scale(); }
    float fetchScaleX() const { return this->scaleX(); }
    float fetchScaleY() const { return this->scaleY(); }
    float fetchRotation() const { return this->rotation(); }
    bool fetchHidden() const { return !this->isVisible(); }
    // True when a child can see the node: it and every parent visible and not
    // scaled to nothing, and the node itself not fully transparent. Buttons
    // that fail this do nothing when touched.
    bool fetchShown() const {
        if (this->opacity() == 0) return false;
        for (const engine::Node* n = this; n; n = n->parent()) {
            if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return false;
        }
        return true;
    }
    // Content size in window points.
    float fetchWidth() const { return this->contentSize().width; }
    float fetchHeight() const { return this->contentSize().height; }
    // The engine's ignore-anchor flag itself (the opposite of what
    // applyIgnoreAnchorePoint was given).
    bool fetchIgnoreAnchorePoint() const { return this->isIgnoreAnchorPointForPosition(); }
};
