// Font lookup, the fallback face and its log line, metrics and glyph bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/font.h"
#include "engine/log.h"
#include "text/font_fallback.h"
#include "scratch_dir.h"

namespace {

using testing_support::ScratchDir;

// Exercises font lookup by name and size, using real DejaVu faces copied into a scratch asset
// folder. The fixture points the shared search paths at that folder, empties the font cache and
// records log lines, so a test starts from a known set of fonts. Each test then fetches fonts and
// compares their metrics, bitmaps, identity and log output. Search paths, cache, log sink and
// system fallback path are shared by the whole process, so TearDown puts them back for the next
// test.
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public ::testing::Test {
protected:
    // The current paths are saved before they are replaced. The purge follows the switch, so no
    // font resolved through the earlier paths can be served from the cache.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kSystemFont)) << "fonts-dejavu-core is part of the set-up";
        savedPaths_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({assets_.path().string()});
        engine::Font::purgeCache();
        // The sink captures the fixture itself, so it has to be removed before the fixture is
        // destroyed; TearDown does that first.
        sink_ = engine::addLogSink([this](engine::LogLevel, std::string_view text) { lines_.emplace_back(text); });
    }
    void TearDown() override {
        engine::removeLogSink(sink_);
        // Reset for every test, because NoFaceAtAllGivesZeroMetricsNotNull changes this path for
        // the whole process.
        engine::setSystemFallbackFontPath(kSystemFont);
        engine::Font::purgeCache();
        engine::FileUtils::shared().setSearchPaths(savedPaths_);
    }
    // Copies the system font into the asset folder under another name.
    void installFont(const std::string& asName) {
        // copy_file throws when the destination exists, so a test can install each name only once.
        std::filesystem::copy_file(kSystemFont, assets_.path() / asName);
    }
    // Compares whole lines, so a message that merely contains the text is not counted.
    long countLines(const std::string& text) const { return std::count(lines_.begin(), lines_.end(), text); }

    ScratchDir assets_;
    std::vector<std::string> savedPaths_;
    std::vector<std::string> lines_;
    int sink_ = 0;
};

TEST_F(FontTest, NameIsResolvedWithOrWithoutExtension) {
    installFont("angrybirdsregular.ttf");
    installFont("rounded.otf");  // the contents do not need to be OpenType for the lookup
    installFont("exact.ttf");
    // The first two names are found by adding .ttf and .otf, the third is taken as it stands.
    for (const char* name : {"angrybirdsregular", "rounded", "exact.ttf"}) {
        SCOPED_TRACE(name);
        auto font = engine::Font::get(name, 24);
        ASSERT_NE(font, nullptr);
        EXPECT_FALSE(font->isFallback());
        // The font keeps the name that was asked for, not the file name it resolved to.
        EXPECT_EQ(font->name(), name);
        EXPECT_EQ(font->size(), 24);
        EXPECT_GT(font->lineHeight(), 0);
    }
    // The log sink is also a check here: a successful lookup writes nothing.
    EXPECT_TRUE(lines_.empty());
}

TEST_F(FontTest, MetricsScaleWithTheSizeInPoints) {
    installFont("label.ttf");
    auto small = engine::Font::get("label", 20);
    auto large = engine::Font::get("label", 40);
    for (const auto& font : {small, large}) {
        SCOPED_TRACE(font->size());
        // A Latin face: ascender below the size, line height near 1.2 em, descender positive.
        EXPECT_GT(font->ascender(), 0.6f * font->size());
        // The bounds are fractions of the size: at 20 points the ascender must lie between 12 and
        // 22, the descender between 2 and 8, and the line height below 30.
        EXPECT_LT(font->ascender(), 1.1f * font->size());
        EXPECT_GT(font->descender(), 0.1f * font->size());
        EXPECT_LT(font->descender(), 0.4f * font->size());
        EXPECT_GE(font->lineHeight(), font->ascender() + font->descender() - 1);
        EXPECT_LT(font->lineHeight(), 1.5f * font->size());
    }
    // The tolerance covers rounding to whole units: up to 0.5 in the small value doubles to 1, and
    // the large value can add another 0.5.
    EXPECT_NEAR(large->ascender(), 2 * small->ascender(), 1.5f);
    EXPECT_NEAR(large->metrics('H').advance, 2 * small->metrics('H').advance, 1.5f);
}

