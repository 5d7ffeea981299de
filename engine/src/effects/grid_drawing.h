// Drawing a node through the grid an effect has laid over it. Private to the
// engine; Node::visit calls it while the node's grid is active.
//
// The node's content and children are drawn, in the node's own space, into a
// canvas over its content rectangle (or the part of it the grid still shows);
// then the canvas is drawn through the grid's triangles with the node's
// model-view, so the node's own transform, camera and parents still place the
// deformed picture. A mesh with depth (z != 0) is drawn under a perspective
// over the current view, its triangles sorted far to near so that parts
// turned towards the viewer cover the rest.
// Game thread only.
#pragma once

#include "engine/geometry.h"

namespace engine {

class GridBase;
class Node;
class Renderer;

// Once some of a grid's triangles have shrunk to nothing (faded or switched-
// off tiles), only the part of the canvas the rest show is drawn into and
// sampled, at the same pixels; with nothing left the node is not drawn.
void drawThroughGrid(Node& node, const GridBase& grid, Renderer& renderer, const Mat4& modelView);

// On by default. Off, the whole picture is drawn every time: the way to
// compare the two.
void setPartialGridDrawing(bool on);

}  // namespace engine
