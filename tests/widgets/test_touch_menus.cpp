// The kit's menu family: press-to-fire menus, the non-swallowing panel, the
// plain KivButton, their registration, layout, accessors, builders and the
// press menus' state checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/scale.h"
#include "engine/touch_dispatcher.h"
#include "kit/KivArray.h"
#include "kit/KivBeganMenu.h"
#include "kit/KivButton.h"
#include "kit/KivMenuPanel.h"
#include "kit/KivMoveMenu.h"
#include "kit_fixture.h"

namespace {

using engine::ImageMenuItem;
using engine::MenuItem;
using engine::Vec2;

// A multi-touch layer under the menus that counts what reaches it.
class Underneath : public engine::Layer {
public:
    void touchesBegan(const engine::TouchSet&) override { ++began; }
    void touchesEnded(const engine::TouchSet&) override { ++ended; }
    // Counts calls, not the touches within a set, so one finger pressed and lifted gives 1 in both
    // counters.
    int began = 0;
    int ended = 0;
};

// A targeted handler that claims and swallows every touch.
class Swallower : public engine::Ref, public engine::TargetedTouchDelegate {
public:
    // Returning true claims the touch. The swallowing is asked for separately, by the last
    // argument when the delegate is registered.
    bool touchBegan(engine::Touch*) override { return true; }
};

// Two 40 x 20 items side by side at the window's centre (gap 5): "a" spans
// x 117.5..157.5, "b" 162.5..202.5, both y 230..250.
constexpr Vec2 kOnA{137.5f, 240};
constexpr Vec2 kOnB{182.5f, 240};
constexpr Vec2 kOffItems{300, 50};
// A single item sits at the centre.
constexpr Vec2 kOnOnly{160, 240};

class TouchMenuTest : public kit_testing::KitTest {
protected:
    // The layer joins the scene before any menu does, so the menus that show() adds later come on
    // top of it. Its counters then tell whether a menu let a touch through.
    void SetUp() override {
        KitTest::SetUp();
        pictures_.add("button.png", 40, 20);
        pictures_.add("button_down.png", 40, 20);
        under_ = engine::makeAutoreleased<Underneath>();
        under_->setTouchEnabled(true);
        scene()->addChild(under_);
    }
    // The callback keeps its own copy of the name and appends it to fired_, so the list records
    // the order of firing as well as repeats.
    ImageMenuItem* item(const std::string& name) {
        auto* it = ImageMenuItem::create("button.png", "button_down.png", [this, name](MenuItem*) { fired_.push_back(name); });
        return it;
    }
    // Lays the items out before the menu is added; the kOn... points are right only for one or two
    // unscaled items with the default gap. It returns the type it was given, so callers can go on
    // using the derived menu.
    template <class M>
    M* show(M* menu) {
        menu->alignItemsHorizontally();
        scene()->addChild(menu);
        return menu;
    }

