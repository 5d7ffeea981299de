// The table of scenes a run can start at.
#include "start_scene.h"

#include "engine/scene.h"
#include "scenes/bodywash/HelloWorld.h"
#include "scenes/design/Design.h"
#include "scenes/dressup/DressUp.h"
#include "scenes/legcare/LegCare.h"
#include "screens/MainView.h"
#include "screens/SelectView.h"
#include "screens/SplashActivity.h"

namespace {

// Holds a function rather than a scene, so listing or checking names builds nothing.
struct StartScene {
    const char* name;
    engine::Scene* (*create)();
};

// The one list behind the check, the message and the creation: a row added here is at once
// accepted by --scene and named in its error text.
const StartScene kScenes[] = {
    {"SplashActivity", &SplashActivity::scene}, {"MainView", &MainView::scene}, {"SelectView", &SelectView::scene},
    {"HelloWorld", &HelloWorld::scene},         {"LegCare", &LegCare::scene},   {"DressUp", &DressUp::scene},
    {"Design", &Design::scene},
};

}  // namespace

// The match is exact, case included, so "dressup" is refused.
bool isStartScene(std::string_view name) {
    for (const StartScene& s : kScenes) {
        if (name == s.name) return true;
    }
    return false;
}

std::string startSceneNames() {
    std::string names;
    for (const StartScene& s : kScenes) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

// Each call runs the row's factory again; null is reached only by a name that isStartScene
// refuses.
engine::Scene* createStartScene(std::string_view name) {
    for (const StartScene& s : kScenes) {
        if (name == s.name) return s.create();
    }
    return nullptr;
}
