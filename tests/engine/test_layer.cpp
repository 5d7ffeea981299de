// Layers register for touches and the back key while on the stage.
#include <gtest/gtest.h>

#include "engine/keypad_dispatcher.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/touch_dispatcher.h"
#include "engine_fixture.h"

namespace {

using engine::KeypadDispatcher;
using engine::Layer;
using engine::RefPtr;
using engine::TouchDispatcher;

// The fixture's helpers ask about one layer through its two delegate bases. The cast picks the
// base pointer, and with it the kind of registration looked up, so a test can tell a standard
// registration from a targeted one.
class LayerTest : public testing_support::EngineTest {
protected:
    static bool standardRegistered(Layer* l) {
        return TouchDispatcher::shared().isRegistered(static_cast<engine::StandardTouchDelegate*>(l));
    }
    static bool targetedRegistered(Layer* l) {
        return TouchDispatcher::shared().isRegistered(static_cast<engine::TargetedTouchDelegate*>(l));
    }
};

// A layer that takes single touches, as menus and strips do.
class Grabber : public Layer {
public:
    // Takes the place of the base class's registration and doesn't call it, so the layer ends up
    // as a targeted delegate alone.
    void registerWithTouchDispatcher() override { TouchDispatcher::shared().addTargetedDelegate(this, -150, false); }
    bool touchBegan(engine::Touch*) override { return true; }
};

class BackCounter : public Layer {
public:
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

TEST_F(LayerTest, TouchRegistrationFollowsTheStage) {
    RefPtr<engine::Scene> scene(engine::Scene::create());
    auto* layer = Layer::create();
    // Off the stage this only records the wish. The dispatcher learns of the layer when the scene
    // enters, so the order of this call and addChild doesn't matter.
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    EXPECT_FALSE(standardRegistered(layer));  // not on the stage yet

    scene->onEnter();
    EXPECT_TRUE(standardRegistered(layer));
    EXPECT_FALSE(targetedRegistered(layer));

    layer->setTouchEnabled(false);  // while on the stage: at once
    EXPECT_FALSE(standardRegistered(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(standardRegistered(layer));

    scene->onExit();
    EXPECT_FALSE(standardRegistered(layer));
    // The flag outlives the registration: leaving the stage takes the layer out of the dispatcher
    // but doesn't switch its touches off.
    EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(LayerTest, SubclassesMayRegisterAsTargetedInstead) {
    RefPtr<engine::Scene> scene(engine::Scene::create());
    auto* grabber = engine::makeAutoreleased<Grabber>();
    grabber->setTouchEnabled(true);
    scene->addChild(grabber);
    scene->onEnter();
    EXPECT_TRUE(targetedRegistered(grabber));
    EXPECT_FALSE(standardRegistered(grabber));
    // Leaving must also undo a registration the subclass chose itself, not just the standard one.
    scene->onExit();
    EXPECT_FALSE(targetedRegistered(grabber));
}

TEST_F(LayerTest, BackKeyReachesKeypadEnabledLayersOnTheStage) {
    RefPtr<engine::Scene> scene(engine::Scene::create());
    auto* listening = engine::makeAutoreleased<BackCounter>();
    // Goes on the stage without the keypad flag, which shows that being on the stage isn't enough
    // to hear the key.
    auto* deaf = engine::makeAutoreleased<BackCounter>();
    listening->setKeypadEnabled(true);
    scene->addChild(listening);
    scene->addChild(deaf);
    KeypadDispatcher::shared().dispatchBackKey();
    EXPECT_EQ(listening->backs, 0);  // off the stage

    scene->onEnter();
    KeypadDispatcher::shared().dispatchBackKey();
    EXPECT_EQ(listening->backs, 1);
    EXPECT_EQ(deaf->backs, 0);
    scene->onExit();
    KeypadDispatcher::shared().dispatchBackKey();
    EXPECT_EQ(listening->backs, 1);
}

TEST_F(LayerTest, LayerRemovedByItsOwnBackKeyIsSafe) {
    // Counts before it removes itself, and touches no member after removeFromParent, since that
    // call may drop the last reference.
    struct SelfRemover : BackCounter {
        void keyBackClicked() override {
            BackCounter::keyBackClicked();
            removeFromParent();
        }
    };
    RefPtr<engine::Scene> scene(engine::Scene::create());
    auto* a = engine::makeAutoreleased<SelfRemover>();
    auto* b = engine::makeAutoreleased<BackCounter>();
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    scene->addChild(a);
    scene->addChild(b);
    scene->onEnter();
    engine::AutoreleasePool::shared().drain();  // the scene is now the layers' only owner
    // Layer a leaves the scene in the middle of this dispatch, and b must still get the same key
    // press.
    KeypadDispatcher::shared().dispatchBackKey();
    // From here a may point to a destroyed layer, so the checks read just the scene and b.
    EXPECT_EQ(scene->childrenCount(), 1u);
    EXPECT_EQ(b->backs, 1);
    scene->onExit();
}

}  // namespace
