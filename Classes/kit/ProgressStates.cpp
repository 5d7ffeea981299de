// A progress timer picture state.
#include "kit/ProgressStates.h"

ProgressStates::ProgressStates(float from, float to, const std::string& imageFile, std::uint8_t opacity)
    : sprite_(engine::Sprite::create(imageFile)), from_(from), to_(to) {
    // If no sprite could be made, sprite_ stays null and sprite() returns null, while the range
    // still works.
    if (sprite_) sprite_->setOpacity(opacity);
}
