// Fonts for labels: FreeType faces by file name, metrics and glyph bitmaps.
//
// A font name is resolved through FileUtils with ".ttf" / ".otf" tried when the
// name has no extension; a missing or broken font falls back to the engine's
// built-in fallback face (logged once per name). Sizes are in design points
// (content scale is 1). Game thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GlyphMetrics {
    float advance = 0;   // pen advance in points
    float bearingX = 0;  // left edge of the bitmap relative to the pen
    float bearingY = 0;  // top edge of the bitmap above the baseline
    int width = 0;       // bitmap size in pixels
    int height = 0;
};

class Font {
public:
    // Shared instance per (name, size); never null (fallback face when needed).
    static std::shared_ptr<Font> get(const std::string& name, float size);
    // Drops every cached face (tests, surface loss does not need it).
    static void purgeCache();

    virtual ~Font() = default;

    virtual const std::string& name() const = 0;
    virtual float size() const = 0;
    virtual bool isFallback() const = 0;
    virtual float ascender() const = 0;    // points above the baseline
    virtual float descender() const = 0;   // points below the baseline (positive)
    virtual float lineHeight() const = 0;  // baseline to baseline
    virtual GlyphMetrics metrics(char32_t codepoint) = 0;
    virtual float kerning(char32_t left, char32_t right) = 0;
    // 8-bit coverage, metrics().width x metrics().height, top row first.
    virtual std::vector<std::uint8_t> rasterize(char32_t codepoint) = 0;
};

}  // namespace engine
