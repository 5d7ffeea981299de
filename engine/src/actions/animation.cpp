// Frame lists for frame-by-frame animation.
#include "engine/animation.h"

#include <algorithm>
#include <utility>

#include "engine/sprite_frame.h"

namespace engine {

// Builds animations from picture files or ready frames and works out their length. Both factories
// gather the frames in a vector of RefPtr and move it into the constructor, so the held references
// pass on without being taken again.
Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame, unsigned loops) {
    std::vector<RefPtr<SpriteFrame>> frames;
    frames.reserve(files.size());
    // The texture cache logs a missing or unreadable picture by name.
    for (const std::string& file : files) frames.emplace_back(SpriteFrame::createWithFile(file));
    return makeAutoreleased<Animation>(std::move(frames), delayPerFrame, loops);
}

Animation* Animation::createWithFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                       unsigned loops) {
    std::vector<RefPtr<SpriteFrame>> held(frames.begin(), frames.end());
    return makeAutoreleased<Animation>(std::move(held), delayPerFrame, loops);
}

// A negative or NaN delay becomes 0, because std::max keeps its first argument unless the second
// compares greater.
Animation::Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame, unsigned loops)
    : frames_(std::move(frames)), delay_(std::max(0.0f, delayPerFrame)), loops_(loops) {}

float Animation::duration() const {
    // Multiplied in double and narrowed once. No frames or 0 loops give 0.
    return static_cast<float>(static_cast<double>(delay_) * static_cast<double>(frames_.size()) * loops_);
}

}  // namespace engine
