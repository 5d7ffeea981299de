// Picture files decoded once and kept as device textures.
#include "engine/texture_cache.h"

#include <chrono>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "io/pending_picture.h"
#include "io/picture_decoder.h"
#include "render/texture_atlas.h"

namespace engine {

// Keeps one texture per picture, keyed by its resolved file path or by a name the caller gives
// along with ready pixels. A request first looks in the map; on a miss it makes an empty texture,
// a pending one that the picture decoder fills later, or a finished one, and each goes through
// keep, which holds one reference. Pending textures are completed by finishDecoded. The removal
// calls give that reference back and drop the pixel copy kept for pictures that came from memory,
// which reloadAllTextures needs to refill them.
TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

// A name that resolves to no file is used as the key itself, so textures stored from memory under
// a plain key can also be found or removed by name.
std::string TextureCache::keyFor(const std::string& name) const {
    std::string path = FileUtils::shared().fullPathForFilename(name);
    return path.empty() ? name : path;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        logError("texture cache: empty picture name");
        return nullptr;
    }
    const std::string path = FileUtils::shared().fullPathForFilename(name);
    if (path.empty()) {
        logError("texture cache: picture \"%s\" not found", name.c_str());
        return nullptr;
    }
    auto it = textures_.find(path);
    // A stale texture counts as a miss, but the iterator still points at its entry, so keep swaps
    // the new texture in under the same key.
    if (it != textures_.end() && !it->second->isStale()) return it->second;