TEST_F(FontTest, GlyphMetricsAndBitmapsAgree) {
    installFont("label.ttf");
    auto font = engine::Font::get("label", 32);

    const engine::GlyphMetrics h = font->metrics('H');
    EXPECT_GT(h.advance, 10);
    EXPECT_GT(h.width, 10);
    EXPECT_NEAR(h.bearingY, h.height, 1.0f);  // 'H' sits on the baseline
    EXPECT_GE(h.bearingX, 0);
    std::vector<std::uint8_t> bitmap = font->rasterize('H');
    // This has to stop the test on failure, because the row arithmetic below relies on exactly
    // width x height bytes without padding.
    ASSERT_EQ(bitmap.size(), std::size_t(h.width) * h.height);
    EXPECT_EQ(*std::max_element(bitmap.begin(), bitmap.end()), 255);  // solid stems
    // The cross bar: the middle row is inked right across, the top row only at the stems.
    auto inked = [&](int row) {
        // Counts the pixels of one row that are more than about half covered; row 0 is the top of
        // the glyph.
        return std::count_if(bitmap.begin() + row * h.width, bitmap.begin() + (row + 1) * h.width,
                             [](std::uint8_t v) { return v > 128; });
    };
    // For an even height such as 24 this adds rows 11 and 12; for an odd height such as 23 it
    // counts row 11 twice. Either way the two counts together must exceed one full width.
    EXPECT_GT(inked(h.height / 2 + (h.height % 2 ? 0 : -1)) + inked(h.height / 2), h.width);
    EXPECT_LT(inked(0), h.width / 2 + 1);

    const engine::GlyphMetrics g = font->metrics('g');
    // bearingY is the part above the baseline, so a glyph taller than that reaches below it.
    EXPECT_LT(g.bearingY, g.height);  // a descender below the baseline

    const engine::GlyphMetrics space = font->metrics(' ');
    EXPECT_GT(space.advance, 0);
    EXPECT_TRUE(font->rasterize(' ').empty() || space.width * space.height == 0);

    EXPECT_EQ(font->metrics('H').advance, h.advance);  // cached answer matches
}

TEST_F(FontTest, MissingAndBrokenFontsUseTheFallbackAndAreLoggedOnce) {
    assets_.write("broken.ttf", "this is not a font file");
    struct Case {
        const char* name;
    };
    for (Case c : {Case{"angrybirdsregular"}, Case{"broken"}, Case{""}}) {
        SCOPED_TRACE(c.name);
        // countLines compares whole lines, so this has to match the logged text to the letter.
        const std::string line = std::string("font ") + c.name + " not found, using the fallback font";
        auto first = engine::Font::get(c.name, 18);
        // The other size misses the cached instance, which shows that the log line is held back by
        // name and not by instance.
        auto second = engine::Font::get(c.name, 30);  // another size, same name: no second line
        EXPECT_TRUE(first->isFallback());
        EXPECT_TRUE(second->isFallback());
        EXPECT_GT(first->lineHeight(), 0);  // the system face stands in
        EXPECT_EQ(countLines(line), 1);
    }
}

TEST_F(FontTest, FallbackAssetIsPreferredOverTheSystemFont) {
    // The asset fallback is the condensed cut, narrower than the system face.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
                               assets_.path() / "fallback.ttf");
    const float condensed = engine::Font::get("missing", 40)->metrics('M').advance;
    // Without this purge the second lookup of the same name and size would return the condensed
    // font again.
    engine::Font::purgeCache();
    std::filesystem::remove(assets_.path() / "fallback.ttf");
    const float regular = engine::Font::get("missing", 40)->metrics('M').advance;
    // The margin of 1 keeps a mere rounding difference from passing as a narrower face.
    EXPECT_LT(condensed, regular - 1);
}

TEST_F(FontTest, NoFaceAtAllGivesZeroMetricsNotNull) {
    engine::setSystemFallbackFontPath("");
    auto font = engine::Font::get("nothing", 24);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isFallback());
    EXPECT_EQ(font->ascender(), 0);
    EXPECT_EQ(font->descender(), 0);
    EXPECT_EQ(font->lineHeight(), 0);
    const engine::GlyphMetrics m = font->metrics('A');
    EXPECT_EQ(m.advance, 0);
    EXPECT_EQ(m.width * m.height, 0);
    EXPECT_TRUE(font->rasterize('A').empty());
    EXPECT_EQ(font->kerning('A', 'V'), 0);
    EXPECT_EQ(countLines("font nothing not found, using the fallback font"), 1);
}

TEST_F(FontTest, SameNameAndSizeShareOneInstance) {
    installFont("label.ttf");
    auto a = engine::Font::get("label", 24);
    EXPECT_EQ(a, engine::Font::get("label", 24));
    EXPECT_NE(a, engine::Font::get("label", 25));
    // The test still holds the old font, so its address cannot be reused and the comparison below
    // really tells two objects apart.
    engine::Font::purgeCache();
    EXPECT_NE(a, engine::Font::get("label", 24));
    EXPECT_GT(a->lineHeight(), 0);  // a font kept by a label survives the purge
    EXPECT_GT(a->metrics('x').advance, 0);
}

TEST_F(FontTest, NonPositiveSizeDrawsNothingWithoutComplaint) {
    installFont("label.ttf");
    for (float size : {0.0f, -4.0f}) {
        auto font = engine::Font::get("label", size);
        EXPECT_EQ(font->lineHeight(), 0);
        EXPECT_TRUE(font->rasterize('A').empty());
    }
    // The font file exists, so an unusable size must not be reported as a missing font.
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
