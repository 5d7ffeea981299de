// An empty screen: a layer in its own scene that shows nothing, takes no
// touches and ignores the back key. No screen of the game opens it.
// Game thread only.
#pragma once

#include "engine/layer.h"

namespace engine {
class Scene;
}

class Popupcap : public engine::Layer {
public:
    static engine::Scene* scene();
    static Popupcap* create();

    const char* className() const override { return "Popupcap"; }
    bool init();

    void keyBackClicked() override {}
};
