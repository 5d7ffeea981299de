// Labels: size from font metrics, line breaks and wrapping, alignment in a
// box, text changes, and a font that cannot be found at all.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/director.h"
#include "engine/font.h"
#include "engine/glyph_atlas.h"
#include "engine/label.h"
#include "null_render_device.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine_fixture.h"
#include "text/font_fallback.h"
#include "picture_files.h"

namespace {

using engine::Label;
using engine::RefPtr;
using engine::TextAlignment;
using engine::VerticalTextAlignment;

const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives each test a real font file under the name labelface and the font object for it at size 20.
// The tests compute expected sizes from font_ and do not hard-code pixel counts.
class LabelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A failed assertion here makes gtest skip the test body, so the tests can rely on font_
        // being set.
        ASSERT_TRUE(std::filesystem::exists(kSystemFont));
        std::filesystem::copy_file(kSystemFont, pictures_.dir().path() / "labelface.ttf");
        // Purged before and after each test, so that no font kept from one test is handed to the
        // next, whose scratch directory is a different one.
        engine::Font::purgeCache();
        font_ = engine::Font::get("labelface", 20);
        // Makes sure the copied file was really found under its name; a substitute face would
        // leave the lookup by name untested.
        ASSERT_FALSE(font_->isFallback());
    }
    void TearDown() override {
        // The fixture gives up its own reference before the purge and before the engine shuts
        // down. The base class goes last, the reverse of SetUp().
        font_.reset();
        engine::Font::purgeCache();
        EngineTest::TearDown();
    }
    // Width of a string from the font itself, as the layout should add it up.
    float width(const std::u32string& s) const {
        // Adds every advance, plus kerning between neighbours only: "Hi" is advance(H) +
        // kerning(H, i) + advance(i). Nothing is added after the last character, and an empty
        // string gives 0.
        float w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            w += font_->metrics(s[i]).advance;
            if (i + 1 < s.size()) w += font_->kerning(s[i], s[i + 1]);
        }
        return w;
    }

    // Declared before font_, so it is destroyed after it.
    testing_support::PictureFiles pictures_;
    std::shared_ptr<engine::Font> font_;
};

TEST_F(LabelTest, OneLineIsAsWideAsItsGlyphsAndOneLineHigh) {
    RefPtr<Label> label(Label::create("Play", "labelface", 20));
    EXPECT_EQ(label->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_EQ(label->lines().size(), 1u);
    EXPECT_FLOAT_EQ(label->lines()[0].width, width(U"Play"));
    // The line keeps its exact fractional width, while the label's size is rounded up to whole
    // units.
    EXPECT_EQ(label->contentSize().width, std::ceil(width(U"Play")));
    EXPECT_EQ(label->contentSize().height, std::ceil(font_->lineHeight()));
    // Four letters with bitmaps, each inside the label's box.
    ASSERT_EQ(label->glyphs().size(), 4u);
    for (const Label::PlacedGlyph& g : label->glyphs()) {
        const engine::GlyphMetrics m = font_->metrics(g.codepoint);
        EXPECT_GE(g.origin.x, 0);
        // origin is the corner with the smallest x and y, so adding the bitmap's size gives the
        // opposite corner. One unit of slack allows for bitmaps that reach slightly past the
        // advance or the line.
        EXPECT_LE(g.origin.x + static_cast<float>(m.width), label->contentSize().width + 1);
        EXPECT_GE(g.origin.y, -1);
        EXPECT_LE(g.origin.y + static_cast<float>(m.height), label->contentSize().height + 1);
    }
    EXPECT_LT(label->glyphs()[0].origin.x, label->glyphs()[1].origin.x);
}

TEST_F(LabelTest, LabelsOfOneFontShareOneAtlasPageAndOneDrawCall) {
    engine::Scene* scene = engine::Scene::create();
    Label* a = Label::create("Wash", "labelface", 20);
    Label* b = Label::create("the kids", "labelface", 20);
    a->setPosition(100, 100);
    b->setPosition(100, 200);
    scene->addChild(a);
    scene->addChild(b);
    director().runWithScene(scene);
    // Draw calls exist only after a frame has run, so this step must come before drawsThisFrame()
    // is read.
    director().stepFrame(1.0f / 60);

    const auto& draws = director().nullDevice().drawsThisFrame();
    ASSERT_EQ(draws.size(), 1u);  // every glyph of both labels in one batch
    // One quad per glyph with a bitmap (the space has none).
    EXPECT_EQ(draws[0].indexCount, 6 * (a->glyphs().size() + b->glyphs().size()));
    EXPECT_EQ(b->glyphs().size(), 7u);
    const auto* page = director().nullDevice().texture(draws[0].texture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width, engine::GlyphAtlas::kPageSize);

    // Must return the atlas the labels drew from; a new one would have no glyphs yet and fail the
    // count of 9.
    auto atlas = engine::GlyphAtlas::forFont(font_);
    EXPECT_EQ(atlas->pageCount(), 1u);
    EXPECT_EQ(atlas->glyphCount(), 9u);  // W a s h t e k i d: the letters both share (s, h) are rasterised once
}

TEST_F(LabelTest, AFullPageOpensTheNextOne) {
    // At size 120 the 52 letters need more room than one page offers, which the page count below
    // confirms.
    auto font = engine::Font::get("labelface", 120);
    auto atlas = engine::GlyphAtlas::forFont(font);
    std::size_t placed = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c) placed += atlas->glyph(c) != nullptr;
    for (char32_t c = U'a'; c <= U'z'; ++c) placed += atlas->glyph(c) != nullptr;
    EXPECT_EQ(placed, 52u);
    EXPECT_GT(atlas->pageCount(), 1u);
    EXPECT_EQ(atlas->glyph(U' '), nullptr);  // nothing to draw, nothing placed
    // Asking again gives the same place.
    const auto* first = atlas->glyph(U'A');
    ASSERT_NE(first, nullptr);
    // Copies the rectangle, so the second lookup is compared with the earlier value and not with
    // the same memory.
    const engine::Rect where = first->pixels;
    EXPECT_EQ(atlas->glyph(U'A')->pixels, where);
}

