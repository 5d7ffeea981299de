// The alert box: layout, opening animation, and the buttons that close it.
#include "kit/AlertView.h"

#include "engine/call_func.h"
#include "engine/director.h"
#include "engine/fade.h"
#include "engine/image_menu_item.h"
#include "engine/scale.h"
#include "engine/sequence.h"
#include "engine/touch_dispatcher.h"

namespace {

constexpr const char* kFont = "angrybirdsregular";
constexpr float kTitleSize = 35;
constexpr float kMessageSize = 30;
constexpr float kCaptionSize = 40;
constexpr float kButtonGap = 7;
constexpr std::uint8_t kButtonOpacity = 180;
constexpr std::uint8_t kDimmedOpacity = 150;
constexpr int kBodyZOrder = 1001;

}  // namespace

AlertView* AlertView::create(const std::string& title, const std::string& message, const std::string& button1,
                             const std::string& button2, engine::Ref* target, Handler handler1, Handler handler2) {
    auto* alert = new AlertView();
    if (!alert->init(title, message, button1, button2, target, std::move(handler1), std::move(handler2))) {
        alert->release();
        return nullptr;
    }
    alert->autorelease();
    return alert;
}

bool AlertView::init(const std::string& title, const std::string& message, const std::string& button1,
                     const std::string& button2, engine::Ref* target, Handler handler1, Handler handler2) {
    const engine::Size win = engine::Director::shared().winSize();
    target_ = target;
    handler1_ = std::move(handler1);
    handler2_ = std::move(handler2);
    setTouchEnabled(true);
    // The alert's origin is the window's centre: the box sits at (0, 0).
    setPosition(win.width / 2, win.height / 2);

    // The dimmer: one window-sized picture centred on the window. Its menu is
    // moved back by the alert's own offset so that the picture covers the
    // window exactly (at the menu's default place it would lie off screen).
    auto* dim = engine::ImageMenuItem::create("alertbg.png", "alertbg.png", [this](engine::MenuItem*) { blank(); });
    dim->setPosition(win.width / 2, win.height / 2);
    dimmer_ = KivModalMenu::create({dim}, kDimmerTouchPriority);
    dimmer_->setPosition(-win.width / 2, -win.height / 2);
    dimmer_->setColor(engine::Color3B{0, 0, 0});
    dimmer_->setOpacity(0);
    addChild(dimmer_);

    body_ = engine::Sprite::create("alert_body.png");
    addChild(body_, kBodyZOrder);
    const engine::Size box = body_->contentSize();

    auto* b1 = engine::ImageMenuItem::create("alert_button1.png", "alert_button1_down.png",
                                             [this](engine::MenuItem* item) { button1Callback(item); });
    auto* b2 = engine::ImageMenuItem::create("alert_button2.png", "alert_button2_down.png",
                                             [this](engine::MenuItem* item) { button2Callback(item); });
    b1->setOpacity(kButtonOpacity);
    b2->setOpacity(kButtonOpacity);
    button1_ = b1;
    button2_ = b2;
    buttons_ = KivModalMenu::create({b1, b2}, kButtonsTouchPriority);
    buttons_->alignItemsHorizontallyWithPadding(kButtonGap);
    buttons_->setPosition(box.width * 0.5f, b1->contentSize().height * 0.5f + 16);
    body_->addChild(buttons_);

    title_ = engine::Label::create(title, kFont, kTitleSize);
    title_->setPosition(box.width / 2, box.height - 40);
    body_->addChild(title_);

    message_ = engine::Label::create(message, kFont, kMessageSize, engine::Size(box.width - 20, 0),
                                     engine::TextAlignment::Center);
    message_->setPosition(box.width / 2, box.height - 130);
    body_->addChild(message_);

    // Each caption sits 10 points towards the gap between the buttons and 10 up.
    const engine::Size s1 = b1->contentSize();
    const engine::Size s2 = b2->contentSize();
    auto* caption1 = engine::Label::create(button1, kFont, kCaptionSize);
    caption1->setPosition(s2.width / 2 - 10, s2.height / 2 + 10);
    b1->addChild(caption1);
    auto* caption2 = engine::Label::create(button2, kFont, kCaptionSize);
    caption2->setPosition(s1.width / 2 + 10, s1.height / 2 + 10);
    b2->addChild(caption2);

    dimmer_->runAction(engine::Fade::createTo(0.1f, kDimmedOpacity));
    body_->runAction(engine::Sequence::create({engine::Scale::createTo(0.15f, 1.1f), engine::Scale::createTo(0.1f, 0.9f),
                                               engine::Scale::createTo(0.05f, 1.0f)}));
    return true;
}

void AlertView::close(const Handler& handler) {
    // A second press while the alert is going away must not call a handler again.
    if (closing_) return;
    closing_ = true;
    Handler call = handler;
    engine::Ref* target = target_;
    runAction(engine::Sequence::create(
        engine::CallFunc::create([call, target] { if (call) call(target); }),
        engine::CallFunc::create([this] { cleanUpCallback(); })));
}

void AlertView::button1Callback(engine::Ref* sender) {
    (void)sender;
    close(handler1_);
}

void AlertView::button2Callback(engine::Ref* sender) {
    (void)sender;
    close(handler2_);
}

void AlertView::cleanUpCallback() { removeFromParent(true); }

void AlertView::blank() {}

void AlertView::registerWithTouchDispatcher() {
    // A menu takes one touch at a time: while a finger rests on the dimmer, the
    // next finger would pass it and reach the scene.
    engine::TouchDispatcher::shared().addTargetedDelegate(this, kBlockTouchPriority, true);
}

bool AlertView::touchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}
