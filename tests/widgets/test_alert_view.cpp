// The alert view: layout, opening animation, swallowing every touch while it
// is up, and each button calling its handler once before the alert goes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/menu.h"
#include "kit/AlertView.h"
#include "kit/KivScrollview.h"
#include "kit_fixture.h"

namespace {

using engine::Vec2;

// Opens an alert over a scene and checks its geometry, its animation frame by frame, and who
// receives each touch. Witnesses stand on both sides: this layer, a window-sized menu item and a
// drag strip lie under the alert and must stay untouched, while a Listener records which handler
// ran. Tests add the things underneath first, then open the alert, then step past its animation
// before touching it. Touches are only queued when made, so a step must follow before a result can
// be read.
class Underneath : public engine::Layer {
public:
    // Counts calls, not fingers: several touches arriving in one set add one.
    void touchesBegan(const engine::TouchSet&) override { ++began; }
    int began = 0;
};

// The object whose handlers the alert calls.
class Listener : public engine::Ref {
public:
    // The handler's argument must be the listener itself, not the button or the alert; a wrong one
    // is recorded under another name so that the comparison in the test fails.
    void onYes(engine::Ref* sender) { calls.push_back(sender == this ? "yes" : "yes-wrong-sender"); }
    void onNo(engine::Ref* sender) { calls.push_back(sender == this ? "no" : "no-wrong-sender"); }
    std::vector<std::string> calls;
};

// Window 320 x 480; the box is 200 x 150 around the centre (x 60..260,
// y 165..315), buttons 80 x 40 seven points apart with their centres at
// (116.5, 201) and (203.5, 201).
constexpr Vec2 kButton1{116.5f, 201};
// The box starts at (60, 165) and its button row sits at (100, 36) inside it, which gives (160,
// 201). Each centre is half a button and half the gap away: 40 + 3.5 = 43.5.
constexpr Vec2 kButton2{203.5f, 201};
// Inside the box but above the buttons, whose top edge is at y 221.
constexpr Vec2 kOnTheBox{160, 290};
constexpr Vec2 kOutside{20, 20};

class AlertViewTest : public kit_testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        pictures_.add("alertbg.png", 320, 480);
        pictures_.add("alert_body.png", 200, 150);
        for (const char* name : {"alert_button1.png", "alert_button1_down.png", "alert_button2.png", "alert_button2_down.png"}) {
            pictures_.add(name, 80, 40);
        }
        pictures_.add("under.png", 320, 480);
        // Created after the base set-up has counted the live objects, so it must be released
        // before the base tear-down compares that count.
        listener_ = engine::RefPtr<Listener>(engine::makeAutoreleased<Listener>());
    }
    void TearDown() override {
        listener_.reset();
        KitTest::TearDown();
    }
    AlertView* open() {
        AlertView* alert = AlertView::create("Title", "A message to read", "Yes", "No", listener_.get(),
                                             &Listener::onYes, &Listener::onNo);
        scene()->addChild(alert);
        return alert;
    }
    // Twenty frames are a third of a second; the animation needs 18.
    static void opened() { step(20); }  // the opening animation has ended

    engine::RefPtr<Listener> listener_;
};