    Underneath* under_ = nullptr;
    std::vector<std::string> fired_;
};

using Fired = std::vector<std::string>;

// --- Press-to-fire menus ---------------------------------------------------------

template <class M>
struct PressMenuKind;
// The general template is declared but not defined, so a menu kind added to PressMenus without its
// own specialisation fails to compile where the file is read.
template <>
struct PressMenuKind<KivBeganMenu> {
    static constexpr const char* file = "Classes/KivBeganMenu.cpp";
};
template <>
struct PressMenuKind<KivMoveMenu> {
    static constexpr const char* file = "Classes/KivMoveMenu.cpp";
};

// Lets a test drop the tracking state between two real touch events.
template <class M>
class Probe : public M {
public:
    // Resets the state alone and leaves the selected item as it is, so the next move, release or
    // cancel reaches a menu that no longer counts itself as tracking. The this-> is needed because
    // the base class depends on M.
    void dropTracking() { this->state_ = engine::Menu::State::Waiting; }
};

template <class M>
class PressMenuTest : public TouchMenuTest {
protected:
    M* menu() { return show(M::create(item("a"), item("b"), nullptr)); }
    // M::create would build an M and not a Probe<M>, so the menu is put together by hand with the
    // same two items as menu(), which keeps kOnA and kOnB valid.
    Probe<M>* probe() {
        auto* p = engine::makeAutoreleased<Probe<M>>();
        p->addChild(item("a"));
        p->addChild(item("b"));
        return show(p);
    }
};

using PressMenus = ::testing::Types<KivBeganMenu, KivMoveMenu>;
TYPED_TEST_SUITE(PressMenuTest, PressMenus);

// Follows one finger through a press on "a", a slide to "b", a slide off both and a lift on "b".
// fired_ must hold the single "a" from the press throughout, while the selection goes a, b, null.
TYPED_TEST(PressMenuTest, FiresOnThePressAndNeverAgainForThatPress) {
    auto* m = this->menu();
    this->down(kOnA);
    this->step();
    EXPECT_EQ(this->fired_, Fired{"a"}) << "before the finger is lifted";
    EXPECT_TRUE(m->selectedItem()->isSelected());
    this->move(kOnB);
    this->step();
    auto* b = static_cast<MenuItem*>(m->children()[1]);
    EXPECT_EQ(m->selectedItem(), b) << "the highlight follows the finger";
    EXPECT_FALSE(static_cast<MenuItem*>(m->children()[0])->isSelected());
    this->move(kOffItems);
    this->step();
    EXPECT_EQ(m->selectedItem(), nullptr);
    // The finger is lifted over an item on purpose: a menu that fired on release would add "b"
    // here.
    this->up(kOnB);
    this->step();
    EXPECT_EQ(this->fired_, Fired{"a"});
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(m->state(), engine::Menu::State::Waiting);
    EXPECT_EQ(this->under_->began, 1) << "not swallowed";
    EXPECT_EQ(this->under_->ended, 1);
}

// Four taps, of which the last alone may fire. Each obstacle is removed before the next is set up,
// so a tap tests one condition at a time, and the single check at the end would show any stray
// firing as an extra entry.
TYPED_TEST(PressMenuTest, TakesNoPressOffItemsOrWhenHiddenOrDisabled) {
    auto* m = this->menu();
    this->tap(kOffItems);
    m->applyHidden(true);
    this->tap(kOnA);
    m->applyHidden(false);
    m->applyEnabled(false);
    this->tap(kOnA);
    m->applyEnabled(true);
    this->tap(kOnB);
    EXPECT_EQ(this->fired_, Fired{"b"});
}

TYPED_TEST(PressMenuTest, CancelClearsTheHighlight) {
    auto* m = this->menu();
    this->down(kOnA);
    this->step();
    this->cancel(kOnA);
    this->step();
    EXPECT_EQ(m->state(), engine::Menu::State::Waiting);
    EXPECT_EQ(m->selectedItem(), nullptr);
    this->tap(kOnB);
    // "a" fired on the press, and the cancel does not take it back; "b" shows that the menu
    // accepts a new press. The extra parentheses keep the macro from splitting its arguments at
    // the comma inside the braces.
    EXPECT_EQ(this->fired_, (Fired{"a", "b"}));
}

// One row per event that can follow a press: which event to send, and the assertion message,
// function and line number expected in the log.
struct PressCheck {
    const char* name;
    int phase;  // 0 move, 1 release, 2 cancel
    const char* message;
    const char* function;
    // Compared as text with the logged error, so it has to match the number the menu reports. Both
    // menu kinds share these values; the file path alone differs between them.
    int line;
};

const PressCheck kPressChecks[] = {
    {"moved", 0, "[Menu ccTouchMoved] -- invalid state", "ccTouchMoved", 153},
    {"ended", 1, "[Menu ccTouchEnded] -- invalid state", "ccTouchEnded", 130},
    {"cancelled", 2, "[Menu ccTouchCancelled] -- invalid state", "ccTouchCancelled", 142},
};

// Each row presses "a", drops the tracking state and sends one more event. The menu must log the
// failed check and still finish the event, ending with nothing selected and the state at Waiting.
TYPED_TEST(PressMenuTest, InvalidStateIsLoggedAndHandlingGoesOn) {
    for (const PressCheck& c : kPressChecks) {
        SCOPED_TRACE(c.name);
        // Without this, a message logged for an earlier row could satisfy the checks of the
        // present one.
        this->logs_.clear();
        auto* p = this->probe();
        this->down(kOnA);
        this->step();
        p->dropTracking();
        // The move goes to the other item so that continued handling is visible as a change of
        // selection.
        if (c.phase == 0) this->move(kOnB);
        if (c.phase == 1) this->up(kOnA);
        if (c.phase == 2) this->cancel(kOnA);
        this->step();
        EXPECT_TRUE(this->logged(std::string("Assert failed: ") + c.message));
        const std::string error = std::string(PressMenuKind<TypeParam>::file) + " function:" + c.function +
                                  " line:" + std::to_string(c.line);
        EXPECT_TRUE(this->loggedError(error)) << error;
        // After a move the finger is still down, so it has to be lifted before the common end
        // state below can be checked.
        if (c.phase == 0) {
            EXPECT_EQ(p->selectedItem(), p->children()[1]) << "the move is still handled";
            this->up(kOnB);
            this->step();
        }
        EXPECT_EQ(p->selectedItem(), nullptr);
        EXPECT_EQ(p->state(), engine::Menu::State::Waiting);
        // The next row shows a new probe at the same place; left in the scene, this one would take
        // part in its touches too.
        p->removeFromParent();
    }
}

// --- Registration: who is served, who swallows -----------------------------------

struct RegistrationCase {
    const char* name;
    // Returns the base type so that one table can hold all four kinds; a lambda's derived pointer
    // converts on return.
    std::function<KivButton*(MenuItem*)> make;
    bool firesOnPress;
    bool swallows;
    bool servedBeforeMinus100;  // priority -128 rather than 0
};

// The fixture already has a test base class, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class RegistrationTest : public TouchMenuTest, public ::testing::WithParamInterface<RegistrationCase> {};

// All kinds end the first press and release with exactly one "a". The check between the two events
// separates those that fire on the press from those that fire on the release, and the layer's
// counters show who swallows.
TEST_P(RegistrationTest, PriorityAndSwallowing) {
    const RegistrationCase& c = GetParam();
    show(c.make(item("a")));
    down(kOnOnly);
    step();
    EXPECT_EQ(fired_.size(), c.firesOnPress ? 1u : 0u);
    up(kOnOnly);
    step();
    EXPECT_EQ(fired_, Fired{"a"});
    EXPECT_EQ(under_->began, c.swallows ? 0 : 1);
    EXPECT_EQ(under_->ended, c.swallows ? 0 : 1);

    // A swallowing handler at -100 hides the touch from menus at priority 0 only.
    fired_.clear();
    auto* wall = engine::makeAutoreleased<Swallower>();
    // Lower numbers are served first, so a menu at -128 gets the tap before this handler does and
    // a menu at 0 comes after it.
    engine::TouchDispatcher::shared().addTargetedDelegate(wall, -100, true);
    tap(kOnOnly);
    EXPECT_EQ(fired_.size(), c.servedBeforeMinus100 ? 1u : 0u);
    // The dispatcher is shared, so a handler left registered would go on swallowing touches after
    // this test.
    engine::TouchDispatcher::shared().removeDelegate(wall);
}

// The KivButton row alone swallows and is served early. KivMenuPanel fires on release like
// KivButton but lets touches through, and the two press menus differ from the panel just in when
// they fire.
INSTANTIATE_TEST_SUITE_P(
    Menus, RegistrationTest,
    ::testing::Values(
        RegistrationCase{"KivButton", [](MenuItem* i) { auto* m = KivButton::create(); m->addObject(i); return m; },
                         false, true, true},
        RegistrationCase{"KivMenuPanel", [](MenuItem* i) { return KivMenuPanel::create(i, nullptr); }, false, false,
                         false},
        RegistrationCase{"KivBeganMenu", [](MenuItem* i) { return KivBeganMenu::create(i, nullptr); }, true, false,
                         false},
        RegistrationCase{"KivMoveMenu", [](MenuItem* i) { return KivMoveMenu::create(i, nullptr); }, true, false,
                         false}),
    [](const auto& info) { return std::string(info.param.name); });

// The panel fires on release, so sliding off the items before lifting takes the press back. The
// layer still hears both the beginning and the end.
TEST_F(TouchMenuTest, PanelReleasedElsewhereFiresNothingButTheLayerUnderneathHearsIt) {
    show(KivMenuPanel::create(item("a"), item("b"), nullptr));
    down(kOnA);
    step();
    move(kOffItems);
    step();
    up(kOffItems);
    step();
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(under_->began, 1);
    EXPECT_EQ(under_->ended, 1);
}

// The same point is tapped with touches off and then on, so the single "a" can come from the
// second tap alone.
TEST_F(TouchMenuTest, TouchEnabledSwitchRegistersAndUnregisters) {
    KivButton* m = show(KivMenuPanel::create(item("a"), nullptr));
    m->applyTouchEnabled(false);
    EXPECT_FALSE(m->fetchTouchEnable());
    tap(kOnOnly);
    EXPECT_TRUE(fired_.empty());
    m->applyTouchEnabled(true);
    EXPECT_TRUE(m->fetchTouchEnable());
    tap(kOnOnly);
    EXPECT_EQ(fired_, Fired{"a"});
}

// Touches switched off and on again while a finger holds an item: that press
// is dropped with the registration, and the next one is taken.
struct SwitchDuringPressCase {
    const char* name;
    std::function<KivButton*(MenuItem*)> make;
    Fired afterward;  // what has fired once the press and a later tap are over
};

class SwitchDuringPressTest : public TouchMenuTest, public ::testing::WithParamInterface<SwitchDuringPressCase> {};

// Both switches happen between two events of one press. The state, the selection and the item's
// highlight are checked before the next step, so they must be reset by the calls themselves.
TEST_P(SwitchDuringPressTest, MenuTakesTheNextPress) {
    const SwitchDuringPressCase& c = GetParam();
    KivButton* m = show(c.make(item("a")));
    down(kOnOnly);
    step();
    m->applyTouchEnabled(false);
    m->applyTouchEnabled(true);
    EXPECT_EQ(m->state(), engine::Menu::State::Waiting);
    EXPECT_EQ(m->selectedItem(), nullptr);
    EXPECT_FALSE(static_cast<MenuItem*>(m->children()[0])->isSelected()) << "the highlight is cleared";
    // This lift belongs to the dropped press and must fire nothing; the tap after it is the new
    // press.
    up(kOnOnly);
    step();
    tap(kOnOnly);
    EXPECT_EQ(fired_, c.afterward);
}

// Menus that fire on release give one "a", from the later tap. The press menus give two, since
// their first "a" fired before touches were switched off.
INSTANTIATE_TEST_SUITE_P(
    Menus, SwitchDuringPressTest,
    ::testing::Values(
        SwitchDuringPressCase{"KivButton", [](MenuItem* i) { auto* m = KivButton::create(); m->addObject(i); return m; },
                              {"a"}},
        SwitchDuringPressCase{"KivMenuPanel", [](MenuItem* i) { return KivMenuPanel::create(i, nullptr); }, {"a"}},
        SwitchDuringPressCase{"KivBeganMenu", [](MenuItem* i) { return KivBeganMenu::create(i, nullptr); },
                              {"a", "a"}},
        SwitchDuringPressCase{"KivMoveMenu", [](MenuItem* i) { return KivMoveMenu::create(i, nullptr); },
                              {"a", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Layout ---------------------------------------------------------------------

struct AlignCase {
    const char* name;
    bool vertical;
    float gap;  // negative: the default
    // One scale per item, so the length of this list also sets how many items the menu gets.
    std::vector<float> scales;
    std::vector<float> expected;  // centres along the axis
};

class AlignTest : public TouchMenuTest, public ::testing::WithParamInterface<AlignCase> {};

// Positions are relative to the menu and centred on 0. Three items across with the default gap of
// 5 take 3 * 40 + 2 * 5 = 130, so they start at -65 and their centres are -45, 0 and 45. With the
// middle one doubled the width is 170, the start -85 and the outer centres -65 and 65. Vertical
// menus run from the top down: heights 40, 20 and 20 without a gap start at 40 and give 20, -10
// and -30.
TEST_P(AlignTest, ItemsAreCentredOnTheMenu) {
    const AlignCase& c = GetParam();
    KivButton* m = KivButton::create();
    for (float s : c.scales) {
        ImageMenuItem* it = item("x");
        it->setScale(s);
        m->addObject(it);
    }
    if (c.vertical) {
        if (c.gap < 0) m->alignItemsVertically();
        else m->alignItemsVerticallyWithPadding(c.gap);
    } else {
        if (c.gap < 0) m->alignItemsHorizontally();
        else m->alignItemsHorizontallyWithPadding(c.gap);
    }
    // Has to stop the test on a mismatch, because the loop below indexes the children by the
    // number of expected values.
    ASSERT_EQ(m->childrenCount(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const Vec2 at = m->children()[i]->position();
        EXPECT_FLOAT_EQ(c.vertical ? at.y : at.x, c.expected[i]) << "item " << i;
        EXPECT_FLOAT_EQ(c.vertical ? at.x : at.y, 0);
    }
}

// Items are 40 x 20.
INSTANTIATE_TEST_SUITE_P(
    Figures, AlignTest,
    ::testing::Values(AlignCase{"threeAcross", false, -1, {1, 1, 1}, {-45, 0, 45}},
                      AlignCase{"threeAcrossGapTen", false, 10, {1, 1, 1}, {-50, 0, 50}},
                      AlignCase{"scaledMiddle", false, -1, {1, 2, 1}, {-65, 0, 65}},
                      AlignCase{"twoAcross", false, -1, {1, 1}, {-22.5f, 22.5f}},
                      AlignCase{"oneAcross", false, 7, {1}, {0}},
                      AlignCase{"threeDown", true, -1, {1, 1, 1}, {25, 0, -25}},
                      AlignCase{"threeDownScaledFirst", true, 0, {2, 1, 1}, {20, -10, -30}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Accessors and builders ------------------------------------------------------

TEST_F(TouchMenuTest, AccessorsPassThroughToTheMenu) {
    KivButton* m = show(KivButton::create());
    m->addObject(item("a"));
    m->applyHidden(true);
    EXPECT_FALSE(m->isVisible());
    // The fraction is cut off, not rounded: 127.9 is stored as 127.
    m->applyAlpha(127.9f);
    EXPECT_FLOAT_EQ(m->fetchAlpha(), 127);
    EXPECT_EQ(m->children()[0]->opacity(), 127) << "the menu passes its opacity on";
    m->applyAlpha(255);
    EXPECT_FLOAT_EQ(m->fetchAlpha(), 255);
    // Values outside 0..255 are held at the nearer end, so 300 reads back as 255 and -4 as 0.
    m->applyAlpha(300);
    EXPECT_FLOAT_EQ(m->fetchAlpha(), 255);
    m->applyAlpha(-4);
    EXPECT_FLOAT_EQ(m->fetchAlpha(), 0);
    // The setter inverts its argument while the getter returns the node's own flag, so what is
    // read back is the opposite of what was passed.
    m->applyIgnoreAnchorePoint(true);
    EXPECT_FALSE(m->isIgnoreAnchorPointForPosition()) << "true keeps the anchor in effect";
    EXPECT_FALSE(m->fetchIgnoreAnchorePoint());
    m->applyIgnoreAnchorePoint(false);
    EXPECT_TRUE(m->fetchIgnoreAnchorePoint());
    m->applyPosition(10, 20);
    // Changes y alone; the x of 10 from the call before must survive.
    m->applyPositionY(30);
    EXPECT_FLOAT_EQ(m->fetchPositionX(), 10);
    EXPECT_FLOAT_EQ(m->fetchPositionY(), 30);
    m->applyScaleX(2);
    EXPECT_FLOAT_EQ(m->fetchScaleX(), 2);
    EXPECT_FLOAT_EQ(m->fetchScaleY(), 1);
    m->applyTag(77);
    EXPECT_EQ(m->fetchTag(), 77);
    m->applyAction(engine::Scale::createTo(1, 3));
    // The getter gives the number of running actions, not the action itself.
    EXPECT_EQ(m->fetchRunAction(), 1);
    m->applyEnabled(false);
    EXPECT_FALSE(m->fetchEnable());
}

TEST_F(TouchMenuTest, KivButtonBuildersMakePlainMenus) {
    // The leading item counts as the first child and the variable list adds to it: "a" and "b"
    // make 2, and "c" after the null is left out.
    engine::Menu* placed = KivButton::btnAdd(item("a"), scene(), 10, 20, item("b"), nullptr, item("c"));
    EXPECT_STREQ(placed->className(), "Menu");
    EXPECT_EQ(placed->parent(), scene());
    EXPECT_EQ(placed->position(), Vec2(10, 20));
    EXPECT_EQ(placed->childrenCount(), 2u) << "the list ends at its null";

    // Without coordinates the menu goes to the window's centre, (160, 240).
    engine::Menu* centred = KivButton::btnAdd(item("a"), scene(), nullptr);
    EXPECT_EQ(centred->position(), Vec2(160, 240));
    EXPECT_EQ(centred->parent(), scene());
    engine::Menu* parentFirst = KivButton::btnAdd(scene(), item("a"), item("b"), nullptr);
    EXPECT_EQ(parentFirst->parent(), scene());
    EXPECT_EQ(parentFirst->childrenCount(), 2u);

    engine::Menu* loose = KivButton::btnAddWithArray({item("a"), item("b"), item("c")});
    // This builder takes no parent, so adding the menu to a scene is left to the caller.
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(loose->childrenCount(), 3u);
}

TEST_F(TouchMenuTest, BuildersGivenNoParentPlaceTheMenuAndAddItNowhere) {
    // The null in second place is the parent, not the end of the list; the coordinates and the
    // items after it are still read, up to the closing null. The count of 1 below confirms that
    // for both argument orders.
    engine::Menu* plain = KivButton::btnAdd(item("a"), nullptr, 10, 20, nullptr);
    KivBeganMenu* began = KivBeganMenu::btnAdd(nullptr, 30, 40, item("b"), nullptr);
    KivMoveMenu* moved = KivMoveMenu::btnAdd(item("c"), nullptr, 50, 60, nullptr);
    KivMenuPanel* panel = KivMenuPanel::btnAdd(nullptr, 70, 80, item("d"), nullptr);
    const std::pair<engine::Node*, Vec2> built[] = {
        {plain, Vec2(10, 20)}, {began, Vec2(30, 40)}, {moved, Vec2(50, 60)}, {panel, Vec2(70, 80)}};
    for (const auto& [menu, where] : built) {
        EXPECT_EQ(menu->parent(), nullptr);
        EXPECT_EQ(menu->position(), where);
        EXPECT_EQ(menu->childrenCount(), 1u);
    }
}

TEST_F(TouchMenuTest, DerivedBuildersPlaceTheirOwnKind) {
    KivBeganMenu* began = KivBeganMenu::btnAdd(scene(), 10, 20, item("a"), item("b"), nullptr);
    KivMoveMenu* moved = KivMoveMenu::btnAdd(item("a"), scene(), 30, 40, nullptr);
    KivMenuPanel* panel = KivMenuPanel::btnAdd(scene(), 50, 60, item("a"), nullptr);
    EXPECT_EQ(began->position(), Vec2(10, 20));
    EXPECT_EQ(began->childrenCount(), 2u);
    EXPECT_EQ(moved->position(), Vec2(30, 40));
    EXPECT_EQ(panel->position(), Vec2(50, 60));
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // three different menu classes.
    for (engine::Node* m : {static_cast<engine::Node*>(began), static_cast<engine::Node*>(moved),
                            static_cast<engine::Node*>(panel)}) {
        EXPECT_EQ(m->parent(), scene());
        EXPECT_EQ(m->zOrder(), 0);
    }
    using kit_testing::createFromCList;
    // A null in first place ends the list at once, so the item behind it is ignored and the menu
    // is empty.
    EXPECT_EQ(createFromCList<KivBeganMenu>(nullptr, item("a"), nullptr)->childrenCount(), 0u);
    // Reading stops at the first null: "a" and "b" are taken, "c" is not.
    EXPECT_EQ(createFromCList<KivMoveMenu>(item("a"), item("b"), nullptr, item("c"), nullptr)->childrenCount(), 2u);
    EXPECT_EQ(createFromCList<KivMenuPanel>(item("a"), nullptr)->childrenCount(), 1u);
    EXPECT_EQ(KivMenuPanel::createWithArray({item("a"), item("b")})->childrenCount(), 2u);
    EXPECT_EQ(KivMoveMenu::create()->childrenCount(), 0u);
}

TEST_F(TouchMenuTest, ArraysOfTheKitBuildMenus) {
    KivArray* items = KivArray::setObjects(item("a"), item("b"), nullptr);
    KivBeganMenu* began = show(KivBeganMenu::createWithArray(items));
    EXPECT_EQ(began->childrenCount(), 2u);
    // Shows that a menu built from an array is laid out and fires like one built from a list.
    tap(kOnB);
    EXPECT_EQ(fired_, Fired{"b"});

    // Anything that is not a menu item is left out, and said so.
    KivArray* mixed = KivArray::setObjects(item("c"), engine::Node::create(), nullptr);
    EXPECT_EQ(KivMenuPanel::createWithArray(mixed)->childrenCount(), 1u);
    EXPECT_TRUE(logged("KivMenuPanel::createWithArray: array element of the wrong type, skipped"));
    // The cast picks the overload that takes an array; a null array gives an empty menu, not a
    // null one.
    EXPECT_EQ(KivMoveMenu::createWithArray(static_cast<engine::Array*>(nullptr))->childrenCount(), 0u);
    engine::Menu* loose = KivButton::btnAddWithArray(KivArray::setObjects(item("d"), nullptr));
    EXPECT_EQ(loose->childrenCount(), 1u);
}

}  // namespace
