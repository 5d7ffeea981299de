/*
 * Forwards each call to the one shared texture cache, so dropping a picture here affects every
 * screen that loads through that cache, not just the caller's.
 */
#include "kit/KivMemoryManagement.h"

#include "engine/texture_cache.h"

void KivMemoryManagement::releaseAllImageCatch() { engine::TextureCache::shared().removeAllTextures(); }

void KivMemoryManagement::releaseUnusedImageCatch() { engine::TextureCache::shared().removeUnusedTextures(); }

void KivMemoryManagement::releaseImageCatchForName(const std::string& file) {
    engine::TextureCache::shared().removeTextureForName(file);
}

void KivMemoryManagement::fetchImageCatchMemory() { engine::TextureCache::shared().dumpCachedTextureInfo(); }
