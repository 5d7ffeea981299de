// Labels: size from font metrics, line breaks and wrapping, alignment in a
// box, text changes, and a font that cannot be found at all.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/font.h"
#include "engine/label.h"
#include "engine/null_render_device.h"
#include "engine/texture.h"
#include "engine_fixture.h"
#include "font_fallback.h"
#include "picture_files.h"

namespace {

using engine::Label;
using engine::RefPtr;
using engine::TextAlignment;
using engine::VerticalTextAlignment;

const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(kSystemFont));
        std::filesystem::copy_file(kSystemFont, pictures_.dir().path() / "labelface.ttf");
        engine::Font::purgeCache();
        font_ = engine::Font::get("labelface", 20);
        ASSERT_FALSE(font_->isFallback());
    }
    void TearDown() override {
        font_.reset();
        engine::Font::purgeCache();
        EngineTest::TearDown();
    }
    // Width of a string from the font itself, as the layout should add it up.
    float width(const std::u32string& s) const {
        float w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            w += font_->metrics(s[i]).advance;
            if (i + 1 < s.size()) w += font_->kerning(s[i], s[i + 1]);
        }
        return w;
    }

    testing_support::PictureFiles pictures_;
    std::shared_ptr<engine::Font> font_;
};

TEST_F(LabelTest, OneLineIsAsWideAsItsGlyphsAndOneLineHigh) {
    RefPtr<Label> label(Label::create("Play", "labelface", 20));
    EXPECT_EQ(label->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_EQ(label->lines().size(), 1u);
    EXPECT_FLOAT_EQ(label->lines()[0].width, width(U"Play"));
    EXPECT_EQ(label->contentSize().width, std::ceil(width(U"Play")));
    EXPECT_EQ(label->contentSize().height, std::ceil(font_->lineHeight()));
    ASSERT_NE(label->texture(), nullptr);
    const auto* info = director().nullDevice().texture(label->texture()->handle());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, static_cast<int>(label->contentSize().width));
}

TEST_F(LabelTest, LineBreaksStackLinesOneLineHeightApart) {
    RefPtr<Label> label(Label::create("Yes\nNo way", "labelface", 20));
    ASSERT_EQ(label->lines().size(), 2u);
    EXPECT_EQ(label->lines()[1].text, U"No way");
    EXPECT_FLOAT_EQ(label->lines()[1].baseline - label->lines()[0].baseline, font_->lineHeight());
    EXPECT_EQ(label->contentSize().height, std::ceil(2 * font_->lineHeight()));
    EXPECT_EQ(label->contentSize().width, std::ceil(width(U"No way")));
}

TEST_F(LabelTest, BoxWidthWrapsBetweenWordsAndBreaksLongWords) {
    const float box = width(U"wash the") + 1;
    RefPtr<Label> label(Label::create("wash the muddy kid Supercalifragilistic", "labelface", 20, {box, 0},
                                      TextAlignment::Left));
    ASSERT_GE(label->lines().size(), 3u);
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
    EXPECT_NEAR(line.x, (200 - width(U"Hi")) * c.xFraction, 1e-3);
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
    EXPECT_EQ(label->texture(), nullptr);
    label->setString("B");
    EXPECT_GT(label->contentSize().width, 0);
}

TEST_F(LabelTest, BiggerFontsMakeBiggerLabels) {
    RefPtr<Label> small(Label::create("Kids", "labelface", 20));
    RefPtr<Label> big(Label::create("Kids", "labelface", 40));
    EXPECT_GT(big->contentSize().height, small->contentSize().height * 1.8f);
    EXPECT_GT(big->contentSize().width, small->contentSize().width * 1.8f);
}

TEST_F(LabelTest, NoFontAtAllGivesALabelOfSizeZero) {
    const std::string saved = engine::setSystemFallbackFontPath("");
    engine::Font::purgeCache();
    RefPtr<Label> label(Label::create("Hello", "no-such-font", 30));
    EXPECT_EQ(label->contentSize(), engine::Size(0, 0));
    EXPECT_EQ(label->texture(), nullptr);
    label.reset();
    engine::setSystemFallbackFontPath(saved);
    engine::Font::purgeCache();
}

}  // namespace
