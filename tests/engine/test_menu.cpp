// Menus: registration, item hit tests, highlight, firing on release,
// disabled and hidden menus, layout and passing opacity and colour on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/image_menu_item.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch_dispatcher.h"
#include "engine_fixture.h"
#include "picture_files.h"

namespace {

using engine::ImageMenuItem;
using engine::Menu;
using engine::MenuItem;
using engine::RefPtr;
using engine::Vec2;

// A layer under the menu that records the touches it gets.
class Underneath : public engine::Layer {
public:
    // Counts calls, not touches: a set of several touches would still add one. The tests send one
    // finger at a time, so the two agree.
    void touchesBegan(const engine::TouchSet&) override { ++began; }
    void touchesEnded(const engine::TouchSet&) override { ++ended; }
    int began = 0, ended = 0;
};

// Puts a touch-counting layer at z 0 and a menu with one 40 x 20 item at z 1 into a running scene.
// Input is queued with the director, so nothing reaches the menu or the layer until step() runs.
class MenuTest : public testing_support::EngineTest {
protected:
    // The order matters. The pictures must exist before the item is created from them, and the
    // director must have the scene before step(), which lets the autorelease pool go. After that
    // step the scene is on the stage and the menu is registered for touches.
    void SetUp() override {
        EngineTest::SetUp();
        pictures_.add("button.png", 40, 20);
        pictures_.add("button_down.png", 40, 20);
        pictures_.add("button_off.png", 40, 20);
        scene_ = engine::Scene::create();
        under_ = engine::makeAutoreleased<Underneath>();
        under_->setTouchEnabled(true);
        scene_->addChild(under_);
        item_ = ImageMenuItem::create("button.png", "button_down.png", "button_off.png",
                                      [this](MenuItem*) { ++fired_; });
        menu_ = Menu::createWithItems({item_});
        scene_->addChild(menu_, 1);
        director().runWithScene(scene_);
        step();
    }
    // Scene points go through the view like real input.
    void press(Vec2 p, int id = 1) { director().queueTouchesBegin({id}, {director().convertToUI(p)}); }
    // The shared default id makes a press, its moves and its release one and the same finger.
    void move(Vec2 p, int id = 1) { director().queueTouchesMove({id}, {director().convertToUI(p)}); }
    void release(Vec2 p, int id = 1) { director().queueTouchesEnd({id}, {director().convertToUI(p)}); }
    // Steps once after each half, so the menu handles the press in one frame and the release in a
    // later one.
    void tap(Vec2 down, Vec2 up) {
        press(down);
        step();
        release(up);
        step();
    }

    testing_support::PictureFiles pictures_;
    // These plain pointers own nothing; the running scene keeps the nodes alive. A test that takes
    // a node out of the tree must hold its own reference if it wants to use the node afterwards.
    engine::Scene* scene_ = nullptr;
    Underneath* under_ = nullptr;
    ImageMenuItem* item_ = nullptr;
    Menu* menu_ = nullptr;
    int fired_ = 0;
    const Vec2 centre_{160, 240};  // the item sits at the menu's origin, the window's centre
};

TEST_F(MenuTest, StartsAtTheWindowCentreWithTheWindowSize) {
    EXPECT_EQ(menu_->position(), centre_);
    EXPECT_EQ(menu_->contentSize(), director().winSize());
    EXPECT_EQ(menu_->anchorPoint(), Vec2(0.5f, 0.5f));
    // With the anchor ignored, the menu's origin itself lies at its position. Item positions are
    // therefore offsets from the window's centre, although the menu is as large as the window.
    EXPECT_TRUE(menu_->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(item_->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(item_->contentSize(), engine::Size(40, 20));
    EXPECT_TRUE(engine::TouchDispatcher::shared().isRegistered(static_cast<engine::TargetedTouchDelegate*>(menu_)));
}

TEST_F(MenuTest, ReleaseOverTheSameItemFiresOnceAndSwallows) {
    // The item reaches 20 points sideways and 10 up and down from its centre, so a release at (15,
    // 5) is still on it.
    tap(centre_, centre_ + Vec2(15, 5));
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(under_->began, 0);  // claimed with swallowing: the layer never saw it
    EXPECT_EQ(under_->ended, 0);
    EXPECT_EQ(menu_->state(), Menu::State::Waiting);
}

TEST_F(MenuTest, ReleaseElsewhereFiresNothing) {
    // The press is on the item, but the release is 100 points to the right, well past its half
    // width of 20.
    tap(centre_, centre_ + Vec2(100, 0));
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(menu_->state(), Menu::State::Waiting);
}

TEST_F(MenuTest, PressOutsideEveryItemIsNotClaimed) {
    tap(centre_ + Vec2(0, 50), centre_);  // ends on the item, but began beside it
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(under_->began, 1);
    // A press the menu turned down leaves the whole touch to the layer: the release goes there
    // too, even though it happens over the item.
    EXPECT_EQ(under_->ended, 1);
}

TEST_F(MenuTest, SelectedPictureShowsWhileTheFingerIsOnTheItem) {
    press(centre_);
    step();
    EXPECT_TRUE(item_->isSelected());
    EXPECT_TRUE(item_->selectedImage()->isVisible());
    EXPECT_FALSE(item_->normalImage()->isVisible());
    move(centre_ + Vec2(0, 60));  // slides off: no highlight
    step();
    // The menu still follows the finger here, though no item is selected. That is why sliding back
    // can highlight the item again and the release can fire it.
    EXPECT_FALSE(item_->isSelected());
    EXPECT_EQ(menu_->selectedItem(), nullptr);
    move(centre_);  // and back on
    step();
    EXPECT_TRUE(item_->isSelected());
    release(centre_);
    step();
    EXPECT_EQ(fired_, 1);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(item_->normalImage()->isVisible());
}

// The change is a plain function pointer, so the lambdas below can't capture anything and get the
// menu, scene and item as arguments.
struct Blocker {
    const char* what;
    void (*apply)(Menu* menu, engine::Scene* scene, MenuItem* item);
};

class MenuBlocked : public MenuTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(MenuBlocked, TakesNoTouches) {
    // The menu is already on the stage and registered, so each change has to take effect on a live
    // menu.
    GetParam().apply(menu_, scene_, item_);
    tap(centre_, centre_);
    EXPECT_EQ(fired_, 0) << GetParam().what;
    EXPECT_EQ(under_->began, 1) << GetParam().what;  // the touch went on to the layer
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuBlocked,
    ::testing::Values(Blocker{"disabled menu", [](Menu* m, engine::Scene*, MenuItem*) { m->setEnabled(false); }},
                      Blocker{"hidden menu", [](Menu* m, engine::Scene*, MenuItem*) { m->setVisible(false); }},
                      Blocker{"hidden ancestor",
                              [](Menu* m, engine::Scene* s, MenuItem*) {
                                  // After the fixture's step the scene may hold the last
                                  // reference, so without this one the menu could be destroyed
                                  // between leaving the scene and joining the holder.
                                  RefPtr<Menu> keep(m);
                                  auto* holder = engine::Node::create();
                                  holder->setVisible(false);
                                  s->addChild(holder, 1);
                                  m->removeFromParent(false);
                                  // The menu itself stays visible and enabled under a hidden
                                  // parent, so checking its own flag alone would not be enough to
                                  // turn the touch away.
                                  holder->addChild(m);
                              }},
                      Blocker{"disabled item", [](Menu*, engine::Scene*, MenuItem* i) { i->setEnabled(false); }},
                      Blocker{"hidden item", [](Menu*, engine::Scene*, MenuItem* i) { i->setVisible(false); }},
                      Blocker{"touches off", [](Menu* m, engine::Scene*, MenuItem*) { m->setTouchEnabled(false); }}));

TEST_F(MenuTest, TouchesTurnedOffDuringAPressLeaveTheMenuReadyForTheNext) {
    press(centre_);
    step();
    ASSERT_EQ(menu_->state(), Menu::State::Tracking);
    menu_->setTouchEnabled(false);  // the release will never reach the menu
    // Switching touches off has to drop the press by itself and at once, as no step runs between
    // the call and this check.
    EXPECT_EQ(menu_->state(), Menu::State::Waiting);
    EXPECT_FALSE(item_->isSelected());
    release(centre_);
    step();
    EXPECT_EQ(fired_, 0);
    menu_->setTouchEnabled(true);
    // A whole new tap shows that nothing of the broken-off press is left: a menu still tracking
    // the old finger would not take this one.
    tap(centre_, centre_);
    EXPECT_EQ(fired_, 1);
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledPicture) {
    item_->setEnabled(false);
    // The pictures change within setEnabled; no touch or frame is needed.
    EXPECT_TRUE(item_->disabledImage()->isVisible());
    EXPECT_FALSE(item_->normalImage()->isVisible());
    item_->setEnabled(true);
    EXPECT_TRUE(item_->normalImage()->isVisible());
}

TEST_F(MenuTest, HitTestHonoursTheItemsScaleAndPosition) {
    // Relative to the menu's origin at (160, 240), so the item's centre lands on (210, 140) in the
    // scene.
    item_->setPosition(50, -100);
    item_->setScale(2);  // 80 x 40 around (210, 140)
    // Scaled by 2 the item reaches 40 sideways and 20 up and down, so (38, 18) from its centre
    // hits, though it would miss the unscaled item.
    tap(Vec2(210 + 38, 140 + 18), Vec2(210 + 38, 140 + 18));
    EXPECT_EQ(fired_, 1);
    // At 42 points the tap is just outside the scaled half width of 40, so the count stays at 1.
    tap(Vec2(210 + 42, 140), Vec2(210 + 42, 140));
    EXPECT_EQ(fired_, 1);
}

TEST_F(MenuTest, CallbackMayTakeTheMenuOffTheStage) {
    // The menu is still handling the release when this runs, and removal may drop its last
    // reference. Afterwards the test looks at the scene but no longer at menu_.
    item_->setCallback([this](MenuItem*) {
        ++fired_;
        menu_->removeFromParent();
    });
    tap(centre_, centre_);
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(scene_->childrenCount(), 1u);
}

TEST_F(MenuTest, OpacityAndColourPassToItemsAndPictures) {
    menu_->setOpacity(127);
    menu_->setColor({0, 0, 0});
    EXPECT_EQ(item_->opacity(), 127);
    // The value passes down two levels, from menu to item to picture. The selected picture gets
    // the colour as well, although it is hidden, so it matches when a press shows it.
    EXPECT_EQ(item_->normalImage()->opacity(), 127);
    EXPECT_EQ(item_->selectedImage()->color(), (engine::Color3B{0, 0, 0}));
}

// The three lists run in parallel: entry i of each describes item i, so they need the same length.
struct AlignCase {
    const char* what;
    bool horizontal;
    float gap;
    std::vector<float> widths;  // heights for vertical
    std::vector<float> scales;
    std::vector<float> expected;  // x for horizontal, y for vertical
};

class MenuAlign : public MenuTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(MenuAlign, PlacesItemsAroundTheOrigin) {
    const AlignCase& c = GetParam();
    // This menu never enters a scene, since aligning needs nothing but its children. Positions
    // come out relative to its origin.
    RefPtr<Menu> menu(Menu::create());
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
        auto* item = MenuItem::create();
        item->setContentSize(c.horizontal ? engine::Size(c.widths[i], 10) : engine::Size(10, c.widths[i]));
        item->setScale(c.scales[i]);
        menu->addChild(item);
    }
    if (c.horizontal) menu->alignItemsHorizontallyWithPadding(c.gap);
    else menu->alignItemsVerticallyWithPadding(c.gap);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        // The items share one z order, so the children keep the order in which they were added and
        // index i still means case entry i.
        const Vec2 p = menu->children()[i]->position();
        EXPECT_FLOAT_EQ(c.horizontal ? p.x : p.y, c.expected[i]) << c.what << " item " << i;
        // Aligning along one axis must put the items on the other axis's zero line.
        EXPECT_FLOAT_EQ(c.horizontal ? p.y : p.x, 0) << c.what << " item " << i;
    }
}

// The row is as long as the scaled sizes plus the gaps and is centred on 0. Three 40s with gaps of
// 5 make 130, so the row starts at -65 and the first centre is -45. Scaled, 40 x 0.5 and 20 x 2
// give 20 and 40; with the gap that is 70, from -35, so the centres are -25 and 15. Vertically, 30
// + 7 + 10 = 47 starts at 23.5 and runs down, giving 8.5 and -18.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuAlign,
    ::testing::Values(AlignCase{"three 40-wide, default gap", true, 5, {40, 40, 40}, {1, 1, 1}, {-45, 0, 45}},
                      AlignCase{"scaled widths", true, 10, {40, 20}, {0.5f, 2}, {-25, 15}},
                      AlignCase{"vertical, first on top", false, 7, {30, 10}, {1, 1}, {8.5f, -18.5f}},
                      AlignCase{"single item", false, 5, {50}, {1}, {0}}));

TEST_F(MenuTest, DefaultAlignmentUsesAFivePointGap) {
    RefPtr<Menu> menu(Menu::create());
    for (int i = 0; i < 2; ++i) {
        auto* item = MenuItem::create();
        item->setContentSize({10, 10});
        menu->addChild(item);
    }
    menu->alignItemsHorizontally();
    // Centre to centre is half of one item, the gap and half of the next: 5 + 5 + 5 = 15.
    EXPECT_FLOAT_EQ(menu->children()[1]->position().x - menu->children()[0]->position().x, 15);
}

TEST_F(MenuTest, MissingPicturesGiveAnItemOfSizeZero) {
    RefPtr<ImageMenuItem> item(ImageMenuItem::create("nothing.png", "nothing_down.png"));
    // The item is still created when its picture can't be found; the failure shows in the log and
    // in the empty size.
    EXPECT_TRUE(logged("nothing.png"));
    EXPECT_EQ(item->contentSize(), engine::Size(0, 0));
}

}  // namespace
