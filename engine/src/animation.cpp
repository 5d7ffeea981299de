// Frame lists for frame-by-frame animation.
#include "engine/animation.h"

#include "engine/sprite_frame.h"

namespace engine {

// Keeps an ordered list of sprite frames with one delay for them all. The list holds raw pointers,
// so the constructor retains the frames and the destructor releases them.
Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    return makeAutoreleased<Animation>(frames, delayPerFrame);
}

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame) {
    std::vector<SpriteFrame*> frames;
    frames.reserve(files.size());
    for (const std::string& file : files) frames.push_back(SpriteFrame::createWithFile(file));
    return create(frames, delayPerFrame);
}

Animation::Animation(const std::vector<SpriteFrame*>& frames, float delayPerFrame)
    : frames_(frames), delay_(delayPerFrame < 0 ? 0 : delayPerFrame) {
    // A null frame keeps its slot, so the later frames keep their indexes.
    for (SpriteFrame* frame : frames_) {
        if (frame) frame->retain();
    }
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) {
        if (frame) frame->release();
    }
}

SpriteFrame* Animation::frameAt(std::size_t index) const {
    // Null can mean an index past the end or an empty slot.
    return index < frames_.size() ? frames_[index] : nullptr;
}

}  // namespace engine
