// The node tree: child order, transforms and bounding boxes, lifecycle and
// clean-up of actions and timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine_fixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

class NodeTest : public testing_support::EngineTest {};

// Records its draw into a shared list.
class Recorder : public Node {
public:
    // The list is borrowed, not owned, so it must outlive the recorder.
    Recorder(std::string name, std::vector<std::string>* out) : name_(std::move(name)), out_(out) {}
    void draw(engine::Renderer&, const engine::Mat4&) override { out_->push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>* out_;
};

// A one-second action that only counts its steps.
class Ticker : public engine::ActionInterval {
public:
    // The tests step it for just a few frames, so it is still running when they read elapsed(),
    // which the base class keeps.
    Ticker() : ActionInterval(1.0f) {}
};

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const Node* c : parent.children()) tags.push_back(c->tag());
    return tags;
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    RefPtr<Node> parent(Node::create());
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    // Sorted by z this is -1, 0, 5, 5. Tags 1 and 3 tie at 5, and 1 comes first because it was
    // added first.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));

    // Reordering stamps a new arrival: tag 1 moves behind tag 3 at the same z.
    parent->reorderChild(parent->getChildByTag(1), 5);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 3, 1}));
    parent->reorderChild(parent->getChildByTag(3), -7);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(parent->getChildByTag(3)->zOrder(), -7);
}

TEST_F(NodeTest, NegativeZChildrenDrawBeforeTheParentsOwnContent) {
    std::vector<std::string> order;
    RefPtr<Node> parent(engine::makeAutoreleased<Recorder>("parent", &order));
    parent->addChild(engine::makeAutoreleased<Recorder>("front", &order), 1);
    parent->addChild(engine::makeAutoreleased<Recorder>("back", &order), -1);
    parent->addChild(engine::makeAutoreleased<Recorder>("level", &order), 0);
    auto* hidden = engine::makeAutoreleased<Recorder>("hidden", &order);
    hidden->setVisible(false);
    hidden->addChild(engine::makeAutoreleased<Recorder>("child of hidden", &order));
    // At z -2 this branch would be drawn before everything else, so if hiding failed, its name
    // would be at the front of the list. Its child is visible itself and has to be skipped because
    // of its parent.
    parent->addChild(hidden, -2);

    // Calls visit directly, so drawing order is tested without a stage or a frame.
    parent->visit(director().renderer(), engine::Mat4::identity());
    EXPECT_EQ(order, (std::vector<std::string>{"back", "parent", "level", "front"}));
}

TEST_F(NodeTest, TreeEditsKeepParentsAndCountsRight) {
    RefPtr<Node> a(Node::create());
    RefPtr<Node> b(Node::create());
    RefPtr<Node> child(Node::create());
    engine::AutoreleasePool::shared().drain();  // the test's references are the only ones
    a->addChild(child.get(), 0, 9);
    // One reference is the test's, the other the parent's.
    EXPECT_EQ(child->referenceCount(), 2u);
    EXPECT_EQ(child->parent(), a.get());

    // A refused child must leave both trees as they were: no change of parent, no entry in b and a
    // line in the log.
    b->addChild(child.get());  // refused: the child has a parent already
    EXPECT_EQ(child->parent(), a.get());
    EXPECT_EQ(b->childrenCount(), 0u);
    EXPECT_TRUE(logged("already has a parent"));

    a->removeChildByTag(9);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(a->childrenCount(), 0u);
    EXPECT_EQ(child->referenceCount(), 1u);  // only the test holds it now

    b->addChild(child.get(), 3);
    // The test's own reference keeps the child alive while it removes itself from b.
    child->removeFromParent();
    EXPECT_EQ(b->childrenCount(), 0u);
    EXPECT_EQ(a->getChildByTag(9), nullptr);
}

// The content size is 40 x 20 in each case, set by the test. The expected box is in the parent's
// coordinates.
struct BoxCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class NodeBoundingBox : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NodeBoundingBox, ContentRectThroughTheParentTransform) {
    const BoxCase& c = GetParam();
    RefPtr<Node> n(Node::create());
    n->setContentSize({40, 20});
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    n->setRotation(c.rotation);
    // The node has no parent and isn't on a stage; its box comes from its own settings alone.
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3) << c.what;
    EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3) << c.what;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.what;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.what;

    n->setVisible(false);  // hidden nodes keep their box
    EXPECT_EQ(n->boundingBox(), box) << c.what;
}

