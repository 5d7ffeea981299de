// Glyph bitmaps of one font, packed into shared textures.
//
// Every label of a font draws its glyphs from that font's atlas, so a glyph is
// rasterised once and the labels of one font batch into one draw call. Pages
// are 512 x 512 RGBA textures (white, coverage as premultiplied alpha) filled
// shelf by shelf; a full page opens the next. The atlas keeps a copy of each
// page so that it can upload them again after the GL surface was re-created.
// An atlas lives as long as a label holds it. Game thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/render_device.h"

namespace engine {

class Font;
class Texture2D;

class GlyphAtlas {
public:
    static constexpr int kPageSize = 512;

    struct Glyph {
        Texture2D* page = nullptr;  // owned by the atlas
        Rect pixels;                // where the bitmap sits on the page, y down from the top row
    };

    // The atlas of the font (shared by everyone asking for the same font object).
    static std::shared_ptr<GlyphAtlas> forFont(const std::shared_ptr<Font>& font);
    // Uploads every page of every live atlas again (after a surface re-creation).
    // Returns the number of pages restored.
    static std::size_t reloadAll();

    explicit GlyphAtlas(std::shared_ptr<Font> font);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph's place in the atlas, rasterised and uploaded on first use; null
    // for glyphs without a bitmap (spaces) or larger than a page. Valid until the
    // next call (a device switch starts the atlas afresh).
    const Glyph* glyph(char32_t codepoint);

    std::size_t pageCount() const { return pages_.size(); }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Page {
        Texture2D* texture = nullptr;  // retained
        Image pixels;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool place(int width, int height, std::size_t& page, int& x, int& y);
    bool openPage();
    void forgetPages();

    std::shared_ptr<Font> font_;
    std::vector<Page> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, bool> blanks_;  // glyphs known to have no bitmap
};

}  // namespace engine
