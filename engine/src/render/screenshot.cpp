// Reading the frame back into an image and a PNG file.
#include "engine/screenshot.h"

#include <cmath>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

// Reads the current frame back into an image and can write it out as a PNG. The flush puts queued
// draws into the picture, and target 0 is selected for the read when a canvas is being drawn to,
// then the former target comes back. An empty image stands for failure, which saveFrameToPng()
// checks before writing.
Image captureFrame() {
    Director& director = Director::shared();
    Renderer& renderer = director.renderer();
    RenderDevice* device = renderer.device();
    const Size frame = director.frameSize();
    const int width = static_cast<int>(std::lround(frame.width));
    const int height = static_cast<int>(std::lround(frame.height));
    if (!device || width <= 0 || height <= 0) return Image();
    renderer.flush();
    const bool switchTarget = renderer.renderTarget() != 0;
    if (switchTarget) renderer.pushRenderTarget(0);
    Image image(width, height);
    const bool ok = device->readPixels(0, 0, width, height, image.data());
    if (switchTarget) renderer.popRenderTarget();
    if (!ok) {
        logError("screenshot: the %s device cannot read the frame back", device->name());
        return Image();
    }
    image.flipVertically();  // read bottom-up
    std::uint8_t* p = image.data();
    // Alpha is the fourth byte of each pixel. What blending left there is no part of what the
    // screen shows, so the picture is made opaque.
    for (std::size_t i = 3; i < image.pixels().size(); i += 4) p[i] = 255;
    return image;
}

bool saveFrameToPng(const std::string& path) {
    const Image image = captureFrame();
    if (image.empty()) return false;
    if (!image.savePng(path, false)) {
        logError("screenshot: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
