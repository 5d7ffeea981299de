// The manifest reader: what each kind of line yields, which lines are refused, pattern
// expansion, and that the project's manifest itself reads cleanly.
#include <gtest/gtest.h>

#include "asset_manifest.h"

using assets::AssetManifest;

namespace {

const char* kSample = R"(# comment
## Section
picture "a b (1).png" 120x80 tile colour=#ff0000 text="Two words"
picture "a b (2).png" 120x80 tile
sound "Hello there.m4a" voice say="Hi!"
particle "p.plist" stars
font "f.ttf" copy family="Some Family"
pattern "a b (%d).png" 1-2
runtime "Saved.png"
check apart "a b (1).png"@1,2 "a b (2).png"@3,4:s
)";

TEST(AssetManifest, ReadsEveryKindOfLine) {
    std::string error;
    auto m = AssetManifest::parse(kSample, &error);
    ASSERT_TRUE(m) << error;
    // Two pictures, the sound, the particle and the font make five entries. The pattern, runtime
    // and check lines are kept apart and read through patterns(), isRuntime() and checks().
    ASSERT_EQ(m->entries().size(), 5u);
    const auto* tile = m->find("a b (1).png");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->kind, "picture");
    EXPECT_EQ(tile->width, 120);
    EXPECT_EQ(tile->height, 80);
    EXPECT_EQ(tile->recipe, "tile");
    EXPECT_EQ(tile->args.at("colour"), "#ff0000");
    EXPECT_EQ(tile->args.at("text"), "Two words");
    EXPECT_EQ(tile->line, 3);
    EXPECT_EQ(m->find("Hello there.m4a")->args.at("say"), "Hi!");
    EXPECT_EQ(m->find("f.ttf")->args.at("family"), "Some Family");
    // The outer vector holds one number list for each %d, here a single one, and the range 1-2 has
    // become the numbers 1 and 2.
    EXPECT_EQ(m->patterns().at("a b (%d).png"), (std::vector<std::vector<int>>{{1, 2}}));
    EXPECT_TRUE(m->isRuntime("Saved.png"));
    EXPECT_FALSE(m->isRuntime("a b (1).png"));
    ASSERT_EQ(m->checks().size(), 1u);
    EXPECT_EQ(m->checks()[0].kind, "apart");
    // A check's words stay as written, quotes and placement included. The quotes only stop the
    // spaces inside a name from splitting the word.
    EXPECT_EQ(m->checks()[0].words, (std::vector<std::string>{"\"a b (1).png\"@1,2", "\"a b (2).png\"@3,4:s"}));
    EXPECT_EQ(m->find("missing.png"), nullptr);
}

struct BadCase {
    const char* text;
    const char* expected;  // part of the error
};

TEST(AssetManifest, RefusesMalformedLines) {
    const BadCase cases[] = {
        {"picture \"a.png\" tile\n", "line 1: picture a.png needs WxH"},
        {"picture \"a.png\" 10x10\n", "a.png needs a recipe"},
        {"\n\nsound \"a.m4a\" voice say\n", "line 3: expected key=value"},
        {"picture \"a.png 10x10 tile\n", "unbalanced quotes"},
        {"movie \"a.mp4\" x\n", "unknown kind 'movie'"},
        {"picture \"a.png\" 1x1 t\npicture \"a.png\" 1x1 t\n", "line 2: a.png listed twice"},
        {"pattern \"a_%d_%d.png\" 1-2\n", "one number list per %d"},
        {"pattern \"a_%d.png\" 3-1\n", "bad numbers '3-1'"},
        {"picture \"a_1.png\" 1x1 t\npattern \"a_%d.png\" 1-2\n", "gives a_2.png, which is not listed"},
        {"check overlap\n", "a check needs a kind and what to check"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetManifest::parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

// The lists combine like nested loops with the first %d outermost: {1, 2} and {11, 12} give 1/11,
// 1/12, 2/11, 2/12. A format whose conversions don't match the number of lists yields no names at
// all.
TEST(AssetManifest, ExpandsPatterns) {
    struct Case {
        std::string format;
        std::vector<std::vector<int>> numbers;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"set_%d.png", {{0, 7}}, {"set_0.png", "set_7.png"}},
        {"Hats (%d).png", {{10}}, {"Hats (10).png"}},
        {"char%d_lips_%d.png", {{1, 2}, {11, 12}},
         {"char1_lips_11.png", "char1_lips_12.png", "char2_lips_11.png", "char2_lips_12.png"}},
        {"no_conversion.png", {{1}}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetManifest::expand(c.format, c.numbers), c.names) << c.format;
}

TEST(AssetManifest, ProjectManifestReadsCleanly) {
    std::string error;
    // The macro must be a string literal, since the path is formed by joining adjacent literals.
    auto m = AssetManifest::load(GRUBBINS_SOURCE_DIR "/assets/manifest.txt", &error);
    ASSERT_TRUE(m) << error;
    EXPECT_GT(m->entries().size(), 700u);
    // Names the game formats at run time are declared with every number it uses.
    for (const char* format : {"set_%d.png", "phase1_hint_%d.png", "phase2_hint_%d.png", "phase3_hint_%d.png",
                               "Hats (%d).png", "Shorts (%d).png", "sHORTS_THUMBS (%d).png", "Hats_thumbs (%d).png",
                               "Main_Brush_%d.png", "Mainpanel_%d_paint.png", "char4_eyeani_R_%d.png"})
        EXPECT_TRUE(m->patterns().count(format)) << format;
    // Here the exact numbers are pinned, while for the phase 2 hints below only their count is.
    EXPECT_EQ(m->patterns().at("set_%d.png"), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5, 6, 7}}));
    EXPECT_EQ(m->patterns().at("phase2_hint_%d.png")[0].size(), 8u);
    EXPECT_TRUE(m->isRuntime("Image_Save.png"));
}

}  // namespace