// The anchor is a fraction of the content and marks the point that sits at the position. For the
// centre anchor, 100 - 20 = 80 and 50 - 10 = 40. Scaled by 2 and 0.5 the box is 80 x 10, so it
// starts at (60, 45). With the anchor ignored the position places the unscaled origin, yet scaling
// still pivots on the anchor: the corner (40, 20) stays put while the size halves to 20 x 10, so
// the box starts at (20, 10). Cases are named by index because their descriptions contain
// characters that test names can't have.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeBoundingBox,
    ::testing::Values(
        BoxCase{"origin anchor", {100, 50}, {0, 0}, false, 1, 1, 0, {100, 50, 40, 20}},
        BoxCase{"centre anchor", {100, 50}, {0.5f, 0.5f}, false, 1, 1, 0, {80, 40, 40, 20}},
        BoxCase{"top-right anchor", {100, 50}, {1, 1}, false, 1, 1, 0, {60, 30, 40, 20}},
        BoxCase{"centre anchor scaled about it", {100, 50}, {0.5f, 0.5f}, false, 2, 0.5f, 0, {60, 45, 80, 10}},
        BoxCase{"ignored anchor: origin at position", {100, 50}, {0.5f, 0.5f}, true, 1, 1, 0, {100, 50, 40, 20}},
        BoxCase{"ignored anchor still pivots scale", {0, 0}, {1, 1}, true, 0.5f, 0.5f, 0, {20, 10, 20, 10}},
        // Clockwise 90 degrees about the anchor at (100, 50): x spans the old
        // height, y the old width, and the content's right edge points down.
        BoxCase{"clockwise quarter turn", {100, 50}, {0, 0}, false, 1, 1, 90, {100, 10, 20, 40}},
        BoxCase{"half turn about the centre", {100, 50}, {0.5f, 0.5f}, false, 1, 1, 180, {80, 40, 40, 20}}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(NodeTest, ClockwiseRotationMovesTheRightEdgeDown) {
    RefPtr<Node> n(Node::create());
    n->setRotation(90);
    // Without a parent, the node's own transform leads straight to world space. Y points up, so a
    // clockwise quarter turn takes a point 10 to the right to 10 below.
    const Vec2 p = n->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, DefaultAnchorsDifferByKind) {
    RefPtr<Node> plain(Node::create());
    EXPECT_EQ(plain->anchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(plain->isIgnoreAnchorPointForPosition());

    RefPtr<engine::Layer> layer(engine::Layer::create());
    RefPtr<engine::Scene> scene(engine::Scene::create());
    // The casts give both entries the same type, which a braced list in a range-for needs.
    for (Node* n : {static_cast<Node*>(layer.get()), static_cast<Node*>(scene.get())}) {
        EXPECT_EQ(n->anchorPoint(), Vec2(0.5f, 0.5f)) << n->className();
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition()) << n->className();
        EXPECT_EQ(n->contentSize(), director().winSize()) << n->className();
        // The box starts at (0, 0) although the anchor is the centre, because the anchor is
        // ignored for placing. Honoured, it would shift the box by half the window.
        EXPECT_EQ(n->boundingBox(), Rect(0, 0, 320, 480)) << n->className();
    }
}

TEST_F(NodeTest, NodeSpaceConversionRoundTripsThroughNestedTransforms) {
    RefPtr<Node> root(Node::create());
    root->setPosition(30, 40);
    root->setScale(2);
    auto* child = Node::create();
    // The anchor is a fraction of this size; without a size it would be the child's origin and (5,
    // 5) would no longer be the pivot.
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    child->setRotation(45);
    root->addChild(child);

    // The anchor point doesn't move under the child's own rotation, so the 45 degrees don't enter
    // into the expected values.
    const Vec2 world = child->convertToWorldSpace({5, 5});  // the child's anchor
    EXPECT_NEAR(world.x, 40, 1e-4);                          // 30 + 2 * 5
    EXPECT_NEAR(world.y, 50, 1e-4);
    // An arbitrary point, so going there and back has to undo the rotation, the scale and both
    // offsets.
    const Vec2 back = child->convertToNodeSpace({12.5f, 61});
    const Vec2 again = child->convertToWorldSpace(back);
    EXPECT_NEAR(again.x, 12.5f, 1e-3);
    EXPECT_NEAR(again.y, 61, 1e-3);
}

TEST_F(NodeTest, ScaleGivesTheHorizontalScaleQuietlyWhenTheAxesDiffer) {
    RefPtr<Node> n(Node::create());
    n->setScaleX(2);
    n->setScaleY(3);
    // With different axes the horizontal value is returned, without a warning; the empty log at
    // the end checks the second part.
    EXPECT_EQ(n->scale(), 2);
    n->setScale(0.5f);
    EXPECT_EQ(n->scale(), 0.5f);
    EXPECT_EQ(n->scaleY(), 0.5f);
    EXPECT_TRUE(logs_.empty());
}

TEST_F(NodeTest, LeavingTheStagePausesAndEnteringResumes) {
    RefPtr<engine::Scene> stage(engine::Scene::create());
    stage->onEnter();
    auto* n = Node::create();
    int calls = 0;
    // The node isn't on the stage yet, so the timer and the action below are accepted but wait
    // until it enters.
    n->schedule(engine::HandlerKey::named("tick"), [&](float) { ++calls; });
    auto* action = engine::makeAutoreleased<Ticker>();
    n->runAction(action);
    stage->addChild(n);  // enters: timer and action run
    EXPECT_TRUE(n->isRunning());
    step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(action->elapsed(), 2 * kFrame, 1e-6);

    // Without this reference the removal could destroy the node, and the checks after it would
    // read freed memory.
    RefPtr<Node> keep(n);
    n->removeFromParent(false);  // off stage without clean-up: paused, not lost
    EXPECT_FALSE(n->isRunning());
    step(3);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(action->elapsed(), 2 * kFrame, 1e-6);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);

    stage->addChild(n);
    step(1);
    EXPECT_EQ(calls, 3);
    // The action goes on from where it stopped: two frames before the pause and one after it make
    // three, and the three frames off stage don't count.
    EXPECT_NEAR(action->elapsed(), 3 * kFrame, 1e-6);

    n->removeFromParent(true);  // with clean-up: actions and handlers are gone
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled(engine::HandlerKey::named("tick")));
    // Entering again brings nothing back after a clean-up, so the count stays at 3 over two more
    // frames.
    stage->addChild(n);
    step(2);
    EXPECT_EQ(calls, 3);
    // The test put this scene on the stage by hand, without the director, so it also has to end
    // its life by hand: first exit, then clean up.
    stage->onExit();
    stage->cleanup();
}

