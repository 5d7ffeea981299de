/*
 * Puts up a background-only screen. scene() asks create() for the layer, create() hands it out
 * only after init() succeeded, and a failure leaves the returned scene empty.
 */
#include "scenes/DressUp.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "kit/KivImage.h"
#include "screens/SelectView.h"
#include "shell/GoogleAnalytics.h"

engine::Scene* DressUp::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (DressUp* layer = create()) scene->addChild(layer);
    return scene;
}

DressUp* DressUp::create() {
    auto* layer = new DressUp();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DressUp::init() {
    setTouchEnabled(true);
    setKeypadEnabled(true);
    const engine::Size win = engine::Director::shared().winSize();
    KivImage* background = KivImage::imageAdd(this, "Grubbins_main_bg.png", win.width / 2, win.height / 2);
    background->applyScaleX(win.width / 768);
    background->applyScaleY(win.height / 1024);

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    // The layer's tree holds the node from addChild on, so the reference from new is given back
    // here and the pointer stays valid.
    analytics->release();
    analytics->call_google_analytics("Dress_Up");
    return true;
}

void DressUp::keyBackClicked() { engine::Director::shared().replaceScene(SelectView::scene()); }
