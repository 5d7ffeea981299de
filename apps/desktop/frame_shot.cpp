// Reading the frame back into a PNG.
#include "frame_shot.h"

#include "engine/image.h"
#include "engine/render_device.h"

bool FrameShot::save(engine::RenderDevice& device, int width, int height, const std::string& path,
                     std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (width <= 0 || height <= 0) return fail("the frame has no pixels");
    engine::Image image(width, height);
    device.setRenderTarget(0);
    if (!device.readPixels(0, 0, width, height, image.data()))
        return fail(std::string("the ") + device.name() + " device cannot read the frame back");
    image.flipVertically();  // read bottom row first; PNG rows go top first
    // The frame is opaque (cleared to black), so its premultiplied pixels are
    // the plain colours and the alpha channel says nothing.
    if (!image.savePng(path, false)) return fail("cannot write " + path);
    return true;
}
