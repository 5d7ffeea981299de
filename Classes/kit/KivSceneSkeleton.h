// The skeleton every screen shares: create() allocates the layer, runs its
// initialiser and returns it autoreleased, or releases it and returns null
// when the initialiser fails; scene() puts that layer (when there is one)
// into a new scene. A screen's own create() and scene() forward here; the
// layer's constructor and init() must be reachable from them (friend this
// header's functions or keep them public). Game thread only.
#pragma once

#include "engine/scene.h"

namespace KivSceneSkeleton {

template <class Layer>
Layer* create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

template <class Layer>
engine::Scene* scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Layer* layer = Layer::create()) scene->addChild(layer);
    return scene;
}

}  // namespace KivSceneSkeleton
