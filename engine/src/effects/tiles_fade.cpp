// Tiles shrinking behind a sweeping front.
#include "engine/tiles_fade.h"

#include <algorithm>

#include "engine/tiled_grid3d.h"

namespace engine {
namespace {
// Width of the front as a share of the sweep: a tile shrinks from whole to
// nothing while the front moves this far past it. The front travels 1 + kFront
// over the duration, so a tile vanishes in kFront / (1 + kFront) = 1/5 of it.
constexpr float kFront = 0.25f;
}  // namespace

TilesFade* TilesFade::create(float duration, GridSize size, Toward toward) {
    return makeAutoreleased<TilesFade>(duration, size, toward);
}

TilesFade::TilesFade(float duration, GridSize size, Toward toward)
    : GridAction(duration, size, true), toward_(toward) {}

float TilesFade::tileScale(int i, int j, float t) const {
    const GridSize s = grid() ? grid()->size() : gridSize();
    // Where the tile's centre lies along the sweep, 0 (reached first) to 1.
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(s.columns);
    const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(s.rows);
    float at = 0;
    switch (toward_) {
        case Toward::TopRight: at = (u + v) / 2; break;
        case Toward::BottomLeft: at = 1 - (u + v) / 2; break;
        case Toward::Up: at = v; break;
        case Toward::Down: at = 1 - v; break;
    }
    const float front = t * (1 + kFront);
    return std::clamp(1.0f - (front - at) / kFront, 0.0f, 1.0f);
}

void TilesFade::apply(float t) {
    TiledGrid3D* g = tiles();
    const GridSize s = g->size();
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.columns; ++i) {
            const float k = tileScale(i, j, t);
            GridQuad q = g->originalTile(i, j);
            if (k < 1) {
                const float cx = (q.bl.x + q.tr.x) / 2, cy = (q.bl.y + q.tr.y) / 2;
                for (GridVertex* p : {&q.bl, &q.br, &q.tl, &q.tr}) {
                    p->x = cx + (p->x - cx) * k;
                    p->y = cy + (p->y - cy) * k;
                }
            }
            g->setTile(i, j, q);
        }
    }
}

}  // namespace engine
