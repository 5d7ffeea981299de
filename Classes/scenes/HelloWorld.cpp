/*
 * Shows the chosen kid over the stretched background. scene() calls create(), which runs init();
 * init() reads the global choice once and derives the scale factors before it places any picture.
 * A failed init() yields a scene without a layer.
 */
#include "scenes/HelloWorld.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "kit/KivImage.h"
#include "kit/KivString.h"
#include "screens/ScreenAdScaling.h"
#include "screens/SelectView.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

engine::Scene* HelloWorld::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (HelloWorld* layer = create()) scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create() {
    auto* layer = new HelloWorld();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HelloWorld::init() {
    setTouchEnabled(true);
    setKeypadEnabled(true);
    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);

    kid_ = all_character;
    const engine::Size win = engine::Director::shared().winSize();
    const float sx = win.width / 768, sy = win.height / 1024;
    // The kid takes the mean of both factors to keep its proportions: a 1536 x 1024 window gives
    // sx 2, sy 1 and s 1.5.
    const float s = (sx + sy) / 2;

    background_ = KivImage::imageAdd(this, "Grubbins_main_bg.png", sx * 384, sy * 512);
    background_->applyScaleX(sx);
    background_->applyScaleY(sy);
    // Pictures are asked for by number only within 1 to 4; otherwise kidImage_ stays null and
    // callers of kidImage() must allow for that.
    if (kid_ >= 1 && kid_ <= 4) {
        KivString* file = KivString::stringWithFormat("choose_char%d.png", kid_);
        kidImage_ = KivImage::imageAdd(this, file->fetchstring(), sx * 405, sy * 370);
        kidImage_->applyScale(s);
    } else {
        engine::logWarning("HelloWorld: no kid was chosen (all_character %d)", kid_);
    }

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    analytics->release();
    analytics->call_google_analytics("Helloworld");
    return true;
}

void HelloWorld::keyBackClicked() { engine::Director::shared().replaceScene(SelectView::scene()); }

void HelloWorld::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void HelloWorld::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }
