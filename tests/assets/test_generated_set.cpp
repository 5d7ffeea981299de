// The generated set against the manifest: every file exists and decodes as what its name says,
// pictures have the listed size, sounds are audible, particle definitions carry every key the
// loader reads and a usable texture, the font loads.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <pugixml.hpp>

#include <filesystem>

#include "asset_manifest.h"
#include "media_probe.h"

using assets::AssetManifest;
using assets::ManifestEntry;
using assets::MediaProbe;

namespace {

const AssetManifest& manifest() {
    static const AssetManifest m = [] {
        std::string error;
        auto loaded = AssetManifest::load(GRUBBINS_SOURCE_DIR "/assets/manifest.txt", &error);
        if (!loaded) ADD_FAILURE() << error;
        return loaded ? *loaded : AssetManifest{};
    }();
    return m;
}

std::string pathOf(const ManifestEntry& e) { return std::string(GRUBBINS_ASSETS_DIR) + "/" + e.name; }

std::vector<const ManifestEntry*> entriesOf(const std::string& kind) {
    std::vector<const ManifestEntry*> out;
    for (const auto& e : manifest().entries())
        if (e.kind == kind) out.push_back(&e);
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(GeneratedSet, EveryListedFileExists) {
    ASSERT_FALSE(manifest().entries().empty());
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
        if (endsWith(e->name, ".m4a")) {
            EXPECT_EQ(info->codec, "aac") << e->name;
            EXPECT_NE(info->container.find("m4a"), std::string::npos) << e->name << " in " << info->container;
        } else {
            EXPECT_EQ(info->codec, "mp3float") << e->name;
            EXPECT_EQ(info->container, "mp3") << e->name;
        }
        EXPECT_EQ(info->sampleRate, 44100) << e->name;
        double seconds = static_cast<double>(info->frames) / info->sampleRate;
        EXPECT_GT(seconds, 0.05) << e->name;
        EXPECT_LT(seconds, 12.0) << e->name;
        EXPECT_GT(info->peak, 0.1) << e->name << " is (nearly) silent";
    }
}

TEST(GeneratedSet, MusicIsAStereoLoopOfSomeSeconds) {
    const ManifestEntry* music = manifest().find("BG Low.mp3");
    ASSERT_NE(music, nullptr);
    std::string error;
    auto info = MediaProbe::sound(pathOf(*music), &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->channels, 2);
    double seconds = static_cast<double>(info->frames) / info->sampleRate;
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
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.text().get()] = key.next_sibling();
        for (const char* key : kParticleKeys) EXPECT_TRUE(values.count(key)) << e->name << " lacks " << key;
        if (!values.count("maxParticles") || !values.count("textureFileName")) continue;
        EXPECT_GT(values["maxParticles"].text().as_int(), 0) << e->name;
        EXPECT_GT(values["particleLifespan"].text().as_double(), 0) << e->name;
        std::string data = values["textureImageData"].text().get();
        std::string texture = values["textureFileName"].text().get();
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
    EXPECT_GE(embedded, 1) << "at least one definition carries its texture inside";
}

TEST(GeneratedSet, FontLoadsWithTheGlyphsOfTheLabels) {
    auto fonts = entriesOf("font");
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0]->name, "angrybirdsregular.ttf");
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, pathOf(*fonts[0]).c_str(), 0, &face), 0) << "FreeType cannot open the font";
    EXPECT_TRUE(FT_IS_SCALABLE(face));
    for (char c : std::string("AdColony Video Compelte 0123456789!?"))
        EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u) << "no glyph for '" << c << "'";
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace
