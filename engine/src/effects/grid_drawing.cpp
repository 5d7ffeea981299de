// A node's picture drawn deformed by its grid.
#include "effects/grid_drawing.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "render/canvas_pool.h"
#include "engine/grid_base.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "effects/transform3d.h"

namespace engine {
namespace {

bool hasDepth(const std::vector<GridVertex>& vertices) {
    return std::any_of(vertices.begin(), vertices.end(), [](const GridVertex& v) { return v.z != 0; });
}

// The grid's triangles ordered far to near (smallest z after the model-view
// first); ties keep the grid's own order.
std::vector<std::uint16_t> depthSorted(const std::vector<Vertex>& vertices, const std::vector<std::uint16_t>& indices,
                                       const Mat4& modelView) {
    std::vector<float> z(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        float x = vertices[k].x, y = vertices[k].y, depth = vertices[k].z;
        modelView.transformPoint(x, y, depth);
        z[k] = depth;
    }
    const std::size_t triangles = indices.size() / 3;
    std::vector<std::size_t> order(triangles);
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto key = [&](std::size_t t) { return z[indices[3 * t]] + z[indices[3 * t + 1]] + z[indices[3 * t + 2]]; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<std::uint16_t> sorted;
    sorted.reserve(triangles * 3);
    for (std::size_t t : order) sorted.insert(sorted.end(), {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
    return sorted;
}

}  // namespace

void drawThroughGrid(Node& node, const GridBase& grid, Renderer& renderer, const Mat4& modelView) {
    const Size area = grid.contentSize();
    const auto& gridVertices = grid.vertices();
    const auto& texCoords = grid.texCoords();
    if (area.width <= 0 || area.height <= 0 || gridVertices.empty() || texCoords.size() != gridVertices.size()) {
        return;  // nothing to show the picture on
    }
    int pixelWidth = 0, pixelHeight = 0;
    canvasPixelSize(area, pixelWidth, pixelHeight);
    CanvasPool& pool = CanvasPool::shared();
    OffscreenCanvas* canvas = pool.acquire(renderer, pixelWidth, pixelHeight);
    if (!canvas) {
        // No canvas on this device: the picture undeformed beats no picture.
        node.visitContents(renderer, modelView);
        return;
    }
    canvas->begin(renderer, area);
    node.visitContents(renderer, Mat4::identity());
    canvas->end(renderer);

    // The canvas is already premultiplied and tinted: drawn white, as it is.
    std::vector<Vertex> vertices(gridVertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const GridVertex& g = gridVertices[k];
        vertices[k] = Vertex{g.x, g.y, g.z, texCoords[k].u, texCoords[k].v, Color4B{}};
    }
    const bool depth = hasDepth(gridVertices);
    const std::vector<std::uint16_t> indices =
        depth ? depthSorted(vertices, grid.indices(), modelView) : grid.indices();
    if (depth) renderer.pushProjection(perspectiveFor(renderer.projection()));
    renderer.drawTriangles(modelView, canvas->texture(renderer), BlendFunc::premultiplied(), vertices.data(),
                           vertices.size(), indices.data(), indices.size());
    if (depth) renderer.popProjection();
    // A later canvas drawn into this one flushes the batch first, so the
    // triangles above still see this picture.
    pool.release(canvas);
}

}  // namespace engine
