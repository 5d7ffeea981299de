// The first scene: the maker's splash picture with a play picture on it.
// A touch that ends on the play picture opens the main menu; nothing else
// leaves the splash (no timer, no sound of its own; the launch music plays on).
// Game thread only.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class Scene;
}
class KivImage;

class SplashActivity : public engine::Layer {
public:
    // A scene holding one splash layer (autoreleased).
    static engine::Scene* scene();
    // The layer, initialised and autoreleased; null when it cannot be built.
    static SplashActivity* create();

    const char* className() const override { return "SplashActivity"; }
    bool init();

    // Began and moved only record the point; ended opens the main menu when
    // the point is on the play picture. The point is in the layer's space.
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    // Asks the host for its web view; the splash stays.
    void keyBackClicked() override;

    void ScaleMyViewTopAds();
    void ScaleMyViewBottomAds();

    // What the screen shows (for tests and tools).
    KivImage* splashImage() const { return splash_; }
    KivImage* playImage() const { return play_; }
    engine::Vec2 touchPoint() const { return touchPoint_; }

private:
    void recordTouch(const engine::TouchSet& touches);

    engine::Size winSize_;
    KivImage* splash_ = nullptr;  // owned by the layer's tree
    KivImage* play_ = nullptr;
    engine::Vec2 touchPoint_;
    float scaleX_ = 0;  // W / 768
    float scaleY_ = 0;  // H / 1024
};
