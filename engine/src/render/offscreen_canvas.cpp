// Off-screen canvases: texture + render target pairs on the current device.
#include "render/offscreen_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {
namespace {

// Above this a canvas would cost more memory than any frame of the game needs.
constexpr int kMaxCanvasSide = 4096;

}  // namespace

OffscreenCanvas::~OffscreenCanvas() { destroy(); }

// Handles go back to the device only while its epoch is the one prepare() stored; on a later
// device the same numbers could name something else, so they are just forgotten. The target goes
// before the texture it draws into. Everything ends at 0, so a second call does nothing.
void OffscreenCanvas::destroy() {
    Renderer& renderer = Director::shared().renderer();
    RenderDevice* device = renderer.device();
    if (device && epoch_ == renderer.deviceEpoch()) {
        if (target_) device->destroyRenderTarget(target_);
        if (texture_) device->destroyTexture(texture_);
    }
    texture_ = 0;
    target_ = 0;
    width_ = height_ = 0;
}

bool OffscreenCanvas::prepare(Renderer& renderer, int pixelWidth, int pixelHeight) {
    RenderDevice* device = renderer.device();
    if (!device || pixelWidth <= 0 || pixelHeight <= 0) return false;
    if (epoch_ != renderer.deviceEpoch()) {
        // Made on another device: those handles mean nothing here.
        texture_ = 0;
        target_ = 0;
        width_ = height_ = 0;
    }
    // The path taken while the size stays the same: no flush and no new device objects. The old
    // pixels stay until begin() clears them.
    if (target_ && width_ == pixelWidth && height_ == pixelHeight) return true;
    renderer.flush();  // pending draws may still use the old texture
    destroy();
    const TextureHandle texture = device->createTexture(pixelWidth, pixelHeight, PixelFormat::RGBA8888, nullptr);
    if (!texture) return false;
    const RenderTargetHandle target = device->createRenderTarget(texture, pixelWidth, pixelHeight);
    if (!target) {
        // Not yet stored in texture_, so destroy() would not find it. The old pair is already gone
        // here, so a failure leaves the canvas empty with size 0.
        device->destroyTexture(texture);
        return false;
    }
    device->setTextureFilter(texture, true);
    texture_ = texture;
    target_ = target;
    width_ = pixelWidth;
    height_ = pixelHeight;
    epoch_ = renderer.deviceEpoch();
    return true;
}

// When it declines, nothing is pushed. Without a usable target drawing_ stays false, so the
// matching end() pops nothing either.
void OffscreenCanvas::begin(Renderer& renderer, Size area) {
    if (drawing_ || !target_ || epoch_ != renderer.deviceEpoch()) return;
    drawing_ = true;
    savedMask_ = renderer.colorMask();
    // Pushing the target flushes first, so draws queued earlier still go out with their own
    // target, projection and mask. The clear comes after the push, or it would wipe what was being
    // drawn before.
    renderer.pushRenderTarget(target_);
    renderer.pushProjection(Mat4::orthographic(0, area.width, 0, area.height, -1024, 1024));
    renderer.setColorMask(ColorMask::all());
    renderer.clear(Color4F{0, 0, 0, 0});
}

void OffscreenCanvas::end(Renderer& renderer) {
    if (!drawing_) return;
    drawing_ = false;
    // The first pop flushes while the canvas is still the target, so the last queued draws land in
    // it.
    renderer.popProjection();
    renderer.popRenderTarget();
    renderer.setColorMask(savedMask_);
}

TextureHandle OffscreenCanvas::texture(const Renderer& renderer) const {
    return epoch_ == renderer.deviceEpoch() ? texture_ : 0;
}

// A 1920 wide frame over a 960 wide design gives 2; a 640 wide frame gives 0.67, raised to 1. A
// design side of 0 counts as scale 1 and avoids the division.
Vec2 framePixelScale() {
    const Director& director = Director::shared();
    const Size frame = director.frameSize();
    const Size design = director.winSize();
    const float sx = design.width > 0 ? frame.width / design.width : 1.0f;
    const float sy = design.height > 0 ? frame.height / design.height : 1.0f;
    return {std::max(1.0f, sx), std::max(1.0f, sy)};
}

void canvasPixelSize(Size area, int& pixelWidth, int& pixelHeight) {
    const Vec2 scale = framePixelScale();
    auto side = [](float points, float perPoint) {
        // The small subtraction keeps float noise from adding a pixel: 150.0001 becomes 150, while
        // 100.4 still rounds up to 101. An area side of 0 is raised to 1 by the clamp.
        const float pixels = std::ceil(points * perPoint - 1e-3f);
        return std::clamp(static_cast<int>(pixels), 1, kMaxCanvasSide);
    };
    pixelWidth = side(area.width, scale.x);
    pixelHeight = side(area.height, scale.y);
}

}  // namespace engine