    // Only the header is read here, so the texture has the right size but no picture. Files under
    // the writable folder skip this and the off-thread way, and are decoded before the call
    // returns.
    if (pixelsUnseen_ && !isWritable(path)) {
        int width = 0, height = 0;
        Texture2D* texture = PictureDecoder::readSize(path, width, height)
                                 ? Texture2D::createEmpty(width, height, PixelFormat::RGBA8888)
                                 : nullptr;
        if (texture) {
            texture->setName(name);
            keep(it, path, texture);
            return texture;
        }
        // A header that does not read: the decoder below says why, at once.
    }
    if (offThread_ && !isWritable(path)) {
        int width = 0, height = 0;
        if (PictureDecoder::readSize(path, width, height)) {
            auto pending = std::make_shared<PendingPicture>();
            // The pixel count is multiplied as size_t because int could overflow: 50000 x 50000 is
            // 2,500,000,000, above the 2,147,483,647 a 32-bit int holds.
            pending->job = PictureDecoder::shared().submit(path, trimming_, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            pending->pack = packing_;
            Texture2D* texture = Texture2D::createPending(width, height, std::move(pending));
            if (texture) {
                texture->setName(name);
                keep(it, path, texture);
                return texture;
            }
        }
        // A header that does not read: the decoder below says why, at once.
    }

    // Decoding on the calling thread is also the way out when either shortcut above gave no
    // texture.
    Image image;
    if (!image.loadPng(path)) {
        logError("texture cache: picture \"%s\" cannot be read", name.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createPicture(image, trimming_, packing_);
    if (!texture) {
        logError("texture cache: picture \"%s\" cannot be made into a texture", name.c_str());
        return nullptr;
    }
    texture->setName(name);
    keep(it, path, texture);
    return texture;
}

// The iterator must come from a find of this same key, with the map unchanged since; end means a
// new entry. The new texture is retained before the old one is released, so passing the texture
// already stored would not destroy it.
void TextureCache::keep(std::map<std::string, Texture2D*>::iterator it, const std::string& key, Texture2D* texture) {
    texture->retain();
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_.emplace(key, texture);
    }
}

bool TextureCache::isWritable(const std::string& path) {
    const std::string& writable = FileUtils::shared().writablePath();
    // A plain prefix test: with "/data/app/" as the folder, "/data/app/shot.png" matches. The
    // empty check is needed because an empty prefix would match any path.
    return !writable.empty() && path.compare(0, writable.size(), writable) == 0;
}

// Returns how many pending textures were completed. Time is checked after each one, so a ready
// texture is finished even on a zero budget and the last may overrun: with 4 ms and 3 ms per
// texture, 1 ms is left after the first, the second ends at 6 ms, and the result is 2.
std::size_t TextureCache::finishDecoded(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    auto left = [&] {
        return budgetMs - std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    auto spent = [&] { return left() <= 0; };
    std::size_t finished = 0;
    bool last = false;
    for (;;) {
        for (auto& [key, texture] : textures_) {
            if (!texture->pendingReady()) continue;
            texture->finishPending();
            ++finished;
            if (spent()) return finished;
        }
        if (last || spent()) return finished;
        // Time left: decode a waiting picture here rather than leave it for
        // the first draw that needs it (a scene's pictures all arrive at once).
        // Once none is left to take, one more round takes what the workers
        // finished meanwhile, so that only the pictures they hold stay waiting.
        last = !PictureDecoder::shared().decodeNextHere(left());
    }
}

std::size_t TextureCache::pendingCount() const {
    std::size_t n = 0;
    for (const auto& [key, texture] : textures_) n += texture->isPending() ? 1 : 0;
    return n;
}

// Never loads anything, and unlike addImage it hands back stale textures too.
Texture2D* TextureCache::textureForName(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second;
}

// The key is taken as it is, with no file lookup. If a texture that is not stale already has it,
// the image passed in is ignored.
Texture2D* TextureCache::addImage(const std::string& key, const Image& image) {
    auto it = textures_.find(key);
    if (it != textures_.end() && !it->second->isStale()) return it->second;
    Texture2D* texture = image.empty() ? nullptr : Texture2D::createPicture(image, trimming_, packing_);
    if (!texture) {
        logError("texture cache: picture \"%s\" cannot be made into a texture", key.c_str());
        return nullptr;
    }
    texture->setName(key);
    keep(it, key, texture);
    // There may be no file to read these pixels from again, so a copy stays for reloadAllTextures.
    // Assigning through the key also replaces the copy left by a stale texture.
    memoryImages_[key] = image;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> all;
    // The map is emptied before the first release, so anything a release sets off finds an empty
    // cache and no half-released entries. Textures retained elsewhere live on, but the cache no
    // longer knows them.
    all.swap(textures_);
    memoryImages_.clear();
    for (auto& [key, texture] : all) texture->release();
    TextureAtlas::shared().clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means only the reference taken in keep is left. The pixel copy has to go
        // before the map entry, since the key used to find it lives in that entry.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            memoryImages_.erase(it->first);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the loop so that pages whose last textures were just released can go as well.
    TextureAtlas::shared().releaseUnusedPages();
}

// Searches by pointer through the whole map, as the key is not known. A texture that is not cached
// is left alone, with no release.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            memoryImages_.erase(it->first);
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForName(const std::string& name) {
    auto it = textures_.find(keyFor(name));
    if (it == textures_.end()) return;
    // The pointer is copied out first because erasing the entry invalidates the iterator.
    Texture2D* texture = it->second;
    memoryImages_.erase(it->first);
    textures_.erase(it);
    texture->release();
}

std::size_t TextureCache::memoryBytes() const {
    std::size_t total = 0;
    for (auto& [key, texture] : textures_) total += texture->memoryBytes();
    return total;
}

void TextureCache::dumpCachedTextureInfo() const {
    for (auto& [key, texture] : textures_) {
        log("texture \"%s\" refs=%u %d x %d %.1f KB", texture->name().c_str(), texture->referenceCount(),
            texture->pixelsWide(), texture->pixelsHigh(), static_cast<double>(texture->memoryBytes()) / 1024.0);
    }
    log("texture cache: %zu textures, %.1f KB", textures_.size(), static_cast<double>(memoryBytes()) / 1024.0);
}

// Refills the existing texture objects in place, so pointers held elsewhere stay valid. Returns
// how many were restored, or zero without a device; packed textures are counted before their pages
// are restored at the end.
std::size_t TextureCache::reloadAllTextures() {
    RenderDevice* device = Director::shared().renderer().device();
    if (!device) return 0;
    std::size_t restored = 0;
    for (auto& [path, texture] : textures_) {
        // Stale textures are left for addImage to replace, and pending ones get their pixels when
        // their decoding is finished.
        if (texture->isStale() || texture->isPending()) continue;
        if (texture->isPacked()) {  // its page comes back whole below
            ++restored;
            continue;
        }
        Image image;
        auto kept = memoryImages_.find(path);
        if (kept != memoryImages_.end()) image = kept->second;
        else image.loadPng(path);  // empty when unreadable
        // The file may have changed or vanished since it was loaded. Pixels of another size are
        // refused, since the texture keeps its dimensions.
        if (image.empty() || image.width() != texture->pixelsWide() || image.height() != texture->pixelsHigh()) {
            logError("texture cache: picture \"%s\" cannot be restored", texture->name().c_str());
            continue;
        }
        texture->restorePixels(image);
        ++restored;
    }
    TextureAtlas::shared().restorePages();
    return restored;
}

}  // namespace engine
