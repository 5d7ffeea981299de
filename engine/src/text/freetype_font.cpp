// FreeType faces for labels: metrics in points and 8-bit glyph coverage.
#include "text/freetype_font.h"

#include FT_BITMAP_H

#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr float k26Dot6 = 1.0f / 64.0f;  // FreeType's fixed-point unit

}  // namespace

FreeTypeFont::FreeTypeFont(std::string name, float size, bool fallback, FreeTypeLibrary library,
                           std::shared_ptr<const std::string> data)
    : name_(std::move(name)), size_(size), fallback_(fallback), library_(std::move(library)), data_(std::move(data)) {
    // Written as a negated comparison so that a NaN size is rejected too.
    if (!library_ || !data_ || data_->empty() || !(size_ > 0)) return;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_.get(), reinterpret_cast<const FT_Byte*>(data_->data()),
                           static_cast<FT_Long>(data_->size()), 0, &face) != 0) {
        return;
    }
    // 72 dpi makes one point one pixel.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size_ * 64.0f)), 72, 72) != 0) {
        FT_Done_Face(face);
        return;
    }
    // Set only after both the open and the sizing succeeded, so hasFace() implies usable metrics
    // and the destructor never frees a face twice.
    face_ = face;
    const FT_Size_Metrics& m = face_->size->metrics;
    ascender_ = m.ascender * k26Dot6;
    // FreeType gives the descender as negative below the baseline; here it is a positive distance,
    // so -256 becomes 4 points.
    descender_ = -m.descender * k26Dot6;
    lineHeight_ = m.height * k26Dot6;
}

FreeTypeFont::~FreeTypeFont() {
    // Runs before the members are destroyed, while the library and the font data that the face
    // depends on are still alive.
    if (face_) FT_Done_Face(face_);
}

// The result stays in the face's single glyph slot and is overwritten by the next call, so callers
// must copy what they need first.
bool FreeTypeFont::renderGlyph(char32_t codepoint) {
    if (!face_) return false;
    FT_UInt index = FT_Get_Char_Index(face_, codepoint);  // 0 draws the font's missing-glyph box
    return FT_Load_Glyph(face_, index, FT_LOAD_RENDER) == 0;
}

// The glyph is rendered, not just measured, so width and height are those of the bitmap that
// rasterize() returns. A glyph that fails is cached with default metrics and not tried again.
GlyphMetrics FreeTypeFont::metrics(char32_t codepoint) {
    if (auto it = metricsCache_.find(codepoint); it != metricsCache_.end()) return it->second;
    GlyphMetrics g;
    if (renderGlyph(codepoint)) {
        FT_GlyphSlot slot = face_->glyph;
        g.advance = slot->advance.x * k26Dot6;
        g.bearingX = static_cast<float>(slot->bitmap_left);
        g.bearingY = static_cast<float>(slot->bitmap_top);
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
    }
    metricsCache_.emplace(codepoint, g);
    return g;
}

float FreeTypeFont::kerning(char32_t left, char32_t right) {
    if (!face_ || !FT_HAS_KERNING(face_)) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right), FT_KERNING_DEFAULT,
                       &delta) != 0) {
        return 0;
    }
    return delta.x * k26Dot6;
}

std::vector<std::uint8_t> FreeTypeFont::rasterize(char32_t codepoint) {
    if (!renderGlyph(codepoint)) return {};
    const FT_Bitmap* source = &face_->glyph->bitmap;
    FT_Bitmap converted;
    // Initialised even when no conversion follows, because the cleanup at the end runs in both
    // cases.
    FT_Bitmap_Init(&converted);
    int levels = 256;
    if (source->pixel_mode != FT_PIXEL_MODE_GRAY) {
        // Monochrome or colour bitmaps of embedded strikes: one byte per pixel.
        if (FT_Bitmap_Convert(library_.get(), source, &converted, 1) != 0) {
            FT_Bitmap_Done(library_.get(), &converted);
            return {};
        }
        source = &converted;
    }
    // Converted bitmaps may have fewer grey levels and are stretched to 0..255 below. With 2
    // levels a 1 becomes 255; with 16 levels a 5 becomes 5 * 255 / 15 = 85.
    levels = source->num_grays > 1 ? source->num_grays : 256;

    const unsigned width = source->width, rows = source->rows;
    std::vector<std::uint8_t> out(std::size_t(width) * rows);
    for (unsigned y = 0; y < rows; ++y) {
        const unsigned char* row = source->buffer + static_cast<std::ptrdiff_t>(y) * source->pitch;
        // A negative pitch is read as rows stored bottom first: with 10 rows, the top one starts 9
        // strides into the buffer.
        if (source->pitch < 0) row = source->buffer + static_cast<std::ptrdiff_t>(rows - 1 - y) * -source->pitch;
        for (unsigned x = 0; x < width; ++x) {
            unsigned v = row[x];
            out[std::size_t(y) * width + x] = static_cast<std::uint8_t>(levels == 256 ? v : v * 255 / (levels - 1));
        }
    }
    // The source may point at the converted bitmap, so it is freed only after the copy.
    FT_Bitmap_Done(library_.get(), &converted);
    return out;
}

}  // namespace engine
