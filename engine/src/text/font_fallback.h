// Where the font cache looks for its last-resort face (tests point it elsewhere).
#pragma once

#include <string>

namespace engine {

// The system font file tried after "fallback.ttf"; an empty path disables it.
// Returns the previous path. Game thread only.
std::string setSystemFallbackFontPath(std::string path);

}  // namespace engine
