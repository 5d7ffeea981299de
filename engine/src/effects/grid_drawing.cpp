// A node's picture drawn deformed by its grid.
#include "effects/grid_drawing.h"

#include <algorithm>
#include <cmath>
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

// The triangles that still cover something: a tile shrunk to its centre (a
// faded tile, a switched-off one) shades nothing and samples nothing.
std::vector<std::uint16_t> visibleTriangles(const std::vector<GridVertex>& v,
                                            const std::vector<std::uint16_t>& indices) {
    std::vector<std::uint16_t> kept;
    kept.reserve(indices.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const GridVertex &a = v[indices[t]], &b = v[indices[t + 1]], &c = v[indices[t + 2]];
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
        const float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
        if (nx == 0 && ny == 0 && nz == 0) continue;
        kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    return kept;
}

bool partialDrawing = true;

// Part of the canvas, in its pixels, that is drawn and sampled.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Canvas sides are rounded up to this many pixels, so that a shrinking
// picture re-makes its canvas only now and then rather than every frame.
constexpr int kCropStep = 64;

// The pixels the kept triangles sample, with a texel around them for the
// linear filter, in a canvas of `width` x `height`.
PixelRect sampledPixels(const std::vector<GridTexCoord>& texCoords, const std::vector<std::uint16_t>& kept,
                        int width, int height) {
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (std::uint16_t k : kept) {
        u0 = std::min(u0, texCoords[k].u);
        u1 = std::max(u1, texCoords[k].u);
        v0 = std::min(v0, texCoords[k].v);
        v1 = std::max(v1, texCoords[k].v);
    }
    auto span = [](float from, float to, int side, int& start, int& length) {
        const int first = std::max(0, static_cast<int>(std::floor(from * static_cast<float>(side))) - 1);
        const int last = std::min(side, static_cast<int>(std::ceil(to * static_cast<float>(side))) + 1);
        length = std::min(side, (std::max(1, last - first) + kCropStep - 1) / kCropStep * kCropStep);
        start = std::min(first, side - length);
    };
    PixelRect r;
    span(u0, u1, width, r.x, r.width);
    span(v0, v1, height, r.y, r.height);
    return r;
}

// A node drawn into part of a canvas must look as in the whole one. A
// perspective (a camera moved, a grid in depth) is centred on the view it is
// drawn in, so a node with one inside is always drawn whole.
bool mayDrawInPart(const Node& node) {
    for (const Node* child : node.children()) {
        if (child->camera().dirty || child->grid() || !mayDrawInPart(*child)) return false;
    }
    return true;
}

}  // namespace

void drawThroughGrid(Node& node, const GridBase& grid, Renderer& renderer, const Mat4& modelView) {
    const Size area = grid.contentSize();
    const auto& gridVertices = grid.vertices();
    const auto& texCoords = grid.texCoords();
    if (area.width <= 0 || area.height <= 0 || gridVertices.empty() || texCoords.size() != gridVertices.size()) {
        return;  // nothing to show the picture on
    }
    const std::vector<std::uint16_t> kept = visibleTriangles(gridVertices, grid.indices());
    if (kept.empty()) return;  // every tile has gone: nothing of the picture shows
    int pixelWidth = 0, pixelHeight = 0;
    canvasPixelSize(area, pixelWidth, pixelHeight);
    // Only the part of the picture that the remaining triangles show is drawn,
    // at the same pixels as in a whole canvas.
    PixelRect part = sampledPixels(texCoords, kept, pixelWidth, pixelHeight);
    if ((part.width < pixelWidth || part.height < pixelHeight) && (!partialDrawing || !mayDrawInPart(node))) {
        part = PixelRect{0, 0, pixelWidth, pixelHeight};
    }
    CanvasPool& pool = CanvasPool::shared();
    OffscreenCanvas* canvas = pool.acquire(renderer, part.width, part.height);
    if (!canvas) {
        // No canvas on this device: the picture undeformed beats no picture.
        node.visitContents(renderer, modelView);
        return;
    }
    const float pointsPerPixelX = area.width / static_cast<float>(pixelWidth);
    const float pointsPerPixelY = area.height / static_cast<float>(pixelHeight);
    canvas->begin(renderer, Size(static_cast<float>(part.width) * pointsPerPixelX,
                                 static_cast<float>(part.height) * pointsPerPixelY));
    node.visitContents(renderer, Mat4::translation(-static_cast<float>(part.x) * pointsPerPixelX,
                                                   -static_cast<float>(part.y) * pointsPerPixelY, 0));
    canvas->end(renderer);

    // The canvas is already premultiplied and tinted: drawn white, as it is.
    const float uScale = static_cast<float>(pixelWidth) / static_cast<float>(part.width);
    const float vScale = static_cast<float>(pixelHeight) / static_cast<float>(part.height);
    const float uShift = static_cast<float>(part.x) / static_cast<float>(part.width);
    const float vShift = static_cast<float>(part.y) / static_cast<float>(part.height);
    std::vector<Vertex> vertices(gridVertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const GridVertex& g = gridVertices[k];
        const float u = texCoords[k].u * uScale - uShift, v = texCoords[k].v * vScale - vShift;
        vertices[k] = Vertex{g.x, g.y, g.z, u, v, Color4B{}};
    }
    const bool depth = hasDepth(gridVertices);
    const std::vector<std::uint16_t> indices = depth ? depthSorted(vertices, kept, modelView) : kept;
    if (depth) renderer.pushProjection(perspectiveFor(renderer.projection()));
    renderer.drawTriangles(modelView, canvas->texture(renderer), BlendFunc::premultiplied(), vertices.data(),
                           vertices.size(), indices.data(), indices.size());
    if (depth) renderer.popProjection();
    // A later canvas drawn into this one flushes the batch first, so the
    // triangles above still see this picture.
    pool.release(canvas);
}

void setPartialGridDrawing(bool on) { partialDrawing = on; }

}  // namespace engine
