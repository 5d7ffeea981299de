// A scene: the root of what the director shows.
//
// The window's size, anchor (0.5, 0.5) ignored for positioning, so a scene sits
// at (0, 0) and scales and rotates about the window's centre. The game's scenes
// are plain scenes holding one layer. Game thread only.
#pragma once

#include "engine/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();  // autoreleased
    Scene();

    const char* className() const override { return "Scene"; }
};

}  // namespace engine
