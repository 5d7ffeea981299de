// Fuzz target: the PNG decoder and the embedded-texture decoder (base64, then
// gzip or zlib or nothing, then PNG). The first byte picks which one gets the
// rest. A decoded picture has RGBA pixels for every point of its size.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/embedded_picture.h"
#include "engine/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::Image image;
    const bool embedded = data[0] & 1;
    const bool decoded =
        embedded ? engine::decodeEmbeddedPicture(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1),
                                                 image)
                 : image.loadPngFromMemory(data + 1, size - 1);
    if (!decoded) {
        if (!image.empty()) __builtin_trap();
        return 0;
    }
    if (image.empty()) __builtin_trap();
    if (image.pixels().size() != static_cast<std::size_t>(image.width()) * image.height() * 4) __builtin_trap();
    // Touch every pixel, as a texture upload would.
    unsigned sum = 0;
    for (std::uint8_t v : image.pixels()) sum += v;
    image.premultiply();
    return static_cast<int>(sum & 0);
}
