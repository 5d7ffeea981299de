// Shared part of the two grid kinds: size, cell size and the mesh arrays.
#include "engine/grid_base.h"

#include <algorithm>

namespace engine {

GridBase::GridBase(GridSize size, Size contentSize, bool tiled)
    : size_{std::max(1, size.columns), std::max(1, size.rows)},
      contentSize_(std::max(0.0f, contentSize.width), std::max(0.0f, contentSize.height)),
      tiled_(tiled) {
    cellSize_ = Vec2(contentSize_.width / static_cast<float>(size_.columns),
                     contentSize_.height / static_cast<float>(size_.rows));
}

}  // namespace engine
