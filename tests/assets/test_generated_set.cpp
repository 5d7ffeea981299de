// The generated set against the manifest: every file exists and decodes as what its name says,
// pictures have the listed size, sounds are audible, particle definitions carry every key the
// loader reads and a usable texture, the font loads; garments worn at their places lie on every
// kid (the manifest's pixel rules) and each dress-up thumbnail shows its own garment.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>

#include "asset_manifest.h"
#include "media_probe.h"
#include "pixel_check.h"
#include "scratch_dir.h"

using assets::AssetManifest;
using assets::ManifestCheck;
using assets::ManifestEntry;
using assets::MediaProbe;
using assets::PixelCheck;

namespace {

// Checks the generated assets against the manifest, which is parsed once on first use and shared
// by the tests. Most tests select entries by kind, turn them into paths and compare what the
// decoders report with what the entry or the file name promises. The garment and character tests
// work on pixels instead: they load pictures as RGBA, map one picture's pixels onto another's
// about their centres, and compare opacity or colour. Since a loop over nothing would pass, the
// tests also assert how many items they found or checked.
const AssetManifest& manifest() {
    static const AssetManifest m = [] {
        std::string error;
        auto loaded = AssetManifest::load(GRUBBINS_SOURCE_DIR "/assets/manifest.txt", &error);
        // A fatal assertion cannot be used in a lambda that returns a value. The failure is
        // recorded here, and the empty manifest returned instead makes the tests that count
        // entries fail as well.
        if (!loaded) ADD_FAILURE() << error;
        return loaded ? *loaded : AssetManifest{};
    }();
    return m;
}

std::string pathOf(const ManifestEntry& e) { return std::string(GRUBBINS_ASSETS_DIR) + "/" + e.name; }

// The pointers refer to the static manifest's own entries and stay valid for the whole run. An
// unknown kind gives an empty list, so callers assert the size before looping.
std::vector<const ManifestEntry*> entriesOf(const std::string& kind) {
    std::vector<const ManifestEntry*> out;
    for (const auto& e : manifest().entries())
        if (e.kind == kind) out.push_back(&e);
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test guards the subtraction, which would wrap around for a name shorter than the
    // tail. Letter case matters.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(GeneratedSet, EveryListedFileExists) {
    ASSERT_FALSE(manifest().entries().empty());
    // The order inside the condition matters: file_size throws for a missing path, so it is asked
    // only once the path is known to be a regular file. EXPECT lets one run report every missing
    // file.
    for (const auto& e : manifest().entries())
        EXPECT_TRUE(std::filesystem::is_regular_file(pathOf(e)) && std::filesystem::file_size(pathOf(e)) > 0)
            << e.name << " is missing from " << GRUBBINS_ASSETS_DIR;
}

TEST(GeneratedSet, PicturesArePngsOfTheListedSize) {
    auto pictures = entriesOf("picture");
    ASSERT_GT(pictures.size(), 600u);
    for (const auto* e : pictures) {
        std::string error;
        auto png = MediaProbe::pngFile(pathOf(*e), &error);
        // Fatal because the lines below dereference the result. A wrong size, in contrast, is
        // reported and the loop goes on.
        ASSERT_TRUE(png) << e->name << ": " << error;
        EXPECT_EQ(png->width, e->width) << e->name;
        EXPECT_EQ(png->height, e->height) << e->name;
        // Only the strips' spacer is meant to be fully transparent; anything else drawn empty
        // is a broken recipe.
        if (e->recipe == "blank")
            EXPECT_EQ(png->visiblePixels, 0) << e->name;
        else
            EXPECT_GT(png->visiblePixels, 0) << e->name << " is fully transparent";
    }
}

TEST(GeneratedSet, SoundsDecodeInTheFormatTheirNameSays) {
    auto sounds = entriesOf("sound");
    ASSERT_GT(sounds.size(), 40u);
    for (const auto* e : sounds) {
        std::string error;
        auto info = MediaProbe::sound(pathOf(*e), &error);
        ASSERT_TRUE(info) << e->name << ": " << error;
        // A name with any other ending is held to the MP3 expectations.
        if (endsWith(e->name, ".m4a")) {
            EXPECT_EQ(info->codec, "aac") << e->name;
            // FFmpeg names this container by a comma-separated list of formats, so the test
            // searches in it; the MP3 container has a single name and is compared whole.
            EXPECT_NE(info->container.find("m4a"), std::string::npos) << e->name << " in " << info->container;
        } else {
            EXPECT_EQ(info->codec, "mp3float") << e->name;
            EXPECT_EQ(info->container, "mp3") << e->name;
        }
        EXPECT_EQ(info->sampleRate, 44100) << e->name;
        // The length comes from decoded frames, not from the container's header. At 44100 Hz the
        // limits below are 2205 and 529200 frames.
        double seconds = static_cast<double>(info->frames) / info->sampleRate;
        EXPECT_GT(seconds, 0.05) << e->name;
        EXPECT_LT(seconds, 12.0) << e->name;
        // The peak also stays 0 when the sample format could not be read, so unknown levels fail
        // here rather than pass unnoticed.
        EXPECT_GT(info->peak, 0.1) << e->name << " is (nearly) silent";
    }
}

TEST(GeneratedSet, MusicIsAStereoLoopOfSomeSeconds) {
    // The lookup uses the exact spelling, space included.
    const ManifestEntry* music = manifest().find("BG Low.mp3");
    ASSERT_NE(music, nullptr);
    std::string error;
    auto info = MediaProbe::sound(pathOf(*music), &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->channels, 2);
    double seconds = static_cast<double>(info->frames) / info->sampleRate;
    // Tighter limits than the general sound test, which would accept a music file of a fraction of
    // a second.
    EXPECT_GT(seconds, 5.0);
    EXPECT_LT(seconds, 11.0);
}

// The keys the particle loader reads (README.md lists them too).
const char* const kParticleKeys[] = {
    "configName", "emitterType", "maxParticles", "duration", "emissionRate", "particleLifespan",
    "particleLifespanVariance", "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance", "startColorRed",
    "startColorGreen", "startColorBlue", "startColorAlpha", "startColorVarianceRed", "startColorVarianceGreen",
    "startColorVarianceBlue", "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
    "finishColorAlpha", "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
    "finishColorVarianceAlpha", "sourcePositionx", "sourcePositiony", "sourcePositionVariancex",
    "sourcePositionVariancey", "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
    "rotatePerSecond", "rotatePerSecondVariance", "blendFuncSource", "blendFuncDestination", "textureFileName",
    "textureImageData"};

TEST(GeneratedSet, ParticleDefinitionsCarryEveryKeyAndATexture) {
    auto particles = entriesOf("particle");
    ASSERT_EQ(particles.size(), 6u);
    int embedded = 0;
    for (const auto* e : particles) {
        pugi::xml_document doc;
        auto parsed = doc.load_file(pathOf(*e).c_str());
        ASSERT_TRUE(parsed) << e->name << ": " << parsed.description();
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << e->name << " is not a property list";
        std::map<std::string, pugi::xml_node> values;
        // A property list alternates key and value elements as siblings. pugixml drops blank text
        // and comments by default, so the next sibling of a key is its value. A repeated key keeps
        // the last value, and keys of nested dictionaries are not visited.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.text().get()] = key.next_sibling();
        // Uses count because operator[] would insert an empty node for a missing key and so make
        // it look present.
        for (const char* key : kParticleKeys) EXPECT_TRUE(values.count(key)) << e->name << " lacks " << key;
        // A missing key has already been reported above; this leaves out follow-up failures for
        // the same definition.
        if (!values.count("maxParticles") || !values.count("textureFileName")) continue;
        EXPECT_GT(values["maxParticles"].text().as_int(), 0) << e->name;
        EXPECT_GT(values["particleLifespan"].text().as_double(), 0) << e->name;
        std::string data = values["textureImageData"].text().get();
        std::string texture = values["textureFileName"].text().get();
        // Embedded data takes precedence, and its layers are undone in order: base64 to gzip
        // bytes, gzip to PNG bytes, PNG to pixels. Without it, the texture name must lead to a
        // picture of the manifest.
        if (!data.empty()) {
            ++embedded;
            auto packed = MediaProbe::base64(data);
            ASSERT_TRUE(packed) << e->name << ": textureImageData is not base64";
            auto png = MediaProbe::gunzip(*packed);
            ASSERT_TRUE(png) << e->name << ": textureImageData is not gzip data";
            std::string error;
            EXPECT_TRUE(MediaProbe::png(*png, &error)) << e->name << ": embedded texture: " << error;
        } else {
            const ManifestEntry* t = manifest().find(texture);
            ASSERT_TRUE(t && t->kind == "picture") << e->name << " names texture " << texture << ", not in the manifest";
            EXPECT_TRUE(std::filesystem::is_regular_file(pathOf(*t))) << texture;
        }
    }
    // Makes sure the unpacking branch above really ran for some definition.
    EXPECT_GE(embedded, 1) << "at least one definition carries its texture inside";
}

TEST(GeneratedSet, FontLoadsWithTheGlyphsOfTheLabels) {
    auto fonts = entriesOf("font");
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0]->name, "angrybirdsregular.ttf");
    FT_Library library;
    // FreeType functions return 0 on success.
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, pathOf(*fonts[0]).c_str(), 0, &face), 0) << "FreeType cannot open the font";
    EXPECT_TRUE(FT_IS_SCALABLE(face));
    // Glyph index 0 stands for a character the font does not have. The space is tested like the
    // others, and the text is plain ASCII, so the cast from char cannot go negative.
    for (char c : std::string("AdColony Video Compelte 0123456789!?"))
        EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u) << "no glyph for '" << c << "'";
    // The face belongs to the library and is released before it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// --- What the pictures show: garments worn on every kid, thumbnails of their garments ---

