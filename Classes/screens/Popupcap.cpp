#include "screens/Popupcap.h"

#include "engine/scene.h"

engine::Scene* Popupcap::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Popupcap* layer = create()) scene->addChild(layer);
    return scene;
}

Popupcap* Popupcap::create() {
    auto* layer = new Popupcap();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Popupcap::init() {
    setKeypadEnabled(true);
    return true;
}
