// The hand-made trimmed atlas another engine's sprite field draws from: the
// field's pictures cut to their visible pixels (no border kept) and packed in
// rows into one image, with a transparent gutter between them so that linear
// filtering at the quads' edges reads nothing of a neighbour.
//
//   trimmed_atlas DIR [--pictures K]
//
// Writes DIR/atlas.png and DIR/atlas.lua, a Lua table:
//   { width = W, height = H, size = S, quads = { { x, y, w, h, ox, oy }, ... } }
// one quad per picture in picture order: its place in the atlas and the
// offset of its visible pixels inside the S x S picture (pixels, y down).
// The atlas holds premultiplied pixels, as the engine's textures do, so that
// filtered edges blend alike (drawn with LÖVE's "premultiplied" alpha mode).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image.h"
#include "sprite_field.h"

namespace {

constexpr int kAtlasWidth = 256;
constexpr int kGutter = 1;

struct Quad {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas
    int ox = 0, oy = 0;              // of the visible pixels in the picture
    engine::Image pixels;
};

// Cuts each picture to its visible pixels and places the pieces in rows,
// left to right, each row as tall as its tallest piece.
std::vector<Quad> pack(int count, int& atlasHeight) {
    std::vector<Quad> quads;
    int x = kGutter, y = kGutter, rowHeight = 0;
    for (int k = 0; k < count; ++k) {
        Quad q;
        const engine::Image picture = engine::bench::fieldPicture(k);
        if (!picture.opaqueBounds(q.ox, q.oy, q.w, q.h)) q.ox = q.oy = 0, q.w = q.h = 1;
        q.pixels = picture.cropped(q.ox, q.oy, q.w, q.h);
        if (x + q.w + kGutter > kAtlasWidth) {
            x = kGutter;
            y += rowHeight + kGutter;
            rowHeight = 0;
        }
        q.x = x;
        q.y = y;
        x += q.w + kGutter;
        rowHeight = std::max(rowHeight, q.h);
        quads.push_back(std::move(q));
    }
    atlasHeight = y + rowHeight + kGutter;
    return quads;
}

bool write(const std::filesystem::path& dir, const std::vector<Quad>& quads, int atlasHeight) {
    engine::Image atlas(kAtlasWidth, atlasHeight);
    for (const Quad& q : quads)
        for (int row = 0; row < q.h; ++row)
            std::memcpy(atlas.data() + ((q.y + row) * kAtlasWidth + q.x) * 4, q.pixels.data() + row * q.w * 4,
                        static_cast<std::size_t>(q.w) * 4);
    atlas.premultiply();
    if (!atlas.savePng((dir / "atlas.png").string(), true)) return false;

    std::FILE* table = std::fopen((dir / "atlas.lua").string().c_str(), "w");
    if (!table) return false;
    std::fprintf(table, "return { width = %d, height = %d, size = %d, quads = {\n", kAtlasWidth, atlasHeight,
                 engine::bench::kFieldPictureSize);
    for (const Quad& q : quads)
        std::fprintf(table, "  { %d, %d, %d, %d, %d, %d },\n", q.x, q.y, q.w, q.h, q.ox, q.oy);
    std::fprintf(table, "} }\n");
    return std::fclose(table) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int pictures = 100;
    if (argc == 4 && !std::strcmp(argv[2], "--pictures")) pictures = std::atoi(argv[3]);
    if ((argc != 2 && argc != 4) || pictures <= 0) {
        std::fprintf(stderr, "usage: trimmed_atlas DIR [--pictures K]\n");
        return 2;
    }
    int atlasHeight = 0;
    const std::vector<Quad> quads = pack(pictures, atlasHeight);
    if (!write(argv[1], quads, atlasHeight)) {
        std::fprintf(stderr, "trimmed_atlas: cannot write into %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu pictures, %dx%d each visible of %dx%d, atlas %dx%d\n", quads.size(), quads[0].w, quads[0].h,
                engine::bench::kFieldPictureSize, engine::bench::kFieldPictureSize, kAtlasWidth, atlasHeight);
    return 0;
}
