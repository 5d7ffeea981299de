// Pictures carried inside text files: base64 of a PNG, compressed with gzip or
// zlib, or not compressed at all (particle definitions carry their texture so).
// Depends on zlib and libpng (through Image). Thread-safe.
#pragma once

#include <string_view>

#include "engine/image.h"

namespace engine {

// Decodes text into out (straight-alpha RGBA). False, with out empty, when the
// text is not base64 or the bytes are not a (compressed) PNG.
bool decodeEmbeddedPicture(std::string_view text, Image& out);

}  // namespace engine
