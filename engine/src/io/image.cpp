// PNG decoding and encoding with libpng, and the pixel operations textures need.
//
// Every colour type and bit depth a PNG may hold is expanded to 8-bit RGBA:
// palettes and low-bit grey are expanded, tRNS becomes alpha, 16-bit samples
// are scaled down, grey is copied into the three colour channels, and a missing
// alpha channel is filled with 255. Interlaced files are de-interlaced by
// libpng. Errors inside libpng jump back to the decoder (its setjmp error
// handling), so a corrupt or truncated file only yields false.
#include "engine/image.h"

#include <png.h>

#include "engine/atomic_file.h"
#include "engine/files.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

namespace engine {
namespace {

// Largest side accepted; a corrupt header must not make us allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) png_error(png, "unexpected end of data");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// libpng prints warnings to stderr by default; harmless ancillary-chunk
// complaints are not worth a log line.
void ignoreWarning(png_structp, png_const_charp) {}

// Error handler that jumps back to setjmp without printing anything.
void jumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Holds the libpng state and the output outside the frame that calls setjmp,
// so nothing that longjmp skips owns memory.
struct Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;

    ~Decoder() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// Returns false on any libpng error. Must not create objects with destructors.
bool decode(Decoder& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_set_read_fn(d.png, &d.reader, readFromMemory);
    png_set_user_limits(d.png, kMaxSide, kMaxSide);
    png_read_info(d.png, d.info);

    int bitDepth = 0, colorType = 0;
    png_get_IHDR(d.png, d.info, &d.width, &d.height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(d.png);
    if (png_get_valid(d.png, d.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(d.png);
    if (bitDepth == 16) png_set_scale_16(d.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d.png);
    png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);  // no effect when alpha is already there
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != std::size_t{d.width} * 4) png_error(d.png, "unexpected row layout");

    // Allocation failures must not unwind through libpng's C frames; they are
    // caught here, in our own frame, and reported as an error.
    bool allocated = false;
    try {
        d.pixels.assign(std::size_t{d.width} * d.height * 4, 0);
        d.rows.resize(d.height);
        allocated = true;
    } catch (const std::bad_alloc&) {
    }
    if (!allocated) png_error(d.png, "out of memory");
    for (png_uint_32 y = 0; y < d.height; ++y) d.rows[y] = d.pixels.data() + std::size_t{y} * d.width * 4;
    png_read_image(d.png, d.rows.data());
    png_read_end(d.png, nullptr);
    return true;
}

struct Encoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;  // not owned
    std::vector<std::uint8_t> rgb;  // rows without alpha, when asked for
    std::vector<png_bytep> rows;

    ~Encoder() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

bool encode(Encoder& e, int width, int height, bool withAlpha) {
    if (setjmp(png_jmpbuf(e.png))) return false;
    png_init_io(e.png, e.file);
    png_set_IHDR(e.png, e.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Screenshots and snapshots are written while the game runs: the fastest
    // deflate level and the up filter alone (pictures are smooth from row to
    // row) cost a fraction of the default search for files a little larger.
    png_set_compression_level(e.png, 1);
    png_set_filter(e.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(e.png, e.info);
    png_write_image(e.png, e.rows.data());
    png_write_end(e.png, nullptr);
    return true;
}

}  // namespace

Image::Image(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(std::size_t(width) * std::size_t(height) * 4, 0);
}

bool Image::loadPng(const std::string& path) {
    // Only a regular file of a sane size: a device or pipe in the picture's
    // place would be read without end.
    const std::optional<std::string> bytes = FileUtils::readRegularFile(path, FileUtils::kMaxFileBytes);
    if (!bytes) {
        *this = Image();
        return false;
    }
    return loadPngFromMemory(bytes->data(), bytes->size());
}

bool Image::loadPngFromMemory(const void* data, std::size_t size) {
    *this = Image();
    if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) return false;

    Decoder d;
    d.reader = {static_cast<const std::uint8_t*>(data), size, 0};
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    if (!d.png) return false;
    d.info = png_create_info_struct(d.png);
    if (!d.info) return false;
    if (!decode(d) || d.width == 0 || d.height == 0) return false;

    width_ = static_cast<int>(d.width);
    height_ = static_cast<int>(d.height);
    pixels_ = std::move(d.pixels);
    return true;
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    return !empty() && savePngAtomically(*this, path, withAlpha);
}

bool Image::writePng(std::FILE* file, bool withAlpha) const {
    if (empty() || !file) return false;
    Encoder e;
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    if (!e.png) return false;
    e.info = png_create_info_struct(e.png);
    if (!e.info) return false;

    const std::size_t w = std::size_t(width_);
    e.rows.resize(std::size_t(height_));
    if (withAlpha) {
        for (int y = 0; y < height_; ++y) e.rows[y] = const_cast<std::uint8_t*>(pixels_.data()) + y * w * 4;
    } else {
        e.rgb.resize(w * height_ * 3);
        for (std::size_t i = 0, n = w * height_; i < n; ++i) std::memcpy(&e.rgb[i * 3], &pixels_[i * 4], 3);
        for (int y = 0; y < height_; ++y) e.rows[y] = e.rgb.data() + y * w * 3;
    }
    e.file = file;
    return encode(e, width_, height_, withAlpha);
}

void Image::premultiply() {
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        for (int c = 0; c < 3; ++c) pixels_[i + c] = static_cast<std::uint8_t>((pixels_[i + c] * a + 127) / 255);
    }
}

bool Image::isOpaque() const {
    if (pixels_.empty()) return false;
    for (std::size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] != 255) return false;
    return true;
}

bool Image::opaqueBounds(int& x, int& y, int& w, int& h) const {
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* p = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) * 4;
        for (int col = 0; col < width_; ++col) {
            if (p[col * 4 + 3] == 0) continue;
            minX = std::min(minX, col);
            maxX = std::max(maxX, col);
            minY = std::min(minY, row);
            maxY = row;
        }
    }
    if (maxX < 0) return false;
    x = minX;
    y = minY;
    w = maxX - minX + 1;
    h = maxY - minY + 1;
    return true;
}

Image Image::cropped(int x, int y, int w, int h) const {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + w, x0, width_), y1 = std::clamp(y + h, y0, height_);
    Image out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row) {
        const auto rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
        std::memcpy(out.pixels_.data() + static_cast<std::size_t>(row - y0) * rowBytes,
                    pixels_.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x0)) * 4,
                    rowBytes);
    }
    return out;
}

void Image::unpremultiply() {
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        for (int c = 0; c < 3; ++c) {
            unsigned v = a == 0 ? 0 : (pixels_[i + c] * 255u + a / 2) / a;
            pixels_[i + c] = static_cast<std::uint8_t>(std::min(v, 255u));
        }
    }
}

void Image::flipVertically() {
    const std::size_t stride = std::size_t(width_) * 4;
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels_.begin() + top * stride, pixels_.begin() + (top + 1) * stride,
                         pixels_.begin() + bottom * stride);
    }
}

}  // namespace engine
