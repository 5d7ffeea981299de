// The FreeType face behind Font: one face per (name, size), sized so that one
// point is one pixel (content scale 1). A font without a face (no font file
// could be loaded at all) answers zero for every metric and rasterizes nothing.
// Game thread only.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/font.h"

namespace engine {

// The FreeType library handle, shared by every face so that it outlives them.
using FreeTypeLibrary = std::shared_ptr<FT_LibraryRec_>;

class FreeTypeFont final : public Font {
public:
    // data holds the font file (FreeType reads it in place, so it is kept alive);
    // a null data or a face that does not open gives the zero-metrics font.
    FreeTypeFont(std::string name, float size, bool fallback, FreeTypeLibrary library,
                 std::shared_ptr<const std::string> data);
    ~FreeTypeFont() override;

    // True when the face opened and took the size.
    bool hasFace() const { return face_ != nullptr; }

    const std::string& name() const override { return name_; }
    float size() const override { return size_; }
    bool isFallback() const override { return fallback_; }
    float ascender() const override { return ascender_; }
    float descender() const override { return descender_; }
    float lineHeight() const override { return lineHeight_; }
    GlyphMetrics metrics(char32_t codepoint) override;
    float kerning(char32_t left, char32_t right) override;
    std::vector<std::uint8_t> rasterize(char32_t codepoint) override;

private:
    // Loads and renders the glyph into the face's slot; false when FreeType fails.
    bool renderGlyph(char32_t codepoint);

    std::string name_;
    float size_;
    bool fallback_;
    FreeTypeLibrary library_;
    std::shared_ptr<const std::string> data_;
    FT_Face face_ = nullptr;
    float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
    std::unordered_map<char32_t, GlyphMetrics> metricsCache_;
};

}  // namespace engine
