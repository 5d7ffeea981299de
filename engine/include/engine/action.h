// Base classes of every action a node can run.
//
// Life of an action run by a node: ActionManager::addAction calls
// startWithTarget(node) at once; from the next frame on, step(dt) is called once
// per frame until isDone(); then stop() is called and the action is released.
// stopAllActions() and friends call stop() on actions still running.
//
// Timed actions: the first step adds that frame's dt (no zero-length first
// tick), so an action of duration d started in frame N is done in the frame
// where the accumulated time reaches d (60 frames for 1.0 s at 1/60 s steps;
// a small epsilon absorbs float summation error). update(t) receives the
// normalised time 0..1. Composite actions (sequence, repeat) start their parts
// only when time reaches them, so a part reads the node's state at that
// moment. Game thread only.
#pragma once

#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // dt: seconds since the previous step.
    virtual void step(float dt);
    // t: normalised time, 0 at the start, 1 at the end.
    virtual void update(float t);

    Node* target() const { return target_; }
    // The node the action was originally started on (kept after stop()).
    Node* originalTarget() const { return originalTarget_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // not retained: the node owns the action
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

protected:
    float duration_ = 0;
};

// Actions that change a node over time. step() accumulates elapsed time (double
// precision) and calls update(min(1, elapsed / duration)).
class ActionInterval : public FiniteTimeAction {
public:
    // Epsilon, in seconds, under which accumulated time counts as reaching the duration.
    static constexpr double kTimeEpsilon = 1e-6;

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration = 0) { duration_ = duration; }
    double elapsed_ = 0;
};

// Actions that do their work in a single step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool done_ = false;
};

}  // namespace engine