TEST_F(LabelTest, LineBreaksStackLinesOneLineHeightApart) {
    RefPtr<Label> label(Label::create("Yes\nNo way", "labelface", 20));
    ASSERT_EQ(label->lines().size(), 2u);
    EXPECT_EQ(label->lines()[1].text, U"No way");
    // Baselines grow downwards, so the second line has the larger value.
    EXPECT_FLOAT_EQ(label->lines()[1].baseline - label->lines()[0].baseline, font_->lineHeight());
    // Rounded once over the sum, not per line: two lines of 23.3 would give 47, not 48.
    EXPECT_EQ(label->contentSize().height, std::ceil(2 * font_->lineHeight()));
    EXPECT_EQ(label->contentSize().width, std::ceil(width(U"No way")));
}

TEST_F(LabelTest, BoxWidthWrapsBetweenWordsAndBreaksLongWords) {
    // Wide enough for the first two words with one unit to spare, but not for a third. The
    // 20-letter word at the end is wider than this, so it can only meet the width check below by
    // being split.
    const float box = width(U"wash the") + 1;
    RefPtr<Label> label(Label::create("wash the muddy kid Supercalifragilistic", "labelface", 20, {box, 0},
                                      TextAlignment::Left));
    ASSERT_GE(label->lines().size(), 3u);
    // The space at which the line was broken does not stay in its text.
    EXPECT_EQ(label->lines()[0].text, U"wash the");
    for (const auto& line : label->lines()) {
        EXPECT_LE(line.width, box) << std::string(line.text.begin(), line.text.end());
        EXPECT_FALSE(line.text.empty());
    }
    EXPECT_EQ(label->contentSize().width, box);  // the box, not the text
}

struct AlignCase {
    TextAlignment horizontal;
    VerticalTextAlignment vertical;
    float xFraction;    // of the free width
    float topFraction;  // of the free height
};

class LabelAlign : public LabelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlign, PlacesTheTextInTheBox) {
    const AlignCase& c = GetParam();
    RefPtr<Label> label(Label::create("Hi", "labelface", 20, {200, 100}, c.horizontal, c.vertical));
    EXPECT_EQ(label->contentSize(), engine::Size(200, 100));
    ASSERT_EQ(label->lines().size(), 1u);
    const auto& line = label->lines()[0];
    // The free width is the box minus the text. If "Hi" were 30 wide, centring would put it at
    // (200 - 30) * 0.5 = 85.
    EXPECT_NEAR(line.x, (200 - width(U"Hi")) * c.xFraction, 1e-3);
    // Subtracting the ascender turns the baseline into the top edge of the line, which is what
    // topFraction describes.
    EXPECT_NEAR(line.baseline - font_->ascender(), (100 - font_->lineHeight()) * c.topFraction, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelAlign,
                         ::testing::Values(AlignCase{TextAlignment::Left, VerticalTextAlignment::Top, 0, 0},
                                           AlignCase{TextAlignment::Center, VerticalTextAlignment::Center, 0.5f, 0.5f},
                                           AlignCase{TextAlignment::Right, VerticalTextAlignment::Bottom, 1, 1}));

TEST_F(LabelTest, ChangingTheTextRelaysOutAndEmptyTextHasNoSize) {
    RefPtr<Label> label(Label::create("A", "labelface", 20));
    const float narrow = label->contentSize().width;
    label->setString("A much longer caption");
    EXPECT_GT(label->contentSize().width, narrow);
    label->setString("");
    EXPECT_EQ(label->contentSize(), engine::Size(0, 0));
    EXPECT_TRUE(label->glyphs().empty());
    // Text set after an empty string must be laid out again as usual.
    label->setString("B");
    EXPECT_GT(label->contentSize().width, 0);
}

TEST_F(LabelTest, BiggerFontsMakeBiggerLabels) {
    RefPtr<Label> small(Label::create("Kids", "labelface", 20));
    RefPtr<Label> big(Label::create("Kids", "labelface", 40));
    // 1.8 and not 2, because sizes are rounded up and glyph metrics need not scale exactly with
    // the font size.
    EXPECT_GT(big->contentSize().height, small->contentSize().height * 1.8f);
    EXPECT_GT(big->contentSize().width, small->contentSize().width * 1.8f);
}

TEST_F(LabelTest, NoFontAtAllGivesALabelOfSizeZero) {
    // The setter returns the previous path. That setting outlives this test, so it has to be put
    // back; the checks use EXPECT, which carries on after a failure, so the restoring lines are
    // still reached.
    const std::string saved = engine::setSystemFallbackFontPath("");
    engine::Font::purgeCache();
    RefPtr<Label> label(Label::create("Hello", "no-such-font", 30));
    EXPECT_EQ(label->contentSize(), engine::Size(0, 0));
    EXPECT_TRUE(label->glyphs().empty());
    // Lets go of the label before the path is restored and the cache purged, so it no longer holds
    // on to anything from this setup.
    label.reset();
    engine::setSystemFallbackFontPath(saved);
    engine::Font::purgeCache();
}

}  // namespace
