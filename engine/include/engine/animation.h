// A frame-by-frame animation: the pictures a sprite shows in turn, how long
// each stays (seconds) and how many times the whole list plays.
//
// Frames come from image files (whole pictures, through the texture cache) or
// from sprite frames. A file that cannot be loaded is logged by name when the
// animation is built and leaves a gap: the sprite keeps its previous picture
// for that frame's time, so the animation lasts as long as it would with every
// picture. Animate plays it. Game thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops = 1);  // autoreleased
    static Animation* createWithFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                       unsigned loops = 1);  // autoreleased
    Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame, unsigned loops);

    std::size_t frameCount() const { return frames_.size(); }
    // Null where the picture was missing.
    SpriteFrame* frameAt(std::size_t index) const { return frames_[index].get(); }
    float delayPerFrame() const { return delay_; }
    unsigned loops() const { return loops_; }
    // Seconds for every frame of every loop.
    float duration() const;

    // When set, the sprite gets back the picture it had before the animation
    // once the animation ends or is stopped. Off by default.
    bool restoresOriginalFrame() const { return restoreOriginal_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginal_ = restore; }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
    unsigned loops_;
    bool restoreOriginal_ = false;
};

}  // namespace engine