TEST_F(AlertViewTest, LayoutOfTheBox) {
    AlertView* alert = open();
    EXPECT_EQ(alert->position(), Vec2(160, 240));
    const engine::Rect dim = alert->dimmer()->children()[0]->boundingBox();
    const Vec2 dimOrigin = alert->dimmer()->convertToWorldSpace(dim.origin);
    EXPECT_EQ(dimOrigin, Vec2(0, 0)) << "the dimmer covers the window";
    EXPECT_EQ(dim.size, engine::Size(320, 480));
    EXPECT_EQ(alert->body()->zOrder(), 1001);
    // (100, 75) is the middle of the 200 x 150 body, so this places the box at the window's centre
    // whatever its anchor is.
    EXPECT_EQ(alert->body()->convertToWorldSpace(Vec2(100, 75)), Vec2(160, 240));
    EXPECT_EQ(alert->buttons()->position(), Vec2(100, 36));
    EXPECT_EQ(alert->button1()->position(), Vec2(-43.5f, 0));
    EXPECT_EQ(alert->button2()->position(), Vec2(43.5f, 0));
    EXPECT_EQ(alert->button1()->opacity(), 180);
    EXPECT_EQ(alert->button2()->opacity(), 180);
    EXPECT_EQ(alert->titleLabel()->position(), Vec2(100, 110));
    EXPECT_FLOAT_EQ(alert->titleLabel()->fontSize(), 35);
    EXPECT_EQ(alert->titleLabel()->string(), "Title");
    EXPECT_EQ(alert->messageLabel()->position(), Vec2(100, 20));
    EXPECT_FLOAT_EQ(alert->messageLabel()->fontSize(), 30);
    EXPECT_FLOAT_EQ(alert->messageLabel()->dimensions().width, 180);
    // Captions: 10 points towards the gap and 10 up from each button's centre.
    auto* caption1 = dynamic_cast<engine::Label*>(alert->button1()->children().back());
    // The caption is expected to be the last child of its button; anything added after it would
    // make this cast give null.
    auto* caption2 = dynamic_cast<engine::Label*>(alert->button2()->children().back());
    ASSERT_NE(caption1, nullptr);
    ASSERT_NE(caption2, nullptr);
    EXPECT_EQ(caption1->string(), "Yes");
    // In a button's own space the centre is (40, 20), so this caption is 10 points left of it and
    // the other one 10 points right, both 10 up.
    EXPECT_EQ(caption1->position(), Vec2(30, 30));
    EXPECT_EQ(caption2->string(), "No");
    EXPECT_EQ(caption2->position(), Vec2(50, 30));
    EXPECT_FLOAT_EQ(caption1->fontSize(), 40);
}

TEST_F(AlertViewTest, OpeningAnimation) {
    AlertView* alert = open();
    EXPECT_EQ(alert->dimmer()->opacity(), 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(alert->dimmer()->color(), (engine::Color3B{0, 0, 0}));
    // Six frames are 0.1 s. The later checks fall at 9, 15 and 18 frames, that is 0.15, 0.25 and
    // 0.3 s after opening.
    step(6);
    EXPECT_EQ(alert->dimmer()->opacity(), 150);
    EXPECT_EQ(alert->dimmer()->children()[0]->opacity(), 150);
    step(3);
    EXPECT_FLOAT_EQ(alert->body()->scaleX(), 1.1f);
    step(6);
    EXPECT_FLOAT_EQ(alert->body()->scaleX(), 0.9f);
    step(3);
    EXPECT_FLOAT_EQ(alert->body()->scaleX(), 1.0f);
    EXPECT_EQ(alert->body()->numberOfRunningActions(), 0u);
}

TEST_F(AlertViewTest, NothingUnderTheAlertIsReached) {
    // Under the alert: a multi-touch layer, a window-sized menu item added
    // before it, and a drag strip.
    auto* under = engine::makeAutoreleased<Underneath>();
    under->setTouchEnabled(true);
    scene()->addChild(under);
    int menuFired = 0;
    auto* item = engine::ImageMenuItem::create("under.png", "under.png", [&](engine::MenuItem*) { ++menuFired; });
    scene()->addChild(engine::Menu::createWithItems({item}));
    pictures_.add("strip_item.png", 96, 128);
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < 12; ++i) items.push_back(referenceItem("strip_item.png", i));
    // A row at y 290 passes behind the box, and its touch band of 260 to 320 contains the drag
    // below.
    KivScroll* strip = KivScroll::create(items, 4, {100, 290}, SlideHorizontal);
    scene()->addChild(strip);

    open();
    opened();
    tap(kOutside);
    tap(kOnTheBox);
    down({200, 290});
    step();
    // Five moves of 10 points: a strip that saw them would end at 264 - 50 = 214 instead of 264.
    for (float x = 190; x >= 150; x -= 10) {
        move({x, 290});
        step();
    }
    up({150, 290});
    step();
    EXPECT_EQ(under->began, 0);
    EXPECT_EQ(menuFired, 0);
    EXPECT_EQ(strip->menu()->position(), Vec2(264, 290)) << "the strip saw no drag";
    EXPECT_TRUE(listener_->calls.empty());
}

// A first finger rests somewhere on the alert while a second one taps the
// scene's window-sized button underneath: the alert still keeps it.
struct RestingFingerCase {
    const char* name;
    Vec2 resting;
};

// Derives from the alert fixture, so the parameterised cases share its pictures, listener and
// open().
class AlertSecondFingerTest : public AlertViewTest, public ::testing::WithParamInterface<RestingFingerCase> {};

TEST_P(AlertSecondFingerTest, NothingUnderTheAlertIsReachedByAnotherFinger) {
    const RestingFingerCase& c = GetParam();
    auto* under = engine::makeAutoreleased<Underneath>();
    under->setTouchEnabled(true);
    scene()->addChild(under);
    int menuFired = 0;
    auto* item = engine::ImageMenuItem::create("under.png", "under.png", [&](engine::MenuItem*) { ++menuFired; });
    scene()->addChild(engine::Menu::createWithItems({item}));
    open();
    opened();

    down(c.resting, 1);
    step();
    // (300, 400) is outside the box, on the dimmer, with the window-sized item right below it.
    down({300, 400}, 2);
    step();
    up({300, 400}, 2);
    step();
    up(kOutside, 1);  // lifted away from any button: nothing of the alert fires
    step();
    EXPECT_EQ(menuFired, 0);
    EXPECT_EQ(under->began, 0);
    EXPECT_TRUE(listener_->calls.empty());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Resting, AlertSecondFingerTest,
                         ::testing::Values(RestingFingerCase{"onTheDimmer", kOutside},
                                           RestingFingerCase{"onTheBox", kOnTheBox},
                                           RestingFingerCase{"onAButton", kButton1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
    const char* name;
    Vec2 button;
    const char* call;
};

class AlertButtonTest : public AlertViewTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(AlertButtonTest, HandlerRunsOnceThenTheAlertIsGone) {
    const ButtonCase& c = GetParam();
    auto* under = engine::makeAutoreleased<Underneath>();
    under->setTouchEnabled(true);
    scene()->addChild(under);
    // Holds a reference of its own, because parent() and isRunning() are read after the scene has
    // let the alert go.
    engine::RefPtr<AlertView> alert(open());
    opened();
    down(c.button);
    step();
    EXPECT_TRUE(listener_->calls.empty()) << "buttons fire on release";
    up(c.button);
    step();
    EXPECT_EQ(listener_->calls, std::vector<std::string>{c.call});
    EXPECT_EQ(alert->parent(), nullptr);
    EXPECT_FALSE(alert->isRunning());
    // More frames must not bring a second call from the same release.
    step(10);
    EXPECT_EQ(listener_->calls.size(), 1u);
    tap(kOutside);
    EXPECT_EQ(under->began, 1) << "touches reach the scene again";
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlertButtonTest,
                         ::testing::Values(ButtonCase{"first", kButton1, "yes"}, ButtonCase{"second", kButton2, "no"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertViewTest, HandlerSeesTheAlertStillUpAndRunsBeforeItsRemoval) {
    // Declared before it is created because the handler captures it by reference; the pointer is
    // set long before a tap can run the handler.
    AlertView* alert = nullptr;
    std::vector<std::string> order;
    alert = AlertView::create(
        "T", "M", "A", "B", listener_.get(),
        [&](engine::Ref* target) { order.push_back(alert->parent() && target == listener_.get() ? "handler-on-stage" : "handler-late"); },
        [&](engine::Ref*) { order.push_back("other"); });
    scene()->addChild(alert);
    opened();
    tap(kButton1);
    EXPECT_EQ(order, std::vector<std::string>{"handler-on-stage"});
    // The alert was the scene's only child, so an empty scene means it was removed within the
    // tap's own frames.
    EXPECT_EQ(scene()->childrenCount(), 0u);
}

TEST_F(AlertViewTest, DimmerTapsDoNothing) {
    AlertView* alert = open();
    opened();
    tap(kOutside);
    // Ten spare frames would let a delayed removal show.
    step(10);
    EXPECT_EQ(alert->parent(), scene());
    EXPECT_TRUE(listener_->calls.empty());
}

}  // namespace
