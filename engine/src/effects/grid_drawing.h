// Drawing a node through the grid an effect has laid over it. Private to the
// engine; Node::visit calls it while the node's grid is active.
//
// The node's content and children are drawn, in the node's own space, into a
// canvas over its content rectangle; then the canvas is drawn through the
// grid's triangles with the node's model-view, so the node's own transform,
// camera and parents still place the deformed picture. A mesh with depth
// (z != 0) is drawn under a perspective over the current view, its triangles
// sorted far to near so that parts turned towards the viewer cover the rest.
// Game thread only.
#pragma once

#include "engine/geometry.h"

namespace engine {

class GridBase;
class Node;
class Renderer;

void drawThroughGrid(Node& node, const GridBase& grid, Renderer& renderer, const Mat4& modelView);

}  // namespace engine