struct Rgba {
    // A width of 0 means that the picture could not be read; callers test it before they use at().
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // Four bytes per pixel in the order red, green, blue, alpha, row by row from the top. In a
    // picture 40 wide, (3, 2) starts at (2 * 40 + 3) * 4 = 332. There is no range check, so
    // callers keep x and y inside.
    const unsigned char* at(int x, int y) const { return pixels.data() + (std::size_t(y) * width + x) * 4; }
};

Rgba readRgba(const std::string& path) {
    Rgba out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // The begin call fills in the file's own format; replacing it before the finish call asks
    // libpng to convert. The buffer size depends on the format and is therefore computed after
    // this.
    image.format = PNG_FORMAT_RGBA;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // The size is stored only after a full decode, so a damaged file keeps width 0 although its
    // pixel buffer was allocated.
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        out.width = int(image.width);
        out.height = int(image.height);
    }
    png_image_free(&image);
    return out;
}

void writeRgba(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = unsigned(w);
    image.height = unsigned(h);
    image.format = PNG_FORMAT_RGBA;
    // The stride of 0 means tightly packed rows, which is how the vector is laid out. A fatal
    // failure leaves this function but not the calling test.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) << path;
}

// An opaque w x h block, transparent elsewhere in a picture of the given size.
void writeBlock(const std::string& path, int width, int height, int x0, int y0, int w, int h) {
    // Starts fully transparent; the loops set alpha alone, so the block is opaque black. The block
    // must lie inside the picture, as nothing clips it.
    std::vector<unsigned char> rgba(std::size_t(width) * height * 4, 0);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) rgba[(std::size_t(y) * width + x) * 4 + 3] = 255;
    writeRgba(path, width, height, rgba);
}

TEST(GarmentFit, EveryWornRuleOfTheManifestHoldsOnTheGeneratedPictures) {
    int rules = 0;
    for (const ManifestCheck& check : manifest().checks()) {
        if (!PixelCheck::handles(check.kind)) continue;
        ++rules;
        // Evaluation gives a text instead of stopping, so every broken rule is listed with its
        // line in the manifest.
        const std::string problem = PixelCheck::evaluate(check, manifest(), GRUBBINS_ASSETS_DIR);
        EXPECT_TRUE(problem.empty()) << "manifest.txt:" << check.line << ": " << problem;
    }
    // Seven categories for each of the four kids.
    EXPECT_GE(rules, 28);
}

TEST(GarmentFit, AWornRuleFailsForAPieceBesideTheKidAndForBadWords) {
    testing_support::ScratchDir dir;
    // The kid: a 40 x 40 picture, opaque in its left half. The piece: 10 x 10, all opaque.
    writeBlock(dir.file("kid.png"), 40, 40, 0, 0, 20, 40);
    // With pictures centred on their placements, the kid at x 100 spans 80 to 120 and is opaque
    // from 80 to 100. The piece at 95 covers 90 to 100, fully on it; at 110 it covers 105 to 115,
    // fully off; at 100 it covers 95 to 105, so half lies on it, which misses the default 90
    // percent but meets min=50.
    writeBlock(dir.file("piece.png"), 10, 10, 0, 0, 10, 10);
    std::string error;
    // The manifest supplies the names and sizes while the pixels come from the blocks written
    // above. The faulty rules still have to parse, because they are meant to fail in evaluate.
    auto m = AssetManifest::parse("picture \"kid.png\" 40x40 blank\npicture \"piece.png\" 10x10 blank\n"
                                  "check worn \"piece.png\"@95,100 \"kid.png\"@100,100\n"
                                  "check worn \"piece.png\"@110,100 \"kid.png\"@100,100\n"
                                  "check worn \"piece.png\"@100,100 \"kid.png\"@100,100\n"
                                  "check worn \"piece.png\"@100,100 \"kid.png\"@100,100 min=50\n"
                                  "check worn \"piece.png\"@100,100 \"kid.png\"@100,100:s\n"
                                  "check worn \"piece.png\"@100,100 \"kid.png\"@100,100 min=0\n"
                                  "check worn \"piece.png\"@100,100\n"
                                  "check worn \"cloak.png\"@100,100 \"kid.png\"@100,100\n",
                                  &error);
    ASSERT_TRUE(m) << error;
    struct Case {
        bool holds;
        const char* why;
    } cases[] = {{true, "on the kid's opaque half"},
                 {false, "on the transparent half"},
                 {false, "half on, half off"},
                 {true, "half is enough when said"},
                 {false, "a scaled placement"},
                 {false, "min=0"},
                 {false, "no part"},
                 {false, "no such picture"}};
    // Case i describes check i, so the table and the manifest lines must keep the same order and
    // number.
    ASSERT_EQ(m->checks().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        // Compares only whether a problem was found, not its wording.
        EXPECT_EQ(PixelCheck::evaluate(m->checks()[i], *m, dir.path().string()).empty(), cases[i].holds);
    }
}

// Each thumbnail is the garment drawn small on a card: over the garment's own outline the
// thumbnail's colours are that garment's, closer than any other item's of the category.
TEST(GarmentFit, EachDressUpThumbnailShowsItsOwnGarment) {
    struct Category {
        const char* thumbs;
        const char* garments;
        double hx, hy;  // half extents the thumbnail fits in its card (reference units)
    } categories[] = {
        {"Shirts_thumbs (%d).png", "Dress_shirt_%d.png", 150, 125},
        {"Pants_thumbs (%d).png", "Dress_pent_%d.png", 135, 125},
        {"Socks_thumbs (%d).png", "dress_shock_%d.png", 110, 55},
        {"Shoes_Thumbs (%d).png", "Dress_shoes_%d.png", 120, 40},
        {"Caps_Thumbs (%d).png", "dress_cap_%d.png", 140, 75},
        {"Goggles_Thumbs (%d).png", "Dress_goggle_%d.png", 115, 45},
        {"Lockets_thumbs (%d).png", "Dress_locket_%d.png", 55, 65},
    };
    // Puts the number in place of the first "%d"; the pattern must contain one.
    auto named = [](const char* pattern, int n) {
        std::string s = pattern;
        s.replace(s.find("%d"), 2, std::to_string(n));
        return std::string(GRUBBINS_ASSETS_DIR) + "/" + s;
    };
    int checked = 0;
    for (const Category& c : categories) {
        std::vector<Rgba> garments;
        // Loaded once per category, since each of its ten thumbnails is compared with all ten
        // garments. Item m sits at index m - 1.
        for (int m = 1; m <= 10; ++m) garments.push_back(readRgba(named(c.garments, m)));
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(named(c.thumbs, n));
            const Rgba thumb = readRgba(named(c.thumbs, n));
            ASSERT_GT(thumb.width, 0);
            // Thumbnail pixels per garment pixel, the smaller ratio winning so that both extents
            // fit. A 168 x 118 shirt thumbnail would give 150 / 300 = 0.5 and 100 / 250 = 0.4,
            // hence 0.4.
            const double k = std::min((thumb.width - 18) / (2 * c.hx), (thumb.height - 18) / (2 * c.hy));
            // Mean colour distance to each item over that item's opaque outline.
            std::vector<double> distance(10, 1e9);
            long long shown = 0;
            for (int m = 0; m < 10; ++m) {
                const Rgba& g = garments[m];
                ASSERT_GT(g.width, 0);
                double sum = 0;
                long long count = 0;
                for (int v = 0; v < thumb.height; ++v) {
                    for (int u = 0; u < thumb.width; ++u) {
                        // Takes the centre of the thumbnail pixel, measures it from the picture's
                        // centre and scales it back to the garment. With k 0.4, a thumbnail 168
                        // wide and a garment 300 wide, u = 83 is -0.5 from the centre, thus -1.25
                        // in the garment, and lands in column 148.
                        const int gi = int(g.width / 2.0 + (u + 0.5 - thumb.width / 2.0) / k);
                        const int gj = int(g.height / 2.0 + (v + 0.5 - thumb.height / 2.0) / k);
                        // The range tests must come before at(), which has none. Pixels that are
                        // not almost opaque are left out because the card's colour would mix into
                        // them in the thumbnail.
                        if (gi < 0 || gj < 0 || gi >= g.width || gj >= g.height || g.at(gi, gj)[3] < 250) continue;
                        const unsigned char* a = thumb.at(u, v);
                        const unsigned char* b = g.at(gi, gj);
                        // The bytes are promoted to int, so the differences may be negative before
                        // abs. One pixel adds between 0 and 765.
                        sum += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                        ++count;
                    }
                }
                // Averaging keeps large and small garments comparable. An item without a single
                // compared pixel keeps the huge start value and cannot win.
                if (count > 0) distance[m] = sum / count;
                if (m == n - 1) shown = count;
            }
            // At least a twentieth of the thumbnail must be compared, or the colour test would
            // rest on a handful of pixels.
            EXPECT_GT(shown, thumb.width * thumb.height / 20) << "the garment hardly shows";
            for (int m = 0; m < 10; ++m) {
                if (m != n - 1) {
                    // Strictly smaller, so two items that match equally well fail too.
                    EXPECT_LT(distance[n - 1], distance[m]) << "looks more like item " << m + 1;
                }
            }
            ++checked;
        }
    }
    // Seven categories of ten thumbnails.
    EXPECT_EQ(checked, 70);
}

}  // namespace

// --- The character select: the kid behind the front one ---

// The turntable stands the kid behind at half the front kid's scale on the same centre, so
// every visible pixel of it must fall where the front kid is opaque, for every pair of kids.
TEST(CharacterSelect, NothingOfTheKidBehindShowsAroundTheFrontKid) {
    auto portrait = [](int kid) {
        return readRgba(std::string(GRUBBINS_ASSETS_DIR) + "/choose_char" + std::to_string(kid) + ".png");
    };
    constexpr double kBehind = 0.5;  // the back place's scale over the front place's
    for (int front = 1; front <= 4; ++front) {
        const Rgba f = portrait(front);
        ASSERT_GT(f.width, 0);
        for (int back = 1; back <= 4; ++back) {
            // The remaining twelve ordered pairs are all tested, since swapping front and back
            // changes the result.
            if (back == front) continue;
            SCOPED_TRACE("kid " + std::to_string(back) + " behind kid " + std::to_string(front));
            const Rgba b = portrait(back);
            // Equal sizes, together with the scale of one half, keep the mapped position inside
            // the front picture. That is why at() is called below without a range test.
            ASSERT_EQ(b.width, f.width);
            ASSERT_EQ(b.height, f.height);
            long long peeking = 0;
            for (int j = 0; j < b.height; ++j) {
                for (int i = 0; i < b.width; ++i) {
                    // Faint pixels of the kid behind, up to alpha 32, do not count as visible.
                    if (b.at(i, j)[3] <= 32) continue;
                    // Shrinks the distance from the centre by half. In a picture 100 wide, column
                    // 0 maps to 25.25 and column 99 to 74.75, so the kid behind falls on columns
                    // 25 to 74 of the front one.
                    const int fi = int(std::floor(f.width / 2.0 + (i + 0.5 - b.width / 2.0) * kBehind));
                    const int fj = int(std::floor(f.height / 2.0 + (j + 0.5 - b.height / 2.0) * kBehind));
                    // Slightly soft front pixels, from alpha 224, still count as covering;
                    // anything thinner would let the kid behind show through.
                    if (f.at(fi, fj)[3] < 224) ++peeking;
                }
            }
            EXPECT_EQ(peeking, 0);
        }
    }
}
