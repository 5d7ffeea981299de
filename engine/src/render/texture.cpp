// Device textures made from images or left empty for render targets.
#include "engine/texture.h"

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"

namespace engine {

Texture2D* Texture2D::createFrom(int width, int height, PixelFormat format, const void* pixels) {
    if (width <= 0 || height <= 0) return nullptr;
    Renderer& renderer = Director::shared().renderer();
    RenderDevice* device = renderer.device();
    if (!device) return nullptr;
    const TextureHandle handle = device->createTexture(width, height, format, pixels);
    if (handle == 0) {
        logError("texture: the %s device could not make a %d x %d texture", device->name(), width, height);
        return nullptr;
    }
    auto* t = new Texture2D();
    t->handle_ = handle;
    t->epoch_ = renderer.deviceEpoch();
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    if (image.empty()) return nullptr;
    Image copy = image;
    copy.premultiply();
    return createFrom(copy.width(), copy.height(), PixelFormat::RGBA8888, copy.data());
}

Texture2D* Texture2D::createWithPremultipliedImage(const Image& image) {
    if (image.empty()) return nullptr;
    return createFrom(image.width(), image.height(), PixelFormat::RGBA8888, image.data());
}

Texture2D* Texture2D::createEmpty(int width, int height, PixelFormat format) {
    return createFrom(width, height, format, nullptr);
}

Texture2D::~Texture2D() {
    if (!isStale()) Director::shared().renderer().device()->destroyTexture(handle_);
}

bool Texture2D::isStale() const {
    const Renderer& renderer = Director::shared().renderer();
    return handle_ == 0 || epoch_ != renderer.deviceEpoch() || !renderer.device();
}

TextureHandle Texture2D::handle() const { return isStale() ? 0 : handle_; }

std::size_t Texture2D::memoryBytes() const {
    const std::size_t bpp = format_ == PixelFormat::RGB888 ? 3 : 4;
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bpp;
}

void Texture2D::setLinearFilter(bool linear) {
    if (!isStale()) Director::shared().renderer().device()->setTextureFilter(handle_, linear);
}

}  // namespace engine
