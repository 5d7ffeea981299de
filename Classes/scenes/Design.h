// Stand-in for the Design scene until the real one is built in these files: an
// empty bathroom that sends its screen hit; the back key returns to the
// character select at once. Game thread only.
#pragma once

#include "kit/XTLayer.h"

namespace engine {
class Scene;
}

class Design : public XTLayer {
public:
    static engine::Scene* scene();
    static Design* create();

    const char* className() const override { return "Design"; }
    bool init();

    void keyBackClicked() override;
};
