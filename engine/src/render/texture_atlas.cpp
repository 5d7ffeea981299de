// Shelf packing of small pictures onto shared pages, with extruded borders.
#include "render/texture_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

// Packs small pictures onto shared pages, each held twice: as a device texture and as a CPU copy.
// place() asks the pages in turn for room through reserve(), adds a page when none has any, and
// writes the padded slot to both. restorePages() uploads from the copies, so the two must stay in
// step. Room inside a page is not reused; whole pages go through releaseUnusedPages() or clear(),
// which drop the reference newPage() took.
TextureAtlas& TextureAtlas::shared() {
    static TextureAtlas atlas;
    return atlas;
}

// A 100 x 50 picture takes a 104 x 54 slot: on a fresh page it lands at (2, 2), and the next one
// on that shelf at x = 106. When the row is full a new shelf opens below the tallest slot, here at
// 54.
bool TextureAtlas::reserve(Page& page, int width, int height, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (page.cursorX + w > kPageSize) {  // next shelf
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + h > kPageSize) return false;
    x = page.cursorX + kPadding;
    y = page.shelfY + kPadding;
    page.cursorX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

TextureAtlas::Page* TextureAtlas::newPage() {
    Image blank(kPageSize, kPageSize);
    Texture2D* texture = Texture2D::createWithPremultipliedImage(blank);
    if (!texture) return nullptr;
    texture->retain();
    texture->setName("atlas page");
    Page page;
    page.texture = texture;
    // The pixels are moved out only after the texture was made from them.
    page.pixels = std::move(blank.pixels());
    pages_.push_back(std::move(page));
    // Points into the vector, so it holds only until pages are next added or removed.
    return &pages_.back();
}

Texture2D* TextureAtlas::place(const Image& picture, int& x, int& y) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || !fits(w, h)) return nullptr;
    Page* page = nullptr;
    for (Page& p : pages_) {
        if (!p.texture->isStale() && reserve(p, w, h, x, y)) {
            page = &p;
            break;
        }
    }
    if (!page) {
        page = newPage();
        if (!page || !reserve(*page, w, h, x, y)) return nullptr;
    }
    // The slot with its padding: the picture in the middle, its edge pixels
    // repeated outwards.
    const int sw = w + 2 * kPadding, sh = h + 2 * kPadding;
    std::vector<std::uint8_t> slot(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4);
    for (int row = 0; row < sh; ++row) {
        // For a 10 pixel high picture the slot has 14 rows: rows 0 to 2 read source row 0, and
        // rows 11 to 13 read row 9.
        const int srcRow = std::clamp(row - kPadding, 0, h - 1);
        for (int col = 0; col < sw; ++col) {
            const int srcCol = std::clamp(col - kPadding, 0, w - 1);
            std::memcpy(&slot[(static_cast<std::size_t>(row) * sw + col) * 4],
                        picture.data() + (static_cast<std::size_t>(srcRow) * w + srcCol) * 4, 4);
        }
    }
    // x and y name the picture itself; the slot starts one padding further up and left.
    const int sx = x - kPadding, sy = y - kPadding;
    for (int row = 0; row < sh; ++row) {
        std::memcpy(&page->pixels[(static_cast<std::size_t>(sy + row) * kPageSize + sx) * 4],
                    &slot[static_cast<std::size_t>(row) * sw * 4], static_cast<std::size_t>(sw) * 4);
    }
    if (RenderDevice* device = Director::shared().renderer().device())
        device->updateTexture(page->texture->handle(), sx, sy, sw, sh, slot.data());
    return page->texture;
}

std::size_t TextureAtlas::restorePages() {
    RenderDevice* device = Director::shared().renderer().device();
    if (!device) return 0;
    std::size_t restored = 0;
    for (Page& p : pages_) {
        // A page from an earlier device has no usable handle, and place() passes it over as well.
        if (p.texture->isStale()) continue;
        device->updateTexture(p.texture->handle(), 0, 0, kPageSize, kPageSize, p.pixels.data());
        ++restored;
    }
    return restored;
}

void TextureAtlas::releaseUnusedPages() {
    for (auto it = pages_.begin(); it != pages_.end();) {
        // A count of 1 is the atlas's own reference. A stale page goes even while pictures hold
        // it; their references keep the texture object alive.
        if (it->texture->referenceCount() == 1 || it->texture->isStale()) {
            it->texture->release();
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureAtlas::clear() {
    std::vector<Page> all;
    // Emptied before the releases, so pages_ does not hold a page that is already let go.
    all.swap(pages_);
    for (Page& p : all) p.texture->release();
}

}  // namespace engine
