// A frame-by-frame animation: sprite frames shown in turn, the same number of
// seconds each. Played on a sprite by the Animate action.
//
// A frame may be null (its picture was missing): it keeps its time slot and
// the picture shown before it stays up, so the timing never depends on the
// files present. Frames are retained. Game thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // delayPerFrame in seconds; autoreleased.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    // One frame per picture file, each the whole picture (through the texture
    // cache); a missing file gives a null frame (logged by the cache).
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame);
    Animation(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    ~Animation() override;

    std::size_t frameCount() const { return frames_.size(); }
    // Null for a missing picture or an index past the end.
    SpriteFrame* frameAt(std::size_t index) const;
    float delayPerFrame() const { return delay_; }
    // Seconds: frames x delay.
    float duration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    std::vector<SpriteFrame*> frames_;  // retained (null entries allowed)
    float delay_;
};

}  // namespace engine
