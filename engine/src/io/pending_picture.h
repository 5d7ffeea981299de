// What a picture still being decoded carries until its first draw.
#pragma once

#include <memory>

#include "io/picture_decoder.h"

namespace engine {

struct PendingPicture {
    std::shared_ptr<PictureDecoder::Job> job;
    bool pack = true;
};

}  // namespace engine
