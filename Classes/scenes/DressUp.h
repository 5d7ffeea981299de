// Stand-in for the DressUp scene until the real one is built in these files: an
// empty bathroom that sends its screen hit; the back key returns to the
// character select at once. Game thread only.
#pragma once

#include "kit/XTLayer.h"

namespace engine {
class Scene;
}

class DressUp : public XTLayer {
public:
    static engine::Scene* scene();
    static DressUp* create();

    const char* className() const override { return "DressUp"; }
    bool init();

    void keyBackClicked() override;
};
