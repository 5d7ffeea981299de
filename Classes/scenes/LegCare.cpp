/*
 * Sets up a screen with nothing but a stretched background. Control runs from scene() through
 * create() to init(), and a layer whose init() fails is released, leaving the scene empty.
 */
#include "scenes/LegCare.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "kit/KivImage.h"
#include "screens/SelectView.h"
#include "shell/GoogleAnalytics.h"

engine::Scene* LegCare::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LegCare* layer = create()) scene->addChild(layer);
    return scene;
}

LegCare* LegCare::create() {
    auto* layer = new LegCare();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    // On success the new reference passes to the autorelease pool, so a caller must add the layer
    // to a parent or retain it to keep it.
    layer->autorelease();
    return layer;
}

bool LegCare::init() {
    setTouchEnabled(true);
    setKeypadEnabled(true);
    const engine::Size win = engine::Director::shared().winSize();
    KivImage* background = KivImage::imageAdd(this, "Grubbins_main_bg.png", win.width / 2, win.height / 2);
    background->applyScaleX(win.width / 768);
    background->applyScaleY(win.height / 1024);

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    analytics->release();
    analytics->call_google_analytics("Leg_Care");
    return true;
}

void LegCare::keyBackClicked() { engine::Director::shared().replaceScene(SelectView::scene()); }