TEST_F(NodeTest, APausedNodeStaysPausedWhenItsWorkIsStoppedAndStartedAgain) {
    RefPtr<engine::Scene> stage(engine::Scene::create());
    stage->onEnter();
    auto* n = Node::create();
    stage->addChild(n);
    // The pause belongs to the node, not to the work it has at the moment. Stopping the work must
    // not lift it, so the timer and action started below have to begin paused.
    n->pauseSchedulerAndActions();
    n->stopAllActions();
    n->unscheduleAllSelectors();
    int calls = 0;
    n->schedule(engine::HandlerKey::named("tick"), [&](float) { ++calls; });
    auto* action = engine::makeAutoreleased<Ticker>();
    n->runAction(action);
    step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(action->elapsed(), 0);

    // Time spent paused isn't made up for: after three paused frames the next step gives one call
    // and one frame of elapsed time.
    n->resumeSchedulerAndActions();
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(action->elapsed(), kFrame, 1e-6);
    stage->onExit();
    stage->cleanup();
}

TEST_F(NodeTest, ANodeOffStageStartsPausedUntilItEnters) {
    RefPtr<Node> n(Node::create());
    int calls = 0;
    // Even with a delay of 0 the call waits for a step, and for the node to be running.
    n->scheduleOnce(engine::HandlerKey::named("once"), [&](float) { ++calls; }, 0);
    step(3);
    EXPECT_EQ(calls, 0);
    // Called directly, without a scene around it; entering is what lets the node's timers go.
    n->onEnter();
    step(1);
    EXPECT_EQ(calls, 1);
    step(2);
    // Further frames add nothing, as the timer ends after its first call.
    EXPECT_EQ(calls, 1);
    n->onExit();
}

TEST_F(NodeTest, DestroyedNodeLeavesNoScheduledEntriesBehind) {
    // Created without the autorelease pool, so the test owns the first reference and the release
    // below destroys the node at a known point.
    auto* n = new Node();
    n->onEnter();
    bool fired = false;
    n->schedule(engine::HandlerKey::named("late"), [&](float) { fired = true; }, 0.5f);
    n->scheduleUpdate();
    n->runAction(engine::makeAutoreleased<Ticker>());
    n->onExit();
    n->release();  // destroyed while everything is still scheduled

    // The node is gone, so the pointer serves purely as a key and is never followed. An entry left
    // behind would still be paused from onExit, so false means there is none.
    EXPECT_FALSE(engine::Scheduler::shared().isTargetPaused(n));
    step(60);
    EXPECT_FALSE(fired);
}

