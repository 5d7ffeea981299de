// Pool of off-screen canvases for the grid drawing.
#include "render/canvas_pool.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

CanvasPool& CanvasPool::shared() {
    // Never destroyed: at process exit the device it would talk to may be gone.
    static CanvasPool* pool = new CanvasPool();
    return *pool;
}

OffscreenCanvas* CanvasPool::acquire(Renderer& renderer, int pixelWidth, int pixelHeight) {
    trim(false);
    const std::uint64_t frame = Director::shared().frameCount();
    Entry* pick = nullptr;
    for (Entry& e : entries_) {
        if (e.lent) continue;
        if (e.canvas->pixelWidth() == pixelWidth && e.canvas->pixelHeight() == pixelHeight &&
            e.canvas->texture(renderer) != 0) {
            pick = &e;
            break;
        }
        if (!pick) pick = &e;  // an idle canvas of another size is re-made rather than a new one added
    }
    if (!pick) {
        entries_.push_back(Entry{std::make_unique<OffscreenCanvas>(), false, frame});
        pick = &entries_.back();
    }
    if (!pick->canvas->prepare(renderer, pixelWidth, pixelHeight)) return nullptr;
    pick->lent = true;
    pick->lastFrame = frame;
    return pick->canvas.get();
}

void CanvasPool::release(OffscreenCanvas* canvas) {
    for (Entry& e : entries_) {
        if (e.canvas.get() == canvas) {
            e.lent = false;
            e.lastFrame = Director::shared().frameCount();
        }
    }
}

void CanvasPool::trim(bool all) {
    const std::uint64_t frame = Director::shared().frameCount();
    Renderer& renderer = Director::shared().renderer();
    auto idle = [&](const Entry& e) {
        if (e.lent) return false;
        // Made on an older device: nothing to give back, just forget it.
        if (e.canvas->pixelWidth() > 0 && e.canvas->texture(renderer) == 0) return true;
        // Frame counts restart when the director is reset.
        return all || frame < e.lastFrame || frame - e.lastFrame > kIdleFrames;
    };
    if (std::none_of(entries_.begin(), entries_.end(), idle)) return;
    renderer.flush();  // pending draws may still show a canvas about to go
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), idle), entries_.end());
}

std::size_t CanvasPool::lentCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.lent; }));
}

}  // namespace engine
