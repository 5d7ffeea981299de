// Shelf-packed glyph pages shared by the labels of one font.
#include "engine/glyph_atlas.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/font.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {
namespace {

constexpr int kPadding = 1;  // empty pixels around each glyph, so linear filtering does not bleed

// The weak values let an atlas die with its last label. A live atlas holds its font, so the
// address used as its key cannot be reused by another font in the meantime.
std::unordered_map<const Font*, std::weak_ptr<GlyphAtlas>>& atlases() {
    static std::unordered_map<const Font*, std::weak_ptr<GlyphAtlas>> map;
    return map;
}

}  // namespace

std::shared_ptr<GlyphAtlas> GlyphAtlas::forFont(const std::shared_ptr<Font>& font) {
    auto& map = atlases();
    std::weak_ptr<GlyphAtlas>& slot = map[font.get()];
    if (auto atlas = slot.lock()) return atlas;
    auto atlas = std::make_shared<GlyphAtlas>(font);
    // The slot must be filled before the sweep below, which would otherwise erase it as expired.
    // The reference is not used after that.
    slot = atlas;
    // Drop entries of atlases nobody holds any more.
    for (auto it = map.begin(); it != map.end();) it = it->second.expired() ? map.erase(it) : std::next(it);
    return atlas;
}

std::size_t GlyphAtlas::reloadAll() {
    RenderDevice* device = Director::shared().renderer().device();
    if (!device) return 0;
    std::size_t restored = 0;
    for (auto& [font, weak] : atlases()) {
        auto atlas = weak.lock();
        if (!atlas) continue;
        for (Page& page : atlas->pages_) {
            // Pages of another device are left alone here; glyph() drops them on its next call.
            if (page.texture->isStale()) continue;
            device->updateTexture(page.texture->handle(), 0, 0, kPageSize, kPageSize, page.pixels.data());
            ++restored;
        }
    }
    return restored;
}

GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font) : font_(std::move(font)) {}

GlyphAtlas::~GlyphAtlas() { forgetPages(); }

// The glyph entries point at page textures, so both are cleared together. The blanks hold no page
// and stay.
void GlyphAtlas::forgetPages() {
    for (Page& page : pages_) page.texture->release();
    pages_.clear();
    glyphs_.clear();
}

bool GlyphAtlas::openPage() {
    Page page;
    page.pixels = Image(kPageSize, kPageSize);
    Texture2D* texture = Texture2D::createWithPremultipliedImage(page.pixels);
    if (!texture) {
        logError("glyph atlas: no texture for a page of font %s", font_->name().c_str());
        return false;
    }
    // The texture arrives autoreleased; this reference keeps it until forgetPages().
    texture->retain();
    page.texture = texture;
    pages_.push_back(std::move(page));
    return true;
}

// Fills shelves from left to right on the last page only; earlier pages are not revisited. A 10 x
// 12 glyph takes a 12 x 14 cell, so on an empty page it lands at (1, 1) and the next cell starts
// at x = 12. A glyph too large for an empty page is refused before anything changes.
bool GlyphAtlas::place(int width, int height, std::size_t& pageIndex, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    if (pages_.empty() && !openPage()) return false;
    Page* page = &pages_.back();
    if (page->shelfX + w > kPageSize) {  // next shelf
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (page->shelfY + h > kPageSize) {  // next page
        if (!openPage()) return false;
        // Adding a page may move the vector's storage, so the pointer is fetched again.
        page = &pages_.back();
    }
    pageIndex = pages_.size() - 1;
    x = page->shelfX + kPadding;
    y = page->shelfY + kPadding;
    page->shelfX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return true;
}

// The returned pointer leads into the glyph table and is good only until the pages are forgotten,
// so callers ask again for each draw. Null means that there is nothing to draw.
const GlyphAtlas::Glyph* GlyphAtlas::glyph(char32_t codepoint) {
    // Textures made for another device draw nothing: start afresh on the current one.
    if (!pages_.empty() && pages_.front().texture->isStale()) forgetPages();

    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
    if (blanks_.count(codepoint)) return nullptr;

    const GlyphMetrics m = font_->metrics(codepoint);
    std::size_t pageIndex = 0;
    int x = 0, y = 0;
    // Glyphs without pixels, such as a space, never reach place() and use no room. The outcome is
    // remembered, so later calls return early.
    if (m.width <= 0 || m.height <= 0 || !place(m.width, m.height, pageIndex, x, y)) {
        blanks_[codepoint] = true;
        return nullptr;
    }
    const std::vector<std::uint8_t> coverage = font_->rasterize(codepoint);
    Page& page = pages_[pageIndex];
    // White glyph, coverage as premultiplied alpha: the label's tint gives the colour.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(m.width) * m.height * 4, 0);
    // A coverage of 128 becomes (128, 128, 128, 128), which is half-transparent white in
    // premultiplied form. The second bound leaves pixels transparent if the bitmap is shorter than
    // the metrics say.
    for (std::size_t i = 0; i < rgba.size() / 4 && i < coverage.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = coverage[i];
    }
    // The page's own copy is updated as well as the device, because reloadAll() uploads whole
    // pages from it.
    for (int row = 0; row < m.height; ++row) {
        std::copy_n(rgba.data() + static_cast<std::size_t>(row) * m.width * 4, static_cast<std::size_t>(m.width) * 4,
                    page.pixels.data() + (static_cast<std::size_t>(y + row) * kPageSize + x) * 4);
    }
    if (RenderDevice* device = Director::shared().renderer().device()) {
        device->updateTexture(page.texture->handle(), x, y, m.width, m.height, rgba.data());
    }
    Glyph& g = glyphs_[codepoint];
    g.page = page.texture;
    g.pixels = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(m.width),
                    static_cast<float>(m.height));
    return &g;
}

}  // namespace engine