TEST_F(NodeTest, LifecycleCallbacksReachEveryDescendantInOrder) {
    // Each override logs before calling Node's version, which passes the call on to the children.
    // That is why p comes before c in each pair; logging afterwards would turn the pairs round.
    struct Probe : Node {
        Probe(std::string n, std::vector<std::string>* log) : name(std::move(n)), out(log) {}
        void onEnter() override { out->push_back(name + ".enter"); Node::onEnter(); }
        void onEnterTransitionDidFinish() override { out->push_back(name + ".finish"); Node::onEnterTransitionDidFinish(); }
        void onExitTransitionDidStart() override { out->push_back(name + ".start"); Node::onExitTransitionDidStart(); }
        void onExit() override { out->push_back(name + ".exit"); Node::onExit(); }
        void cleanup() override { out->push_back(name + ".cleanup"); Node::cleanup(); }
        std::string name;
        std::vector<std::string>* out;
    };
    std::vector<std::string> log;
    RefPtr<engine::Scene> stage(engine::Scene::create());
    stage->onEnter();
    auto* parent = engine::makeAutoreleased<Probe>("p", &log);
    parent->addChild(engine::makeAutoreleased<Probe>("c", &log));
    // The stage is already running, so adding brings enter and finish at once, first enter for the
    // whole subtree and then finish.
    stage->addChild(parent);
    // Removal goes through start, exit and clean-up in that order, again one whole pass over the
    // subtree at a time. With false the clean-up pass would be left out.
    parent->removeFromParent(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.enter", "c.enter", "p.finish", "c.finish", "p.start", "c.start",
                                             "p.exit", "c.exit", "p.cleanup", "c.cleanup"}));
    stage->onExit();
}

TEST_F(NodeTest, ChildrenAddedDuringOnEnterAreEnteredOnce) {
    struct Spawner : Node {
        // The base call comes first, so the node is already running when it gets the child, and
        // addChild has to enter the child itself. The check on spawned keeps a second entry from
        // adding another child.
        void onEnter() override {
            Node::onEnter();
            if (!spawned) {
                spawned = Node::create();
                addChild(spawned);
            }
        }
        Node* spawned = nullptr;
    };
    RefPtr<engine::Scene> stage(engine::Scene::create());
    auto* s = engine::makeAutoreleased<Spawner>();
    stage->addChild(s);
    // The spawner was added before the stage entered, so its child appears while the stage is
    // still entering its own children.
    stage->onEnter();
    ASSERT_NE(s->spawned, nullptr);
    EXPECT_TRUE(s->spawned->isRunning());
    stage->onExit();
    EXPECT_FALSE(s->spawned->isRunning());
}

TEST_F(NodeTest, RemovingAllChildrenCopesWithOneTakingASiblingAlong) {
    // Takes its sibling out of the parent while leaving the stage, which changes the parent's list
    // while the parent is still working through it.
    struct Taker : Node {
        void onExit() override {
            Node::onExit();
            if (sibling) sibling->removeFromParent();
        }
        Node* sibling = nullptr;
    };
    RefPtr<engine::Scene> stage(engine::Scene::create());
    stage->onEnter();
    auto* taker = engine::makeAutoreleased<Taker>();
    taker->sibling = Node::create();
    stage->addChild(taker);
    stage->addChild(taker->sibling);
    step();  // the pool lets go: the stage holds the only references
    // The taker was added first, so its sibling is still a child when it exits. With the stage
    // holding the last references, the sibling may be destroyed before the loop gets to it.
    stage->removeAllChildren();
    EXPECT_EQ(stage->childrenCount(), 0u);
    stage->onExit();
}

TEST_F(NodeTest, ClassNameDefaultsAndOverrides) {
    RefPtr<Node> n(Node::create());
    // className gives a C string, so the text has to be compared rather than the pointers.
    EXPECT_STREQ(n->className(), "Node");
    RefPtr<engine::Layer> l(engine::Layer::create());
    EXPECT_STREQ(l->className(), "Layer");
}

}  // namespace
