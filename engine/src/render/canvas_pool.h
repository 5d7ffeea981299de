// Canvases lent to the grid drawing for one draw at a time. Private to the
// engine.
//
// A node deformed by a grid is drawn into a canvas every frame; the pool keeps
// canvases between frames so that nothing is made again while an effect runs,
// lends a different canvas to a grid drawn inside another grid, and gives
// canvases back to the device once they have been idle for a while. The pool
// lives for the whole process and holds no engine objects (Refs), only device
// handles. Game thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/offscreen_canvas.h"

namespace engine {

class CanvasPool {
public:
    // Frames a canvas may stay idle before it is given back.
    static constexpr std::uint64_t kIdleFrames = 30;

    static CanvasPool& shared();

    // A prepared canvas of this pixel size, lent until release(); null when
    // the device refuses one.
    OffscreenCanvas* acquire(Renderer& renderer, int pixelWidth, int pixelHeight);
    void release(OffscreenCanvas* canvas);
    // Gives back idle canvases: those idle for kIdleFrames, or all with `all`.
    void trim(bool all);

    std::size_t size() const { return entries_.size(); }
    std::size_t lentCount() const;

private:
    struct Entry {
        std::unique_ptr<OffscreenCanvas> canvas;
        bool lent = false;
        std::uint64_t lastFrame = 0;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
