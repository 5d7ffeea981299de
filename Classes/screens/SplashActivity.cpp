// The maker's splash picture; the full screen with its play picture comes next.
#include "screens/SplashActivity.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "shell/demoClass.h"

engine::Scene* SplashActivity::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashActivity* layer = create()) scene->addChild(layer);
    return scene;
}

SplashActivity* SplashActivity::create() {
    auto* layer = new SplashActivity();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SplashActivity::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    demoClass::KivPromotion_HideMoreButton();
    const engine::Size win = engine::Director::shared().winSize();
    engine::Sprite* splash = engine::Sprite::create("splash_brevona_portarit.png");
    splash->setPosition(win.width / 2, win.height / 2);
    splash->setScaleX(win.width / 768);
    splash->setScaleY(win.height / 1024);
    addChild(splash);
    return true;
}
