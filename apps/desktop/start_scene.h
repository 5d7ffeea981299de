// The scenes a run can start at instead of the splash (--scene), to reproduce
// a bug in one scene or to play one scene end to end without the ones before
// it. Game thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Scene;
}

// True for a scene class the player can start at.
bool isStartScene(std::string_view name);
// The names, comma separated, for messages and --help.
std::string startSceneNames();
// A new scene of that class (autoreleased); null for an unknown name.
engine::Scene* createStartScene(std::string_view name);
