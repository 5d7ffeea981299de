// Named sprite frames.
#include "engine/sprite_frame_cache.h"

#include "engine/sprite_frame.h"

namespace engine {

// Keeps sprite frames by name in one shared map that holds one reference per entry; lookups add
// none, so a caller who keeps the pointer must retain it.
SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot drop its last reference.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    frames_.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    // Emptied before the releases, so frames_ never holds a released pointer while they run.
    std::map<std::string, SpriteFrame*> all;
    all.swap(frames_);
    for (auto& [name, frame] : all) frame->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
