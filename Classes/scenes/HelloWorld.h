// The body-wash scene as far as it goes yet: it reads the chosen kid from
// all_character once, when it is built, and shows that kid on the bathroom
// floor. The back key returns to the character select at once. The whole wash
// (obstacle, mud, tools) replaces this class in the same files.
// Game thread only.
#pragma once

#include "kit/XTLayer.h"

namespace engine {
class Scene;
}
class KivImage;

class HelloWorld : public XTLayer {
public:
    static engine::Scene* scene();
    static HelloWorld* create();

    const char* className() const override { return "HelloWorld"; }
    bool init();

    void keyBackClicked() override;

    void ScaleMyViewTopAds();
    void ScaleMyViewBottomAds();

    // The kid shown, 1 to 4 (0 when none was chosen), and its picture.
    int kidNumber() const { return kid_; }
    KivImage* kidImage() const { return kidImage_; }

private:
    int kid_ = 0;
    KivImage* background_ = nullptr;  // owned by the layer's tree
    KivImage* kidImage_ = nullptr;    // null when no kid was chosen
};
