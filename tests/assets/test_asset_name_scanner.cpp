// Finding asset names in the game's sources, and the check that keeps the manifest complete:
// every file name and name pattern spelled out under Classes/ must be in the manifest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "asset_manifest.h"
#include "asset_name_scanner.h"

using assets::AssetManifest;
using assets::AssetNameScanner;
using assets::FoundName;

namespace {

struct ScanCase {
    const char* source;
    std::vector<std::string> names;
};

// Keeps only the text of each find, in scan order, so the table below can compare plain lists of
// names. Lines and pattern flags have their own test.
std::vector<std::string> texts(const std::vector<FoundName>& found) {
    std::vector<std::string> out;
    for (const auto& f : found) out.push_back(f.text);
    return out;
}

// The cases pin what the scanner must understand of C++: adjacent literals are joined, even across
// a comment, names in comments are ignored, and escapes, raw strings and prefixes are resolved.
// The quote in '"' must not open a string, nor the separator in 1'000 a character literal, or the
// text after it would be misread. A bare extension such as ".png is the extension" is not a name.
TEST(AssetNameScanner, FindsNamesInLiterals) {
    const ScanCase cases[] = {
        {R"(imageAdd(this, "Hammer.png", 1, 2);)", {"Hammer.png"}},
        {R"(playEffect("Hat Change.m4a"); playMusic("BG Low.mp3", true);)", {"Hat Change.m4a", "BG Low.mp3"}},
        {R"(auto s = "Shirts_thumbs" " (1).png";)", {"Shirts_thumbs (1).png"}},
        {"auto s = \"Dress_\" /* joined */ \"pent_7.png\";", {"Dress_pent_7.png"}},
        {"// \"commented.png\"\n/* \"also.png\" */ f(\"real.png\");", {"real.png"}},
        {R"(log("saving %s"); f("a.png");)", {"a.png"}},
        {R"(char q = '"'; f("after.png");)", {"after.png"}},
        {R"(f(R"raw(Raw Name.png)raw");)", {"Raw Name.png"}},
        {R"(f("quote\"d.png");)", {"quote\"d.png"}},
        {R"(f("UPPER.PNG"); f("smoke_particle.plist"); f("angrybirdsregular.ttf");)",
         {"UPPER.PNG", "smoke_particle.plist", "angrybirdsregular.ttf"}},
        {R"(f("not a file"); f(".png is the extension"); int n = 1'000;)", {}},
        {R"(f(u8"wide.png");)", {"wide.png"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(AssetNameScanner::scan(c.source)), c.names) << c.source;
}

TEST(AssetNameScanner, ReportsPatternsAndLines) {
    auto found = AssetNameScanner::scan("a();\n\nf(\"set_%d.png\", 3);\n/* one\ntwo */ g(\"b.png\");\n");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text, "set_%d.png");
    EXPECT_TRUE(found[0].pattern);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_FALSE(found[1].pattern);
    EXPECT_EQ(found[1].line, 5);
}

// A doubled %% is an escaped percent sign. In "50% off.png" printf itself could read "% o" as a
// space flag with an octal conversion, but here it must count as plain text.
TEST(AssetNameScanner, TellsConversionsFromPercentSigns) {
    const std::pair<const char*, bool> cases[] = {
        {"set_%d.png", true}, {"a_%02d.png", true}, {"%s.png", true}, {"x%i.png", true},
        {"100%%.png", false}, {"plain.png", false}, {"50% off.png", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(AssetNameScanner::hasConversion(text), expected) << text;
}

// Scans every C++ file below root; returns one line per name the manifest does not provide.
std::vector<std::string> missingNames(const std::filesystem::path& root, const AssetManifest& manifest) {
    std::vector<std::string> missing;
    // The iterator throws when root doesn't exist, so a caller whose folder may be absent has to
    // test for it first.
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        auto ext = item.path().extension().string();
        if (!item.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc" && ext != ".inl"))
            continue;
        std::ifstream f(item.path(), std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        for (const auto& name : AssetNameScanner::scan(text.str())) {
            // A pattern is looked up by its exact spelling, so "set_%d.png" isn't matched by
            // listed files such as "set_0.png". A plain name may be either a listed entry or a
            // file made at run time.
            bool known = name.pattern ? manifest.patterns().count(name.text) > 0
                                      : manifest.find(name.text) != nullptr || manifest.isRuntime(name.text);
            if (!known)
                missing.push_back(std::filesystem::relative(item.path(), root).string() + ":" +
                                  std::to_string(name.line) + ": " + (name.pattern ? "pattern " : "") + name.text);
        }
    }
    // Directory order is unspecified, so sorting keeps the reports and the exact comparison below
    // stable. The order is that of text, not of line numbers: ":10:" comes before ":9:".
    std::sort(missing.begin(), missing.end());
    return missing;
}

// ASSERT macros need a function returning void, so a failed load is recorded with EXPECT and an
// empty manifest is returned. The names scanned afterwards are then reported as missing too.
AssetManifest projectManifest() {
    std::string error;
    auto m = AssetManifest::load(GRUBBINS_SOURCE_DIR "/assets/manifest.txt", &error);
    EXPECT_TRUE(m) << error;
    return m ? *m : AssetManifest{};
}

TEST(ManifestCoversSources, ReportsNamesMissingFromTheManifest) {
    // The fixture tree names listed files, a runtime file, a declared pattern, one unlisted
    // file and one undeclared pattern: only the last two may be reported.
    auto missing = missingNames(ASSET_FIXTURES_DIR "/game_tree", projectManifest());
    EXPECT_EQ(missing, (std::vector<std::string>{"scenes/Scene.cpp:11: Unlisted Picture.png",
                                                 "scenes/Scene.cpp:12: pattern hint_%d_%d.png"}));
}

TEST(ManifestCoversSources, EveryNameInTheGameCodeIsListed) {
    std::filesystem::path classes = GRUBBINS_SOURCE_DIR "/Classes";
    // The skip returns from the test, which keeps the directory iterator from being built on a
    // missing folder.
    if (!std::filesystem::is_directory(classes)) GTEST_SKIP() << "no Classes/ folder yet";
    auto missing = missingNames(classes, projectManifest());
    std::string report;
    for (const auto& line : missing) report += "\n  Classes/" + line;
    EXPECT_TRUE(missing.empty()) << "add these to assets/manifest.txt:" << report;
}

}  // namespace
