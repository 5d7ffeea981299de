// One picture state of a KivProgressTimerMulti: the picture and the range of
// percentages (0..100, both ends included) in which it shows.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "engine/sprite.h"

class ProgressStates {
public:
    // The picture is made from the file with the given opacity and kept.
    ProgressStates(float from, float to, const std::string& imageFile, std::uint8_t opacity);

    engine::Sprite* sprite() const { return sprite_.get(); }
    float from() const { return from_; }
    float to() const { return to_; }
    bool contains(float percent) const { return from_ <= percent && percent <= to_; }

private:
    engine::RefPtr<engine::Sprite> sprite_;  // retained
    float from_;
    float to_;
};
