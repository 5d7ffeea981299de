// The splash: layout, the play picture's touch and the back key.
#include "screens/SplashActivity.h"

#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "kit/KivSceneSkeleton.h"
#include "kit/KivImage.h"
#include "screens/MainView.h"
#include "screens/ScreenAdScaling.h"
#include "shell/demoClass.h"

// Puts two pictures on a layer that takes touches and the back key, then waits for a touch to be
// lifted on the play picture, which replaces the scene with the main menu. init() has to run
// first, because it creates the pictures that the touch handling tests. Began, moved and ended all
// go through recordTouch(), so touchPoint_ holds the latest point in the layer's own space.
engine::Scene* SplashActivity::scene() { return KivSceneSkeleton::scene<SplashActivity>(); }

SplashActivity* SplashActivity::create() { return KivSceneSkeleton::create<SplashActivity>(); }

bool SplashActivity::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);

    winSize_ = engine::Director::shared().winSize();
    demoClass::KivPromotion_HideMoreButton();
    // Positions are written for a 768 x 1024 canvas and scaled per axis: a 320 x 480 window gives
    // about 0.417 and 0.469, which puts the play picture near (166, 111).
    scaleX_ = winSize_.width / 768;
    scaleY_ = winSize_.height / 1024;

    splash_ =
        KivImage::imageAdd(this, "splash_brevona_portarit.png", winSize_.width / 2, winSize_.height / 2);
    splash_->applyScaleX(scaleX_);
    splash_->applyScaleY(scaleY_);

    play_ = KivImage::imageAdd(this, "play_portrait.png", scaleX_ * 398, scaleY_ * 236);
    play_->applyScaleX(scaleX_);
    play_->applyScaleY(scaleY_);
    return true;
}

void SplashActivity::recordTouch(const engine::TouchSet& touches) {
    // An empty set keeps the previous point, and touchesEnded() then tests that one.
    if (touches.empty()) return;
    touchPoint_ = convertTouchToNodeSpace(touches.front());
}

void SplashActivity::touchesBegan(const engine::TouchSet& touches) { recordTouch(touches); }

void SplashActivity::touchesMoved(const engine::TouchSet& touches) { recordTouch(touches); }

void SplashActivity::touchesEnded(const engine::TouchSet& touches) {
    recordTouch(touches);
    // Only where the finger is lifted counts.
    if (play_->boundingBox().containsPoint(touchPoint_)) {
        // The code below still reads touchPoint_, so this layer has to outlive the call.
        engine::Director::shared().replaceScene(MainView::scene());
        engine::log("method called");
    }
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", static_cast<double>(touchPoint_.x),
                static_cast<double>(touchPoint_.y));
}

void SplashActivity::keyBackClicked() {
    engine::Layer::keyBackClicked();
    engine::log("Open Web View......");
    engine::hostCallStatic(demoClass::kActivityClass, "getInstance", demoClass::kReturnsActivity);
    engine::log("Back Key Click");
}

void SplashActivity::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void SplashActivity::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }
