// PNG decoding of every colour type to 8-bit RGBA, broken files, saving and pixel operations.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/image.h"
#include "scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing_support::ScratchDir;

// ---- Fixture encoder: writes PNGs with libpng's own writer -------------------------

struct PngFixture {
    // A bundle of everything encode() needs for one PNG. The samples in rows must already be
    // packed for bitDepth, because encode() passes their bytes to libpng without any conversion.
    // An empty palette, an empty paletteAlpha or an unset key means that chunk is not written.
    int width = 0, height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    Bytes paletteAlpha;               // tRNS for a palette
    std::optional<png_color_16> key;  // tRNS colour key for grey or RGB
    std::vector<Bytes> rows;          // packed samples, big-endian 16-bit
};

// libpng calls this with each piece of output it produces, in file order, so appending is enough
// to build the whole file. The target vector is the pointer given to png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Takes the fixture by value because libpng wants non-const pointers to the palette, the alphas,
// the key and the rows. The copy has to stay alive until png_write_end returns.
Bytes encode(PngFixture fixture) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point. The test is then marked as failed and
    // the caller gets an empty vector, which the size check in the colour-type test stops on.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "fixture encoding failed";
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty()) png_set_PLTE(png, info, fixture.palette.data(), static_cast<int>(fixture.palette.size()));
    // A tRNS chunk has two forms. A palette passes an alpha array with its count and no colour;
    // grey and RGB pass no array, a count of 0 and a single colour. A fixture should therefore
    // fill only the one that suits its colour type.
    if (!fixture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, fixture.paletteAlpha.data(), static_cast<int>(fixture.paletteAlpha.size()), nullptr);
    }
    if (fixture.key) png_set_tRNS(png, info, nullptr, 0, &*fixture.key);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (auto& r : fixture.rows) rows.push_back(r.data());
    // png_write_image goes through all seven passes itself when the header says Adam7, so the rows
    // are full-width in both the plain and the interlaced case.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Packs sample values of the given bit depth into a row, most significant bits first.
Bytes packRow(const std::vector<unsigned>& samples, int depth) {
    Bytes row;
    if (depth == 16) {
        // PNG stores 16-bit samples high byte first: 0x1234 becomes 0x12, 0x34.
        for (unsigned s : samples) row.insert(row.end(), {std::uint8_t(s >> 8), std::uint8_t(s & 0xFF)});
        return row;
    }
    if (depth == 8) return Bytes(samples.begin(), samples.end());
    // Rounds up to whole bytes, since each PNG row starts on a byte boundary. Nine 1-bit samples
    // need (9 + 7) / 8 = 2 bytes, nine 4-bit samples need 43 / 8 = 5. The unused bits at the end
    // stay zero.
    row.assign((samples.size() * depth + 7) / 8, 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::size_t bit = i * depth;
        // With depth 2, sample 5 starts at bit 10, so it goes into byte 1 shifted left by 8 - 2 -
        // 2 = 4. Depths 1, 2 and 4 divide 8, so a sample never straddles two bytes. It must be
        // below 1 << depth, or it would spill into its neighbour.
        row[bit / 8] |= std::uint8_t(samples[i] << (8 - depth - bit % 8));
    }
    return row;
}

// ---- Colour-type cases ------------------------------------------------------------

constexpr int kW = 9, kH = 7;  // odd sizes so every Adam7 pass has pixels and rows pad

// A repeatable pseudo-random sample in the range 0 to (1 << depth) - 1. It depends on nothing but
// its arguments, which lets buildCase() ask again for the value of pixel (1, 0) when it sets the
// key. At depth 8, x = 1 with y and channel 0 gives 7919 % 256 = 239.
unsigned sampleAt(int x, int y, int channel, int depth) {
    unsigned max = (1u << depth) - 1;
    // Spreads over the whole range, including both bytes of 16-bit samples.
    return (unsigned(x) * 7919u + unsigned(y) * 104729u + unsigned(channel) * 1299709u) % (max + 1);
}

// Scales so that the largest sample becomes exactly 255, rounding to nearest: 4-bit 7 gives 119,
// 2-bit 1 gives 85. For 16-bit input this differs from taking the high byte: 200 gives 0.78,
// rounded to 1, while its high byte is 0. A decoder that just drops the low byte fails the 16-bit
// cases.
std::uint8_t to8(unsigned v, int depth) {
    return std::uint8_t(std::lround(double(v) * 255.0 / double((1u << depth) - 1)));
}

// One row of kColourCases. The rows are filled by position, so the order of these fields matters.
struct ColourCase {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
    bool transparencyKey;  // tRNS chunk (palette alpha or a colour key)
};

// Builds the PNG for a case and the RGBA pixels a correct decoder must produce.
void buildCase(const ColourCase& c, Bytes& png, Bytes& expected) {
    PngFixture fixture;
    fixture.width = kW;
    fixture.height = kH;
    fixture.colorType = c.colorType;
    fixture.bitDepth = c.depth;
    fixture.interlaced = c.interlaced;
    expected.clear();

    // A full palette for the depth, 2 to 256 entries, so every index that fits in a sample has a
    // colour.
    const unsigned paletteSize = c.colorType == PNG_COLOR_TYPE_PALETTE ? (1u << c.depth) : 0;
    for (unsigned i = 0; i < paletteSize; ++i) {
        // The casts wrap modulo 256, so large indices still give valid bytes. Entry 1 is {42, 244,
        // 101}.
        fixture.palette.push_back({png_byte(i * 37 + 5), png_byte(255 - i * 11), png_byte(i * 101 % 256)});
    }
    if (c.colorType == PNG_COLOR_TYPE_PALETTE && c.transparencyKey) {
        // Gives the first three entries alphas 0, 100 and 200, covering fully and partly
        // transparent colours. The list is deliberately shorter than a 4-bit or 8-bit palette:
        // entries without a tRNS value count as opaque, which the size check on paletteAlpha below
        // mirrors.
        for (unsigned i = 0; i < std::min(paletteSize, 3u); ++i) fixture.paletteAlpha.push_back(png_byte(i * 100));
    }
    const bool grey = c.colorType == PNG_COLOR_TYPE_GRAY;
    const bool rgb = c.colorType == PNG_COLOR_TYPE_RGB;
    // The key is the colour of pixel (1, 0), so that pixel and its equals turn transparent.
    if (c.transparencyKey && (grey || rgb)) {
        png_color_16 key{};
        // Grey images use the gray field and RGB images the other three. Filling all four lets one
        // block serve both. The key holds raw samples at the file's own depth, not 8-bit values.
        key.gray = png_uint_16(sampleAt(1, 0, 0, c.depth));
        key.red = png_uint_16(sampleAt(1, 0, 0, c.depth));
        key.green = png_uint_16(sampleAt(1, 0, 1, c.depth));
        key.blue = png_uint_16(sampleAt(1, 0, 2, c.depth));
        fixture.key = key;
    }

    for (int y = 0; y < kH; ++y) {
        // Each pixel is produced twice from the same samples: raw into samples for the encoder,
        // and converted to RGBA into expected for the comparison.
        std::vector<unsigned> samples;
        for (int x = 0; x < kW; ++x) {
            std::uint8_t r = 0, g = 0, b = 0, a = 255;
            switch (c.colorType) {
                case PNG_COLOR_TYPE_PALETTE: {
                    unsigned index = sampleAt(x, y, 0, c.depth) % paletteSize;
                    samples.push_back(index);
                    r = fixture.palette[index].red, g = fixture.palette[index].green, b = fixture.palette[index].blue;
                    if (index < fixture.paletteAlpha.size()) a = fixture.paletteAlpha[index];
                    break;
                }
                case PNG_COLOR_TYPE_GRAY:
                case PNG_COLOR_TYPE_GRAY_ALPHA: {
                    unsigned v = sampleAt(x, y, 0, c.depth);
                    samples.push_back(v);
                    r = g = b = to8(v, c.depth);
                    if (c.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
                        // Alpha takes channel 3 here as it does for RGBA, so it differs from the
                        // grey value and a decoder that mixes up the two is noticed.
                        unsigned alpha = sampleAt(x, y, 3, c.depth);
                        samples.push_back(alpha);
                        a = to8(alpha, c.depth);
                    } else if (fixture.key && v == fixture.key->gray) {
                        // The match is made on the raw sample. Two 16-bit greys that both scale to
                        // the same 8-bit value are not both transparent unless both equal the key,
                        // so a decoder has to apply the key before it reduces the depth.
                        a = 0;
                    }
                    break;
                }
                default: {  // RGB and RGBA
                    unsigned v[4];
                    for (int ch = 0; ch < 4; ++ch) v[ch] = sampleAt(x, y, ch, c.depth);
                    // Only the first three channels go in for both colour types; the fourth is
                    // added below for RGBA alone.
                    samples.insert(samples.end(), v, v + 3);
                    r = to8(v[0], c.depth), g = to8(v[1], c.depth), b = to8(v[2], c.depth);
                    if (c.colorType == PNG_COLOR_TYPE_RGBA) {
                        samples.push_back(v[3]);
                        a = to8(v[3], c.depth);
                    } else if (fixture.key && v[0] == fixture.key->red && v[1] == fixture.key->green && v[2] == fixture.key->blue) {
                        a = 0;
                    }
                }
            }
            // Appended in reading order, top row first, even for interlaced files, giving 9 * 7 *
            // 4 = 252 bytes per case.
            expected.insert(expected.end(), {r, g, b, a});
        }
        fixture.rows.push_back(packRow(samples, c.depth));
    }
    png = encode(std::move(fixture));
}

// ReadsFromFile uses entry 3 and BrokenDataFailsWithoutCrashing uses entry 15 by index, so add new
// cases at the end.
const ColourCase kColourCases[] = {
    {"palette 1-bit", PNG_COLOR_TYPE_PALETTE, 1, false, false},
    {"palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2, false, false},
    {"palette 4-bit tRNS", PNG_COLOR_TYPE_PALETTE, 4, false, true},
    {"palette 8-bit tRNS interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, true},
    {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
    {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, false, false},
    {"grey 4-bit interlaced", PNG_COLOR_TYPE_GRAY, 4, true, false},
    {"grey 8-bit tRNS", PNG_COLOR_TYPE_GRAY, 8, false, true},
    {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false, false},
    {"grey 16-bit tRNS", PNG_COLOR_TYPE_GRAY, 16, false, true},
    {"grey+alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    {"grey+alpha 16-bit interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, false},
    {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8, false, false},
    {"RGB 8-bit tRNS", PNG_COLOR_TYPE_RGB, 8, false, true},
    {"RGB 16-bit tRNS interlaced", PNG_COLOR_TYPE_RGB, 16, true, true},
    {"RGBA 8-bit", PNG_COLOR_TYPE_RGBA, 8, false, false},
    {"RGBA 8-bit interlaced", PNG_COLOR_TYPE_RGBA, 8, true, false},
    {"RGBA 16-bit", PNG_COLOR_TYPE_RGBA, 16, false, false},
};

TEST(ImageLoad, EveryColourTypeBecomesEightBitRgba) {
    for (const auto& c : kColourCases) {
        SCOPED_TRACE(c.name);
        Bytes png, expected;
        buildCase(c, png, expected);
        // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data
        // and 4 CRC. IHDR data starts at byte 16, which puts the depth at 24, the colour type at
        // 25 and the interlace flag at 28. The assertion keeps those reads inside the vector.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png[25], c.colorType);  // the fixture is what the case says
        EXPECT_EQ(png[24], c.depth);
        EXPECT_EQ(png[28], c.interlaced ? 1 : 0);
        engine::Image image;
        ASSERT_TRUE(image.loadPngFromMemory(png.data(), png.size()));
        EXPECT_EQ(image.width(), kW);
        EXPECT_EQ(image.height(), kH);
        EXPECT_EQ(image.pixels(), expected);
    }
}

TEST(ImageLoad, TransparencyKeyCasesReallyHaveTransparentPixels) {
    // Guards the table above: a key that matched nothing would test nothing.
    for (const auto& c : kColourCases) {
        if (!c.transparencyKey) continue;
        SCOPED_TRACE(c.name);
        Bytes png, expected;
        buildCase(c, png, expected);
        bool anyTransparent = false;
        // Looks at every fourth byte, the alpha. Anything below 255 counts, because palette
        // entries can be partly transparent.
        for (std::size_t i = 3; i < expected.size(); i += 4) anyTransparent |= expected[i] != 255;
        EXPECT_TRUE(anyTransparent);
    }
}

TEST(ImageLoad, ReadsFromFile) {
    ScratchDir dir;
    Bytes png, expected;
    buildCase(kColourCases[3], png, expected);
    // The string is built from iterators, so zero bytes inside the PNG are kept.
    const std::string path = dir.write("p.png", std::string(png.begin(), png.end()));
    engine::Image image;
    ASSERT_TRUE(image.loadPng(path));
    EXPECT_EQ(image.pixels(), expected);
    // The image still holds the picture just loaded, so this also checks that a failed load from a
    // file clears the old content.
    EXPECT_FALSE(image.loadPng(dir.file("missing.png")));
    EXPECT_TRUE(image.empty());
}

// ---- Broken files -----------------------------------------------------------------

// Offset of the first byte of a chunk's data, or npos.
std::size_t chunkData(const Bytes& png, const char* type) {
    // Starts behind the 8-byte signature. A chunk takes 12 bytes besides its data: length, type
    // and CRC. IHDR at 8 therefore gives data at 16, and the next chunk begins at 8 + 12 + 13 =
    // 33. Of several chunks with the same type, the first is found.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        std::uint32_t length = std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0) return at + 8;
        at += 12 + length;
    }
    return std::string::npos;
}

// Rewrites the CRC of the chunk whose data starts at dataAt and is length bytes long.
void fixCrc(Bytes& png, std::size_t dataAt, std::size_t length) {
    // A PNG CRC covers the type and the data but not the length field, so it starts 4 bytes before
    // the data and runs over length + 4 bytes. It is stored high byte first, right behind the
    // data.
    uLong crc = crc32(0, &png[dataAt - 4], static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i) png[dataAt + length + i] = std::uint8_t(crc >> (24 - 8 * i));
}

TEST(ImageLoad, BrokenDataFailsWithoutCrashing) {
    Bytes good, expected;
    buildCase(kColourCases[15], good, expected);  // RGBA 8-bit
    const std::size_t ihdr = chunkData(good, "IHDR");
    const std::size_t idat = chunkData(good, "IDAT");
    ASSERT_NE(ihdr, std::string::npos);
    ASSERT_NE(idat, std::string::npos);

    auto truncated = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + n); };
    // XOR with a non-zero value always changes the byte. The CRC is left alone, so flips inside
    // IHDR or IDAT leave a chunk whose checksum no longer matches.
    auto flipped = [&](std::size_t at) {
        Bytes b = good;
        b[at] ^= 0x5A;
        return b;
    };
    auto hugeWidth = [&] {
        Bytes b = good;
        b[ihdr] = 0x00, b[ihdr + 1] = 0x10, b[ihdr + 2] = 0x00, b[ihdr + 3] = 0x00;  // 1048576 wide
        // With the CRC made valid again, the load cannot be rejected over the checksum. 13 is the
        // fixed length of IHDR data.
        fixCrc(b, ihdr, 13);
        return b;
    };
    auto badDeflate = [&] {
        Bytes b = good;
        b[idat] = 0x00, b[idat + 1] = 0x00;  // not a zlib header; CRC made valid again
        // Reads the chunk's own length, which stands 8 bytes before its data, because the CRC has
        // to be placed and computed over exactly that many bytes.
        std::uint32_t length = std::uint32_t(b[idat - 8]) << 24 | b[idat - 7] << 16 | b[idat - 6] << 8 | b[idat - 5];
        fixCrc(b, idat, length);
        return b;
    };
    auto badColourType = [&] {
        Bytes b = good;
        // The colour type follows width (4 bytes), height (4) and depth (1), so it is byte 9 of
        // the header data.
        b[ihdr + 9] = 5;  // no such colour type
        fixCrc(b, ihdr, 13);
        return b;
    };

    struct Case {
        const char* name;
        Bytes data;
    };
    // Some cuts fall on exact borders. ihdr + 17 keeps the 13 data bytes and the CRC, so the file
    // ends right after IHDR. The last 12 bytes are the whole IEND chunk, which has no data. Both
    // IEND cases still contain all the pixel data, so the loader must read through to the end of
    // the file before it reports success.
    const Case cases[] = {
        {"empty", {}},
        {"signature only", truncated(8)},
        {"inside IHDR", truncated(20)},
        {"after IHDR", truncated(ihdr + 17)},
        {"inside IDAT", truncated(idat + 10)},
        {"one byte short", truncated(good.size() - 1)},
        {"IEND missing", truncated(good.size() - 12)},
        {"IHDR CRC wrong", flipped(ihdr + 2)},
        {"IDAT CRC wrong", flipped(idat + 5)},
        {"signature wrong", flipped(1)},
        {"header too large", hugeWidth()},
        {"deflate stream broken", badDeflate()},
        {"colour type invalid", badColourType()},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a 4x4 picture so that the checks below prove a failed load empties the image
        // and does not leave the old pixels behind.
        engine::Image image(4, 4);
        EXPECT_FALSE(image.loadPngFromMemory(c.data.data(), c.data.size()));
        EXPECT_TRUE(image.empty());
        EXPECT_TRUE(image.pixels().empty());
    }
    engine::Image control;
    EXPECT_TRUE(control.loadPngFromMemory(good.data(), good.size()));  // the mutations were the cause
}

// ---- Saving -----------------------------------------------------------------------

engine::Image gradient(int w, int h) {
    engine::Image image(w, h);
    // Fills all four channels, alpha too, with varied values. The third pixel is {233, 6, 35, 64}:
    // its red is above its alpha, so saving or loading that premultiplied the colours would show
    // up in the round trip.
    for (std::size_t i = 0; i < image.pixels().size(); ++i) image.pixels()[i] = std::uint8_t(i * 29 + i / 7);
    return image;
}

TEST(ImageSave, RoundTripWithAndWithoutAlpha) {
    ScratchDir dir;
    const engine::Image source = gradient(13, 5);
    struct Case {
        bool withAlpha;
        int colourTypeByte;  // IHDR colour type written
    };
    for (Case c : {Case{true, PNG_COLOR_TYPE_RGBA}, Case{false, PNG_COLOR_TYPE_RGB}}) {
        SCOPED_TRACE(c.withAlpha ? "with alpha" : "without alpha");
        const std::string path = dir.file(c.withAlpha ? "rgba.png" : "rgb.png");
        ASSERT_TRUE(source.savePng(path, c.withAlpha));
        std::string file = testing_support::readAll(path);
        ASSERT_GT(file.size(), 33u);
        EXPECT_EQ(static_cast<std::uint8_t>(file[25]), c.colourTypeByte);

        engine::Image back;
        ASSERT_TRUE(back.loadPng(path));
        ASSERT_EQ(back.width(), 13);
        ASSERT_EQ(back.height(), 5);
        Bytes expected = source.pixels();
        if (!c.withAlpha) {
            // A file without alpha loads as opaque, and the colours must come back unchanged,
            // neither scaled by the dropped alpha nor blended with a background.
            for (std::size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
        }
        EXPECT_EQ(back.pixels(), expected);
    }
}

TEST(ImageSave, OverwritesAnExistingFile) {
    ScratchDir dir;
    // The old content is much longer than a 2x2 PNG and is no PNG itself, so loading works only if
    // the save replaced it from the first byte.
    const std::string path = dir.write("snap.png", std::string(100000, 'x'));
    ASSERT_TRUE(gradient(2, 2).savePng(path, true));
    engine::Image back;
    ASSERT_TRUE(back.loadPng(path));
    EXPECT_EQ(back.pixels(), gradient(2, 2).pixels());
}

TEST(ImageSave, FailsForEmptyImageOrUnwritablePath) {
    ScratchDir dir;
    EXPECT_FALSE(engine::Image().savePng(dir.file("empty.png"), true));
    // A refused save must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
    // Saving does not create missing parent directories.
    EXPECT_FALSE(gradient(2, 2).savePng(dir.file("no/such/dir/x.png"), true));
    EXPECT_FALSE(gradient(2, 2).savePng(dir.path().string(), false));  // a directory
}

// ---- Pixel operations -------------------------------------------------------------

TEST(ImagePixels, PremultiplyAndUnpremultiply) {
    struct Case {
        std::uint8_t straight[4];
        std::uint8_t premultiplied[4];
        std::uint8_t restored[4];  // unpremultiply of the premultiplied pixel
    };
    // Both directions round to nearest. In the third case 1 * 128 / 255 = 0.502 becomes 1, and
    // going back 1 * 255 / 128 = 1.99 becomes 2, so low alpha loses precision and restored can
    // differ from straight. With alpha 0 the colour is gone for good and the result is all zero,
    // without a division by zero.
    const Case cases[] = {
        {{200, 100, 50, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {{200, 100, 50, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{255, 128, 1, 128}, {128, 64, 1, 128}, {255, 128, 2, 128}},
        {{10, 20, 30, 51}, {2, 4, 6, 51}, {10, 20, 30, 51}},
        {{255, 255, 255, 1}, {1, 1, 1, 1}, {255, 255, 255, 1}},
    };
    for (const auto& c : cases) {
        engine::Image image(1, 1);
        std::memcpy(image.data(), c.straight, 4);
        image.premultiply();
        EXPECT_EQ(Bytes(image.data(), image.data() + 4), Bytes(c.premultiplied, c.premultiplied + 4));
        // Works on the output of premultiply(), since both calls change the pixels in place.
        image.unpremultiply();
        EXPECT_EQ(Bytes(image.data(), image.data() + 4), Bytes(c.restored, c.restored + 4));
    }
}

TEST(ImagePixels, UnpremultiplyClampsInvalidColours) {
    engine::Image image(1, 1);
    const std::uint8_t pixel[4] = {200, 50, 0, 100};  // red above alpha cannot be premultiplied
    std::memcpy(image.data(), pixel, 4);
    image.unpremultiply();
    // Red is 200 * 255 / 100 = 510, limited to 255 where a plain cast would wrap to 254. Green is
    // 127.5, rounded to 128. Alpha itself is not changed.
    EXPECT_EQ(Bytes(image.data(), image.data() + 4), (Bytes{255, 128, 0, 100}));
}

TEST(ImagePixels, FlipVerticallyReversesRows) {
    for (int height : {1, 2, 3, 4}) {
        SCOPED_TRACE(height);
        engine::Image image(2, height);
        // A row is 2 pixels of 4 bytes, so 8 bytes, all set to y + 1. With height 3 the rows 1, 2,
        // 3 become 3, 2, 1, which is height - y. Heights 1 and 3 have a middle row that must stay
        // in place.
        for (int y = 0; y < height; ++y) std::memset(image.data() + y * 8, y + 1, 8);
        image.flipVertically();
        for (int y = 0; y < height; ++y) EXPECT_EQ(image.data()[y * 8 + 5], height - y);
    }
    engine::Image none;
    // Flipping an image without rows must be harmless and leave it empty.
    none.flipVertically();
    EXPECT_TRUE(none.empty());
}

TEST(ImagePixels, NewImageIsTransparentBlackOrEmpty) {
    engine::Image image(3, 2);
    EXPECT_EQ(image.pixels(), Bytes(3 * 2 * 4, 0));
    EXPECT_FALSE(image.empty());
    // One zero or negative dimension is enough to make the image empty, whatever the other one is.
    EXPECT_TRUE(engine::Image(0, 5).empty());
    EXPECT_TRUE(engine::Image(-1, 5).pixels().empty());
}

}  // namespace
