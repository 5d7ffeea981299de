// The first scene shown after launch.
#pragma once

#include "engine/layer.h"
#include "engine/scene.h"

class SplashActivity : public engine::Layer {
public:
    static engine::Scene* scene();
    static SplashActivity* create();

    const char* className() const override { return "SplashActivity"; }
    bool init();
};
