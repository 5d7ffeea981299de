// Shelf packing of small pictures onto shared pages, with extruded borders.
#include "render/texture_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

// Small pictures share large device textures, each in a padded slot. place looks for a slot among
// the vacated ones first, then on the open shelf of a live page, then on a new page; it copies the
// picture with its edges repeated, uploads it and records the slot as used. vacate finds that slot
// again by page and position and offers it for reuse. The atlas holds one reference to each page
// and every placed picture's texture is expected to hold another, which is how releaseUnusedPages
// recognises an idle page.
TextureAtlas& TextureAtlas::shared() {
    static TextureAtlas atlas;
    return atlas;
}

bool TextureAtlas::reserve(Page& page, int width, int height, Slot& slot) {
    // Shelves fill from left to right. With the cursor at 2000, a slot 104 wide would end at 2104,
    // past 2048, so it opens a new shelf below the tallest slot of this one.
    if (page.cursorX + width > kPageSize) {  // next shelf
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + height > kPageSize) return false;
    slot = Slot();
    slot.x = page.cursorX;
    slot.y = page.shelfY;
    slot.width = width;
    slot.height = height;
    page.cursorX += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

// On a tie in area the first slot found wins. The slot comes back at its full size even if the
// request is smaller, so that the whole space is vacant again when the new picture goes.
bool TextureAtlas::takeVacant(int width, int height, Page*& page, Slot& slot) {
    Page* bestPage = nullptr;
    std::size_t best = 0;
    for (Page& p : pages_) {
        if (p.texture->isStale()) continue;
        for (std::size_t i = 0; i < p.vacant.size(); ++i) {
            const Slot& s = p.vacant[i];
            if (s.width < width || s.height < height) continue;
            if (!bestPage || s.width * s.height < bestPage->vacant[best].width * bestPage->vacant[best].height) {
                bestPage = &p;
                best = i;
            }
        }
    }
    if (!bestPage) return false;
    page = bestPage;
    slot = bestPage->vacant[best];
    bestPage->vacant.erase(bestPage->vacant.begin() + static_cast<std::ptrdiff_t>(best));
    return true;
}

void TextureAtlas::vacate(const Texture2D* texture, int x, int y) {
    for (Page& page : pages_) {
        if (page.texture != texture) continue;
        // Callers know the picture's corner, slots store the padded one: a picture at 2, 2 belongs
        // to the slot at 0, 0.
        auto it = std::find_if(page.used.begin(), page.used.end(),
                               [&](const Slot& s) { return s.x + kPadding == x && s.y + kPadding == y; });
        if (it == page.used.end()) return;
        Slot freed = std::move(*it);
        page.used.erase(it);
        freed.pixels = {};  // nothing of it is shown again
        page.vacant.push_back(std::move(freed));
        if (page.used.empty()) {  // nothing left on it: all of it is free again
            // The vacant list must go together with the shelf position. Otherwise the same area
            // could be handed out twice, once as a vacant slot and once from the restarted shelf.
            page.vacant.clear();
            page.shelfY = page.shelfHeight = page.cursorX = 0;
        }
        return;
    }
}

std::size_t TextureAtlas::pictureCount() const {
    std::size_t n = 0;
    for (const Page& p : pages_) n += p.used.size();
    return n;
}

TextureAtlas::Page* TextureAtlas::newPage() {
    // No pixels: a blank page would be 16 MiB to fill and upload in the frame
    // that first needs it (a scene's entry), and only slots are ever read.
    Texture2D* texture = Texture2D::createEmpty(kPageSize, kPageSize, PixelFormat::RGBA8888);
    if (!texture) return nullptr;
    // createEmpty returns an autoreleased texture; this reference is the atlas's own, given up in
    // releaseUnusedPages or clear.
    texture->retain();
    texture->setName("atlas page");
    Page page;
    page.texture = texture;
    pages_.push_back(std::move(page));
    // The pointer holds only until pages_ next grows or shrinks, so it must not be kept beyond the
    // current call.
    return &pages_.back();
}

Texture2D* TextureAtlas::place(const Image& picture, int& x, int& y) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || !fits(w, h)) return nullptr;
    // A 100 x 50 picture takes a 104 x 54 slot, and its pixel copy is 104 * 54 * 4 = 22464 bytes.
    const int sw = w + 2 * kPadding, sh = h + 2 * kPadding;
    Page* page = nullptr;
    Slot slot;
    if (!takeVacant(sw, sh, page, slot)) {
        page = nullptr;
        for (Page& p : pages_) {
            if (!p.texture->isStale() && reserve(p, sw, sh, slot)) {
                page = &p;
                break;
            }
        }
    }
    if (!page) {
        page = newPage();
        if (!page || !reserve(*page, sw, sh, slot)) return nullptr;
    }
    x = slot.x + kPadding;
    y = slot.y + kPadding;
    // The picture with its padding: the picture in the middle, its edge
    // pixels repeated outwards (at the slot's top-left when the slot is larger).
    slot.pixels.resize(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4);
    slot.pixelsWide = sw;
    slot.pixelsHigh = sh;
    for (int row = 0; row < sh; ++row) {
        // Clamping repeats the first and last rows into the padding: for a height of 50, slot rows
        // 0 to 2 read row 0 and rows 51 to 53 read row 49.
        const int srcRow = std::clamp(row - kPadding, 0, h - 1);
        std::uint8_t* out = &slot.pixels[static_cast<std::size_t>(row) * sw * 4];
        const std::uint8_t* in = picture.data() + static_cast<std::size_t>(srcRow) * w * 4;
        for (int col = 0; col < kPadding; ++col) std::memcpy(out + col * 4, in, 4);
        std::memcpy(out + kPadding * 4, in, static_cast<std::size_t>(w) * 4);
        for (int col = kPadding + w; col < sw; ++col) std::memcpy(out + col * 4, in + (w - 1) * 4, 4);
    }
    // The upload has to come before the slot is moved into the used list, which takes its pixels
    // away from the local variable.
    upload(*page, slot);
    page->used.push_back(std::move(slot));
    return page->texture;
}

void TextureAtlas::upload(const Page& page, const Slot& slot) {
    if (RenderDevice* device = Director::shared().renderer().device())
        device->updateTexture(page.texture->handle(), slot.x, slot.y, slot.pixelsWide, slot.pixelsHigh,
                              slot.pixels.data());
}

std::size_t TextureAtlas::restorePages() {
    if (!Director::shared().renderer().device()) return 0;
    std::size_t restored = 0;
    for (Page& p : pages_) {
        // A page from an earlier device has no usable handle to upload to, so it is skipped and
        // not counted.
        if (p.texture->isStale()) continue;
        for (const Slot& slot : p.used) upload(p, slot);
        ++restored;
    }
    return restored;
}

void TextureAtlas::releaseUnusedPages() {
    for (auto it = pages_.begin(); it != pages_.end();) {
        // A count of 1 means that only the atlas still holds the page. Stale pages go even while
        // pictures refer to them: those keep the texture alive by their own references, and their
        // later vacate finds no such page and does nothing.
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
    // Empties the atlas before the releases begin, so pages_ holds no page whose reference has
    // been given up.
    all.swap(pages_);
    for (Page& p : all) p.texture->release();
}

}  // namespace engine
