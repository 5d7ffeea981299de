// Sprite frames shared by name. Game thread only.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Retains the frame; replaces a frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name (callers log what they need).
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops frames that nobody but the cache holds.
    void removeUnusedSpriteFrames();
    std::size_t count() const { return frames_.size(); }

private:
    std::map<std::string, SpriteFrame*> frames_;  // retained
};

}  // namespace engine
