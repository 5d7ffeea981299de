/*
 * Builds a plain background screen: scene() wraps the layer from create(), which runs init()
 * before anyone can use it. When init() fails, scene() still returns a scene, only without a
 * layer.
 */
#include "scenes/Design.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "kit/KivImage.h"
#include "screens/SelectView.h"
#include "shell/GoogleAnalytics.h"

engine::Scene* Design::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Design* layer = create()) scene->addChild(layer);
    return scene;
}

Design* Design::create() {
    auto* layer = new Design();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Design::init() {
    setTouchEnabled(true);
    setKeypadEnabled(true);
    const engine::Size win = engine::Director::shared().winSize();
    KivImage* background = KivImage::imageAdd(this, "Grubbins_main_bg.png", win.width / 2, win.height / 2);
    // The picture fills a 768 x 1024 design; a window 1536 wide gives a factor of 2.
    background->applyScaleX(win.width / 768);
    background->applyScaleY(win.height / 1024);

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    analytics->release();
    analytics->call_google_analytics("Design_View");
    return true;
}

void Design::keyBackClicked() { engine::Director::shared().replaceScene(SelectView::scene()); }
