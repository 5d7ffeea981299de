// Menus: item hit tests, highlight, firing on release, and item layout.
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/touch_dispatcher.h"

namespace engine {

Menu* Menu::create() { return makeAutoreleased<Menu>(); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    // Items are added in list order, so among items of equal z-order the last one listed draws on
    // top and is hit first.
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

Menu::Menu() {
    const Size win = Director::shared().winSize();
    position_ = Vec2(win.width / 2, win.height / 2);
    // Set directly, not through setTouchEnabled: the menu is not running yet, and Layer::onEnter
    // does the registering.
    touchEnabled_ = true;
}

void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, true);
}

// A tracked touch is dropped before the menu unregisters. Otherwise the item would stay
// highlighted and state_ would stay Tracking, in which touchBegan refuses every new touch.
void Menu::unregisterWithTouchDispatcher() {
    if (state_ == State::Tracking) stopTracking();
    Layer::unregisterWithTouchDispatcher();
}

void Menu::onExit() {
    // Layer::onExit unregisters only when touchEnabled_ is set, so tracking is ended here whatever
    // the flag says. The same test in unregisterWithTouchDispatcher then finds Waiting and does
    // nothing.
    if (state_ == State::Tracking) stopTracking();
    Layer::onExit();
}

void Menu::stopTracking() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    state_ = State::Waiting;
}

bool Menu::canTakeTouches() const {
    if (!visible_ || !enabled_) return false;
    // visible_ covers just this node, so a hidden ancestor has to be looked for up the parent
    // chain.
    for (const Node* p = parent_; p; p = p->parent()) {
        if (!p->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    if (!touch) return nullptr;
    const Vec2 point = touch->location();
    // Topmost first: the last child draws over the others.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsScenePoint(point)) return item;
    }
    return nullptr;
}

// A null item clears the highlight. The old item hears unselected before the new one hears
// selected, and staying on the same item calls neither.
void Menu::select(MenuItem* item) {
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = RefPtr<MenuItem>(item);
    if (selectedItem_) selectedItem_->selected();
}

bool Menu::touchBegan(Touch* touch) {
    // One touch is followed at a time: a second touch that begins while the menu is Tracking is
    // declined.
    if (state_ != State::Waiting || !canTakeTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::Tracking;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (state_ != State::Tracking) return;
    // Sliding off the items selects null but keeps Tracking, so the finger can come back or move
    // on to another item.
    select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
    if (state_ != State::Tracking) return;
    RefPtr<Menu> keep(this);  // the item's callback may take the menu off the stage
    // The item moves to a local and the state returns to Waiting before any item code runs. If the
    // callback takes the menu off the stage, onExit then finds no touch left to stop.
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    state_ = State::Waiting;
    if (item) {
        item->unselected();
        // The item fires only if the release point still hits it; a release elsewhere just removes
        // the highlight.
        if (itemForTouch(touch) == item.get()) item->activate();
    }
}

void Menu::touchCancelled(Touch* touch) {
    (void)touch;
    if (state_ != State::Tracking) return;
    stopTracking();
}

// Centres the row on x = 0, with each child placed by its middle, which suits a centred anchor.
// Widths 100 and 50 with padding 10 give a total of 160: x starts at -80, the centres land at -30
// and 55, and the row ends at 80.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float total = 0;
    for (Node* child : children_) total += child->contentSize().width * child->scaleX();
    if (!children_.empty()) total += padding * static_cast<float>(children_.size() - 1);
    float x = -total / 2;
    for (Node* child : children_) {
        const float w = child->contentSize().width * child->scaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float total = 0;
    for (Node* child : children_) total += child->contentSize().height * child->scaleY();
    if (!children_.empty()) total += padding * static_cast<float>(children_.size() - 1);
    // The column runs downwards from the top, so the first child is highest. Heights 40 and 20
    // with padding 10 total 70: y starts at 35 and the centres land at 15 and -25.
    float y = total / 2;
    for (Node* child : children_) {
        const float h = child->contentSize().height * child->scaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::setOpacity(std::uint8_t opacity) {
    Layer::setOpacity(opacity);
    // The value is written over each direct child's own opacity, so differences between items are
    // lost.
    for (Node* child : children_) child->setOpacity(opacity);
}

void Menu::setColor(Color3B color) {
    Layer::setColor(color);
    for (Node* child : children_) child->setColor(color);
}

}  // namespace engine
