// Scenes: window-sized roots of the node tree.
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

Scene::Scene() {
    anchor_ = Vec2(0.5f, 0.5f);
    ignoreAnchor_ = true;
    contentSize_ = Director::shared().winSize();
}

}  // namespace engine
