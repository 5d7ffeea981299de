// Keeping the design scene's picture: what the child sees of it (the
// snapshot, the painting and the stickers, none of the tool panels or
// buttons) drawn into a picture of the frame's size and put on the drawing
// shelf (DrawingShelf.h), but only when something changed since the last keep.
//
// One picture is one drawing: it keeps the name of its first keep, so a later
// keep of the same picture (the game went to the background, then the child
// went on painting) writes the same file again; after the canvas is cleared
// the next keep is a new drawing. The scene says what changed: its canvas's
// stamp count (anything painted, the eraser included) and changed() for the
// stickers. Game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"

namespace engine {
class Node;
}  // namespace engine

class DrawingKeeper {
public:
    // Longest side of a kept drawing in pixels: a larger frame is drawn smaller.
    static constexpr int kMaxSide = 2048;

    // A sticker was placed, moved, mirrored or resized.
    void changed() { changed_ = true; }
    // Whether a keep now would write: changed() or stamps beyond those of the last keep.
    bool hasChanges(std::uint64_t stamps) const { return changed_ || stamps != keptStamps_; }
    // When there are changes: the shown nodes drawn, each with its own
    // transform (in the scene layer's space) in this order, written as this
    // picture's drawing. True when a drawing was put on the shelf.
    bool keep(const std::vector<engine::Node*>& shown, std::uint64_t stamps);
    // The canvas was cleared: what comes next is a new drawing.
    void startNewPicture(std::uint64_t stamps);

    // The file this picture is kept in (empty before its first keep).
    const std::string& name() const { return name_; }

    // The nodes drawn into a picture of the frame's size (at most kMaxSide a
    // side), window points scaled to it, over opaque black as on screen; top
    // row first. Empty when the device cannot draw off screen.
    static engine::Image compose(const std::vector<engine::Node*>& shown);
    // The pixel size compose() gives for the window in a frame.
    static engine::Size pictureSize(engine::Size frame);

private:
    bool changed_ = false;
    std::uint64_t keptStamps_ = 0;
    std::string name_;
};
