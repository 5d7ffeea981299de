// Shared atlas pages for small pictures, so that sprites of different pictures
// draw in one batch.
//
// Pictures up to kMaxPicture pixels a side go onto 2048 x 2048 RGBA pages
// (premultiplied) in shelves, kPadding pixels apart. Each picture's outermost
// rows and columns are copied into its padding (extruded), so linear
// filtering at a picture's edge reads the picture itself, as it would read
// clamped edges of a texture of its own. A new page is made on the device
// with no pixels (nothing outside a slot is ever sampled), so it costs no
// upload nor a page-sized buffer; each slot keeps its own pixels on the CPU
// so that a re-created surface can get them back.
//
// Space comes back when a picture goes (its texture calls vacate): a later
// picture that fits the slot takes it, the closest fit first, so a picture
// replaced by one of its size (the dress-up snapshot of every visit) takes
// its slot again instead of new space; a page whose pictures are all gone
// starts afresh, empty, and is dropped by releaseUnusedPages. Memory so stays
// at what the pictures alive at once need, however often they are replaced.
// Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Image;
class Texture2D;

class TextureAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxPicture = 512;
    static constexpr int kPadding = 2;

    static TextureAtlas& shared();
    TextureAtlas() = default;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    static bool fits(int width, int height) { return width <= kMaxPicture && height <= kMaxPicture; }
    // Copies premultiplied pixels onto a page; x, y receive where the picture's
    // top-left pixel went. The page (not retained for the caller), or null when
    // the picture does not fit or no page can be made.
    Texture2D* place(const Image& premultiplied, int& x, int& y);
    // The picture placed at x, y on page is gone; its slot is free again.
    // Nothing happens for a page the atlas no longer holds.
    void vacate(const Texture2D* page, int x, int y);

    // After a re-created surface: uploads every page's pixels again.
    std::size_t restorePages();
    void releaseUnusedPages();
    // Forgets every page (tests, the end of a session).
    void clear();
    std::size_t pageCount() const { return pages_.size(); }
    // Pictures on all pages.
    std::size_t pictureCount() const;

private:
    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;  // padding included
        // The padded picture as uploaded, at the slot's top-left (a picture in
        // a larger freed slot leaves the rest of it alone).
        std::vector<std::uint8_t> pixels;
        int pixelsWide = 0, pixelsHigh = 0;
    };
    struct Page {
        Texture2D* texture = nullptr;  // retained
        int shelfY = 0;       // top of the open shelf
        int shelfHeight = 0;  // tallest slot on it
        int cursorX = 0;      // next free column on it
        std::vector<Slot> used, vacant;
    };
    bool reserve(Page& page, int width, int height, Slot& slot);
    // The vacant slot on a live page that fits width x height (padding
    // included) with the least area, or false.
    bool takeVacant(int width, int height, Page*& page, Slot& slot);
    Page* newPage();
    static void upload(const Page& page, const Slot& slot);
    std::vector<Page> pages_;
};

}  // namespace engine
