// Particle systems from definition files: loading (embedded texture, texture
// file, missing and broken files, defaults), emission counts over time,
// finite systems ending, the particle life switch of the main menu, motion in
// gravity and radius mode, position types, blend and drawing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "io/embedded_picture.h"
#include "null_render_device.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"
#include "picture_files.h"

namespace {

using engine::ParticleDefinition;
using engine::ParticleSystem;
using engine::RefPtr;
using engine::Vec2;

// The expected counts are worked out for this step: a rate of 60 means one particle a step, a rate
// of 90 one and a half.
constexpr float kFrame = 1.0f / 60.0f;

// --- Fixture files ------------------------------------------------------------

std::string real(const std::string& key, double value) {
    // std::to_string writes six decimals, so values such as 0.25 or 12.5 survive exactly, while
    // anything much below a millionth would be written as zero.
    return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>\n";
}
std::string integer(const std::string& key, long value) {
    return "<key>" + key + "</key><integer>" + std::to_string(value) + "</integer>\n";
}
// The value goes in unescaped, so it must hold no "<" or "&". File names used here and base64 text
// meet that.
std::string text(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>\n";
}
// Entries are inserted as they are, so a test can pass comments, odd spacing or repeated keys. An
// empty string gives a valid list with an empty dictionary.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

// Three bytes become four digits of six bits each. One byte left over gives two digits and "==",
// two bytes left over give three digits and "=".
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // The test adds to i instead of subtracting from size(), because the size is unsigned and
    // would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the casts to unsigned char, a byte above 127 could be sign-extended and
        // overwrite the bits of its neighbours.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        // The third digit carries data only if a second byte was left over. With a single byte it
        // is padding like the fourth.
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The wrapping put round the picture bytes before they are turned into base64. Plain means no
// compression at all.
enum class Packing { Gzip, Zlib, Plain };

std::string pack(const std::string& bytes, Packing packing) {
    if (packing == Packing::Plain) return bytes;
    z_stream z{};
    // Fifteen window bits give a stream with a zlib header, and adding 16 asks zlib for a gzip
    // header and trailer instead.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, packing == Packing::Gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single deflate call with Z_FINISH below can
    // complete without a loop that supplies more output space.
    std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
    // zlib's input pointer is not const by default, though deflate only reads through it, so the
    // cast does not lead to a change in the caller's string.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // The buffer was sized for the worst case. It is cut to the bytes actually written, or zero
    // bytes would trail the stream.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The bytes of a width x height PNG of one colour.
std::string pngBytes(const testing_support::PictureFiles& files, int width, int height) {
    engine::Image image(width, height);
    for (std::size_t i = 0; i < image.pixels().size(); ++i) image.pixels()[i] = 200;
    // The same scratch file is overwritten by each call, so the bytes are read back at once and
    // the file itself is of no use to callers afterwards.
    const std::string path = files.dir().file("scratch-picture.png");
    image.savePng(path, true);
    return testing_support::readAll(path);
}

// A definition that emits `rate` a second of long-lived particles that stay put.
ParticleDefinition steady(float rate, int max, float life = 100, float duration = -1) {
    // A negative duration never ends, and a life of 100 s outlasts the runs that keep the default.
    // Counts then depend on rate, maximum and duration alone, unless a test shortens the life.
    ParticleDefinition d;
    d.maxParticles = max;
    d.emissionRate = rate;
    d.life = life;
    d.duration = duration;
    // The end size is left at its negative default, which keeps the start size, so the particle
    // stays 10 across for its whole life.
    d.startSize = 10;
    return d;
}

// Test names from the cases' descriptions.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // Works for any case type with a field called what. GoogleTest accepts only letters, digits
    // and underscores here, so "gzip data" becomes "gzip_data". Labels in one table must still
    // differ after that, because duplicate names are rejected.
    std::string name = info.param.what;
    for (char& ch : name) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // The base class sets up first, since the calls after it change engine settings. The fixed
    // seed makes the random draws of a test independent of the tests that ran before it.
    void SetUp() override {
        EngineTest::SetUp();
        setPicturePacking(false);  // the plain case: one texture per picture
        engine::Random::shared().seed(7);
    }

    // Returns the bare name and not a path, so the call can stand directly where a test passes a
    // file name to the loader.
    std::string write(const std::string& name, const std::string& contents) {
        files_.dir().write(name, contents);
        return name;
    }

    // Runs the system alone for frames steps of 1/60 s.
    static void run(ParticleSystem* system, int frames, float dt = kFrame) {
        // Calls update directly, without the director or a scene. This drives systems that were
        // never staged, and nothing is drawn.
        for (int i = 0; i < frames; ++i) system->update(dt);
    }

    // A scene on stage holding the system; returns the scene.
    engine::Scene* stage(ParticleSystem* system) {
        // From here on the scene holds the system. A test that uses its pointer after the system
        // may have left the scene needs a RefPtr of its own.
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(system);
        director().runWithScene(scene);
        step();  // the scene enters
        return scene;
    }

    testing_support::PictureFiles files_;
};

// --- Loading --------------------------------------------------------------------

struct LoadCase {
    const char* what;
    // Read only when data is embedded and not corrupt, so in the other rows its value has no
    // effect.
    Packing packing;
    bool embedded;     // textureImageData given
    bool corruptData;  // the embedded data is not a picture
    bool pictureFile;  // textureFileName names a picture file on disk
    int textureWidth;  // 0: no texture expected
    // An empty text is a stronger demand than it looks: the test then expects no log line
    // whatsoever.
    const char* logPart;  // expected in the log, or ""
};

class ParticleLoad : public ParticleSystemTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ParticleLoad, TakesItsTextureFromTheDataOrTheFile) {
    const LoadCase& c = GetParam();
    // The file is 4 pixels wide and the embedded picture 8, so the width of the loaded texture
    // tells which of the two was used.
    if (c.pictureFile) files_.add("spark.png", 4, 4);
    // The texture name is written in every case, even when no such file exists, because it is what
    // the loader falls back to if the data is absent or broken.
    std::string entries = integer("maxParticles", 20) + real("particleLifespan", 1) + text("textureFileName", "spark.png");
    if (c.embedded) {
        const std::string data = c.corruptData ? base64("certainly not a picture") : base64(pack(pngBytes(files_, 8, 8), c.packing));
        entries += text("textureImageData", data);
    }
    RefPtr<ParticleSystem> system(ParticleSystem::create(write("burst.plist", plist(entries))));
    // A missing texture does not make the load fail. The definition itself was read, so the system
    // counts as loaded even in the rows that expect no texture.
    EXPECT_TRUE(system->isLoaded());
    EXPECT_EQ(system->maxParticles(), 20);
    if (c.textureWidth == 0) {
        EXPECT_EQ(system->texture(), nullptr);
    } else {
        ASSERT_NE(system->texture(), nullptr);
        EXPECT_EQ(system->texture()->pixelsWide(), c.textureWidth);
    }
    if (*c.logPart) {
        EXPECT_TRUE(logged(c.logPart)) << c.logPart;
    } else {
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty log.
        EXPECT_TRUE(logs_.empty()) << logs_.front();
    }
}

// Good data wins over a file that also exists. Broken data leads to the file, and if that is
// missing too the log must name it as not found, with the system left without a texture.
INSTANTIATE_TEST_SUITE_P(
    Textures, ParticleLoad,
    ::testing::Values(
        LoadCase{"gzip data", Packing::Gzip, true, false, false, 8, ""},
        LoadCase{"zlib data", Packing::Zlib, true, false, false, 8, ""},
        LoadCase{"uncompressed data", Packing::Plain, true, false, false, 8, ""},
        LoadCase{"data wins over the file", Packing::Gzip, true, false, true, 8, ""},
        LoadCase{"file only", Packing::Gzip, false, false, true, 4, ""},
        LoadCase{"broken data falls back to the file", Packing::Gzip, true, true, true, 4, "cannot be decoded"},
        LoadCase{"broken data and no file", Packing::Gzip, true, true, false, 0, "\"spark.png\" not found"},
        LoadCase{"no data and no file", Packing::Gzip, false, false, false, 0, "\"spark.png\" not found"}),
    caseName<LoadCase>);

TEST_F(ParticleSystemTest, EmbeddedTextureIsDecodedOnceAndSharedThroughTheCache) {
    const std::string entries = integer("maxParticles", 5) + text("textureFileName", "star_in_file.png") +
                                text("textureImageData", base64(pack(pngBytes(files_, 6, 6), Packing::Gzip)));
    // No picture called star_in_file.png is written to disk. The name serves purely as the cache
    // key for the embedded picture, which is how the second system finds the texture of the first.
    const std::string file = write("stars.plist", plist(entries));
    RefPtr<ParticleSystem> a(ParticleSystem::create(file));
    RefPtr<ParticleSystem> b(ParticleSystem::create(file));
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(engine::TextureCache::shared().textureForKey("star_in_file.png"), a->texture());
    // A count of one shows that the picture was not also stored under a second key, such as the
    // name of the definition file.
    EXPECT_EQ(engine::TextureCache::shared().count(), 1u);
    // A re-created surface restores it from the kept picture, not from a file.
    EXPECT_EQ(engine::TextureCache::shared().reloadAllTextures(), 1u);
    EXPECT_FALSE(logged("cannot be restored"));
}

struct BadFile {
    const char* what;
    const char* contents;  // nullptr: the file does not exist
    const char* logPart;
};

class ParticleBadFile : public ParticleSystemTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ParticleBadFile, GivesAnEmptySystemThatIsLoggedByName) {
    const BadFile& c = GetParam();
    const std::string name = "reward.plist";
    // For the "missing" case nothing is written, so the loader meets a name with no file behind
    // it.
    if (c.contents) write(name, c.contents);
    ParticleSystem* system = ParticleSystem::create(name);
    // Even a bad file yields an object, so callers need no null check. They get a system that is
    // not loaded, has no texture and is done from the start.
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isLoaded());
    EXPECT_TRUE(logged("\"reward.plist\"")) << c.what;
    EXPECT_TRUE(logged(c.logPart)) << c.what;
    EXPECT_EQ(logs_.size(), 1u) << "one line for one bad file";
    EXPECT_EQ(system->texture(), nullptr);
    EXPECT_TRUE(system->isDone());

    // On stage it emits nothing, draws nothing and, with auto-remove, leaves.
    system->setAutoRemoveOnFinish(true);
    engine::Scene* scene = stage(system);
    // The system may leave the scene, and lose its last reference, during these steps. That is why
    // only the scene is examined afterwards.
    step(60);
    EXPECT_EQ(scene->childrenCount(), 0u);
}

// The truncated row breaks off after a readable maxParticles of 5. It must still be refused as a
// whole and not give a half-filled definition.
INSTANTIATE_TEST_SUITE_P(
    Files, ParticleBadFile,
    ::testing::Values(BadFile{"missing", nullptr, "not found"},
                      BadFile{"not xml", "this is { not a property list", "is not a property list"},
                      BadFile{"truncated", "<plist><dict><key>maxParticles</key><integer>5", "is not a property list"},
                      BadFile{"no dictionary", "<plist version=\"1.0\"><array/></plist>", "holds no dictionary"}),
    caseName<BadFile>);

TEST_F(ParticleSystemTest, ReadsTheFormsEditorsWrite) {
    struct Case {
        const char* what;
        std::string contents;
    };
    // These two keys are the common core: whatever form they are written in, parsing must give 12
    // particles and a life of 1.5 s.
    const std::string keys = integer("maxParticles", 12) + real("particleLifespan", 1.5);
    // In the last row maxParticles appears twice, first as 3 and then as 12. The expected 12 shows
    // that the later entry overwrites the earlier one.
    const Case cases[] = {
        {"property list", plist(keys)},
        {"bare dictionary", "<dict>" + keys + "</dict>"},
        {"comments and line breaks", plist("<!-- made by hand -->\n<key>maxParticles</key>\n\t<!-- twelve -->\n"
                                           "<integer>12</integer>\n<key>particleLifespan</key>\n<real>1.5</real>\n")},
        {"numbers of another kind",
         plist("<key>maxParticles</key><real>12.0</real><key>particleLifespan</key><string>1.5</string>")},
        {"a later key wins", plist(integer("maxParticles", 3) + keys)},
    };
    for (const Case& c : cases) {
        // The parser works on text in memory, so no file is needed. The name passed alongside is
        // only a label, not something that has to exist.
        const std::optional<ParticleDefinition> d = ParticleDefinition::parse(c.contents, "form.plist");
        ASSERT_TRUE(d.has_value()) << c.what;
        EXPECT_EQ(d->maxParticles, 12) << c.what;
        EXPECT_FLOAT_EQ(d->life, 1.5f) << c.what;
    }
    // None of these forms is worth a warning, not even the repeated key or the number written as a
    // string.
    EXPECT_TRUE(logs_.empty());
}

TEST_F(ParticleSystemTest, MissingKeysKeepTheirDefaults) {
    // An empty dictionary is a valid definition, unlike a file without a dictionary, so the system
    // loads and each field shows its default.
    RefPtr<ParticleSystem> system(ParticleSystem::create(write("bare.plist", plist(""))));
    ASSERT_TRUE(system->isLoaded());
    const ParticleDefinition& d = system->definition();
    EXPECT_EQ(d.name, "bare.plist");
    EXPECT_EQ(d.mode, ParticleDefinition::Mode::Gravity);
    EXPECT_EQ(d.positionType, ParticleDefinition::PositionType::Free);
    EXPECT_EQ(d.maxParticles, 0);
    // Negative defaults act as markers: a negative duration runs for ever, a negative rate is
    // worked out from maximum and life, and a negative end size keeps the start size.
    EXPECT_LT(d.duration, 0);
    EXPECT_LT(d.emissionRate, 0);
    EXPECT_EQ(d.life, 0);
    EXPECT_EQ(d.gravity, Vec2());
    EXPECT_EQ(d.startColor, (engine::Color4F{1, 1, 1, 1}));
    EXPECT_EQ(d.endColor, (engine::Color4F{1, 1, 1, 1}));
    EXPECT_EQ(d.startColorVariance, (engine::Color4F{0, 0, 0, 0}));
    EXPECT_LT(d.endSize, 0);
    EXPECT_EQ(system->blendFunc(), engine::BlendFunc::premultiplied());
    EXPECT_TRUE(logged("names no texture"));
    run(system.get(), 60);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(system->isActive());  // for ever, though it has nothing to emit
}

TEST_F(ParticleSystemTest, WithoutARateItEmitsMaxParticlesPerLife) {
    RefPtr<ParticleSystem> system(ParticleSystem::create(
        write("derived.plist", plist(integer("maxParticles", 30) + real("particleLifespan", 2)))));
    // 30 particles divided by a life of 2 s is 15 a second. One second of updates then yields 15,
    // and none has died yet.
    EXPECT_FLOAT_EQ(system->emissionRate(), 15);
    run(system.get(), 60);
    EXPECT_EQ(system->particleCount(), 15u);
}

TEST_F(ParticleSystemTest, AKeyOfTheWrongKindIsLoggedAndKeepsItsDefault) {
    RefPtr<ParticleSystem> system(ParticleSystem::create(write(
        "odd.plist", plist("<key>maxParticles</key><string>plenty</string>\n" + real("duration", 2) +
                           "<key>speed</key><string>12.5</string>\n"))));
    // One unreadable value costs only its own key. The duration and speed in the same file are
    // still taken.
    EXPECT_EQ(system->maxParticles(), 0);
    EXPECT_TRUE(logged("\"maxParticles\" is not a number"));
    EXPECT_FLOAT_EQ(system->duration(), 2);
    EXPECT_FLOAT_EQ(system->definition().speed, 12.5f);  // a number written as a string still counts
}

TEST_F(ParticleSystemTest, AWholeNumberBeyondItsFieldIsLoggedAndKeepsItsDefault) {
    // Each value tests a different trap. 3000000000 does not fit a signed 32-bit integer.
    // 4294967297 is 2^32 + 1, which cut to 32 bits would pass for 1. NaN compares false with every
    // bound, so a plain "too small or too large" test would let it through.
    const std::string entries = integer("maxParticles", 12) + "<key>emitterType</key><integer>3000000000</integer>\n" +
                                "<key>blendFuncDestination</key><integer>4294967297</integer>\n" +
                                "<key>blendFuncSource</key><real>nan</real>\n" + real("particleLifespan", 1);
    const std::optional<ParticleDefinition> d = ParticleDefinition::parse(plist(entries), "huge.plist");
    ASSERT_TRUE(d);
    // Good keys before and after the bad ones are unaffected.
    EXPECT_EQ(d->maxParticles, 12);
    EXPECT_EQ(d->mode, ParticleDefinition::Mode::Gravity);
    EXPECT_EQ(d->blendDestination, engine::blend::kOneMinusSrcAlpha);
    EXPECT_EQ(d->blendSource, engine::blend::kSrcAlpha);
    for (const char* key : {"\"emitterType\" is out of range", "\"blendFuncDestination\" is out of range",
                            "\"blendFuncSource\" is out of range"}) {
        EXPECT_TRUE(logged(key)) << key;
    }
}

TEST_F(ParticleSystemTest, ABrokenFileCannotAskForMoreParticlesThanTheCeiling) {
    // Two billion particles would be emitted within the first second (their
    // memory alone ends the game); the file is logged and gets the ceiling.
    RefPtr<ParticleSystem> system(ParticleSystem::create(
        write("greedy.plist", plist(integer("maxParticles", 2000000000) + real("particleLifespan", 1)))));
    // An ASSERT and not an EXPECT, so that the run below does not start with billions of particles
    // allowed if the ceiling is not applied.
    ASSERT_EQ(system->maxParticles(), ParticleDefinition::kMostParticles);
    EXPECT_TRUE(logged("\"maxParticles\" 2000000000 is more than"));
    run(system.get(), 6);
    EXPECT_LE(system->particleCount(), static_cast<std::size_t>(ParticleDefinition::kMostParticles));
}

// Every key the particle editors write lands in its own field.
struct KeyCase {
    const char* key;
    // A plain function pointer is enough because the readers capture nothing. Since it returns
    // float, the integer, enum and text keys cannot be in this table and are checked one by one in
    // the test.
    float (*field)(const ParticleDefinition&);
};

// The key spellings are the file format and do not follow the field names. "maxRadius" fills
// startRadius and "minRadius" fills endRadius, and the variance keys shorten "Acceleration" to
// "Accel".
const KeyCase kKeys[] = {
    {"duration", [](const ParticleDefinition& d) { return d.duration; }},
    {"emissionRate", [](const ParticleDefinition& d) { return d.emissionRate; }},
    {"particleLifespan", [](const ParticleDefinition& d) { return d.life; }},
    {"particleLifespanVariance", [](const ParticleDefinition& d) { return d.lifeVariance; }},
    {"angle", [](const ParticleDefinition& d) { return d.angle; }},
    {"angleVariance", [](const ParticleDefinition& d) { return d.angleVariance; }},
    {"speed", [](const ParticleDefinition& d) { return d.speed; }},
    {"speedVariance", [](const ParticleDefinition& d) { return d.speedVariance; }},
    {"gravityx", [](const ParticleDefinition& d) { return d.gravity.x; }},
    {"gravityy", [](const ParticleDefinition& d) { return d.gravity.y; }},
    {"radialAcceleration", [](const ParticleDefinition& d) { return d.radialAccel; }},
    {"radialAccelVariance", [](const ParticleDefinition& d) { return d.radialAccelVariance; }},
    {"tangentialAcceleration", [](const ParticleDefinition& d) { return d.tangentialAccel; }},
    {"tangentialAccelVariance", [](const ParticleDefinition& d) { return d.tangentialAccelVariance; }},
    {"startParticleSize", [](const ParticleDefinition& d) { return d.startSize; }},
    {"startParticleSizeVariance", [](const ParticleDefinition& d) { return d.startSizeVariance; }},
    {"finishParticleSize", [](const ParticleDefinition& d) { return d.endSize; }},
    {"finishParticleSizeVariance", [](const ParticleDefinition& d) { return d.endSizeVariance; }},
    {"rotationStart", [](const ParticleDefinition& d) { return d.startSpin; }},
    {"rotationStartVariance", [](const ParticleDefinition& d) { return d.startSpinVariance; }},
    {"rotationEnd", [](const ParticleDefinition& d) { return d.endSpin; }},
    {"rotationEndVariance", [](const ParticleDefinition& d) { return d.endSpinVariance; }},
    {"startColorRed", [](const ParticleDefinition& d) { return d.startColor.r; }},
    {"startColorGreen", [](const ParticleDefinition& d) { return d.startColor.g; }},
    {"startColorBlue", [](const ParticleDefinition& d) { return d.startColor.b; }},
    {"startColorAlpha", [](const ParticleDefinition& d) { return d.startColor.a; }},
    {"startColorVarianceRed", [](const ParticleDefinition& d) { return d.startColorVariance.r; }},
    {"startColorVarianceGreen", [](const ParticleDefinition& d) { return d.startColorVariance.g; }},
    {"startColorVarianceBlue", [](const ParticleDefinition& d) { return d.startColorVariance.b; }},
    {"startColorVarianceAlpha", [](const ParticleDefinition& d) { return d.startColorVariance.a; }},
    {"finishColorRed", [](const ParticleDefinition& d) { return d.endColor.r; }},
    {"finishColorGreen", [](const ParticleDefinition& d) { return d.endColor.g; }},
    {"finishColorBlue", [](const ParticleDefinition& d) { return d.endColor.b; }},
    {"finishColorAlpha", [](const ParticleDefinition& d) { return d.endColor.a; }},
    {"finishColorVarianceRed", [](const ParticleDefinition& d) { return d.endColorVariance.r; }},
    {"finishColorVarianceGreen", [](const ParticleDefinition& d) { return d.endColorVariance.g; }},
    {"finishColorVarianceBlue", [](const ParticleDefinition& d) { return d.endColorVariance.b; }},
    {"finishColorVarianceAlpha", [](const ParticleDefinition& d) { return d.endColorVariance.a; }},
    {"sourcePositionx", [](const ParticleDefinition& d) { return d.sourcePosition.x; }},
    {"sourcePositiony", [](const ParticleDefinition& d) { return d.sourcePosition.y; }},
    {"sourcePositionVariancex", [](const ParticleDefinition& d) { return d.positionVariance.x; }},
    {"sourcePositionVariancey", [](const ParticleDefinition& d) { return d.positionVariance.y; }},
    {"maxRadius", [](const ParticleDefinition& d) { return d.startRadius; }},
    {"maxRadiusVariance", [](const ParticleDefinition& d) { return d.startRadiusVariance; }},
    {"minRadius", [](const ParticleDefinition& d) { return d.endRadius; }},
    {"minRadiusVariance", [](const ParticleDefinition& d) { return d.endRadiusVariance; }},
    {"rotatePerSecond", [](const ParticleDefinition& d) { return d.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](const ParticleDefinition& d) { return d.rotatePerSecondVariance; }},
};

TEST(ParticleDefinitionKeys, EveryRealKeyFillsItsOwnField) {
    // All keys at once, each with its own value, so that two keys filling one
    // field (or a key filling none) shows.
    std::string entries;
    // The first key gets 0.25, the second 1.25, the third 2.25 and so on. Such values are exact in
    // float, so a swapped pair of fields differs by at least one.
    for (std::size_t i = 0; i < std::size(kKeys); ++i) entries += real(kKeys[i].key, 0.25 + static_cast<double>(i));
    // These values differ from the defaults as well: mode 1 is Radius where the default is
    // Gravity, and position type 2 is Grouped where the default is Free.
    entries += integer("emitterType", 1) + integer("positionType", 2) + integer("maxParticles", 77) +
               integer("blendFuncSource", 1) + integer("blendFuncDestination", 1) + text("configName", "swirl") +
               text("textureFileName", "swirl.png") + text("textureImageData", "QUJD");
    const std::optional<ParticleDefinition> d = ParticleDefinition::parse(plist(entries), "swirl.plist");
    ASSERT_TRUE(d.has_value());
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        EXPECT_FLOAT_EQ(kKeys[i].field(*d), 0.25f + static_cast<float>(i)) << kKeys[i].key;
    }
    EXPECT_EQ(d->mode, ParticleDefinition::Mode::Radius);
    EXPECT_EQ(d->positionType, ParticleDefinition::PositionType::Grouped);
    EXPECT_EQ(d->maxParticles, 77);
    EXPECT_EQ(d->blendSource, 1u);
    EXPECT_EQ(d->blendDestination, 1u);
    // A configName in the file takes precedence over the name handed to parse. Without the key,
    // the file name is used, as the test with bare.plist shows.
    EXPECT_EQ(d->name, "swirl");
    EXPECT_EQ(d->textureFileName, "swirl.png");
    // Parsing stores the embedded data as the text it found. Decoding it is a separate step.
    EXPECT_EQ(d->textureImageData, "QUJD");
}

struct BlendCase {
    // The factors as a definition file gives them, as OpenGL numbers. The pair in drawn is what
    // the system must use after its conversion.
    std::uint32_t fileSource, fileDestination;
    engine::BlendFunc drawn;
};

class ParticleBlend : public ParticleSystemTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(ParticleBlend, StraightAlphaFactorsBecomePremultipliedOnes) {
    ParticleDefinition d = steady(10, 10);
    d.blendSource = GetParam().fileSource;
    d.blendDestination = GetParam().fileDestination;
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(d));
    EXPECT_EQ(system->blendFunc(), GetParam().drawn);
}

// Colours are multiplied by alpha before drawing, so a source factor of 770, OpenGL's source
// alpha, would apply alpha twice and becomes 1. Sources of 1 and 0x0306 pass through, and the
// destination is the same in each row.
INSTANTIATE_TEST_SUITE_P(
    Factors, ParticleBlend,
    ::testing::Values(BlendCase{770, 771, {1, 771}}, BlendCase{770, 1, {1, 1}}, BlendCase{1, 771, {1, 771}},
                      BlendCase{1, 1, {1, 1}}, BlendCase{0x0306, 0, {0x0306, 0}}));

// --- Emission over time -----------------------------------------------------------

struct CountCase {
    const char* what;
    // Particles a second. Divided by 60 it gives the particles due in one default step, whole or
    // not, with the fraction carried over to later steps.
    float rate;
    int max;
    float life;
    float duration;
    int frames;
    // Particles still living after the last step, not the number emitted. The two differ in the
    // row where particles die.
    std::size_t alive;
    bool active;
    // Comes last and has a default so that rows for the usual 60 steps a second can leave it out.
    float step = kFrame;
};

class ParticleCount : public ParticleSystemTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCount, EmitsTheExpectedNumberAtSixtyStepsASecond) {
    const CountCase& c = GetParam();
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(steady(c.rate, c.max, c.life, c.duration)));
    run(system.get(), c.frames, c.step);
    EXPECT_EQ(system->particleCount(), c.alive) << c.what;
    EXPECT_EQ(system->isActive(), c.active) << c.what;
}

// At 30 a second, 61 frames make 30.5 particles due, hence 30. A burst of 0.26 s at 240 a second
// makes 62.4, hence 62. A life of 0.51 s spans 30.6 frames, so with one birth a frame 31 are alive
// at a time.
INSTANTIATE_TEST_SUITE_P(
    Counts, ParticleCount,
    ::testing::Values(
        CountCase{"one a frame, half a second", 60, 1000, 100, -1, 30, 30, true},
        CountCase{"one a frame, a second", 60, 1000, 100, -1, 60, 60, true},
        CountCase{"one and a half a frame", 90, 1000, 100, -1, 60, 90, true},
        CountCase{"one every other frame", 30, 1000, 100, -1, 61, 30, true},
        CountCase{"capped by the maximum", 240, 50, 100, -1, 60, 50, true},
        CountCase{"burst of a quarter second", 240, 1000, 100, 0.25f, 60, 60, false},
        CountCase{"burst ending between frames", 240, 1000, 100, 0.26f, 60, 62, false},
        CountCase{"burst longer than the run", 240, 1000, 100, 2.0f, 60, 240, true},
        CountCase{"deaths make room", 60, 1000, 0.51f, -1, 120, 31, true},
        CountCase{"rate zero", 0, 1000, 100, -1, 60, 0, true},
        // 25 steps of the float nearest 1/25 s add up to a hair under a second.
        CountCase{"a second of 25 steps", 25, 1000, 100, -1, 25, 25, true, 1.0f / 25}),
    caseName<CountCase>);

TEST_F(ParticleSystemTest, AFullSystemRefillsOnlyAsParticlesDie) {
    // 10 alive at most, each living 0.5 s: the pool fills in the first frames,
    // then new ones come only as old ones die.
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(steady(600, 10, 0.5f)));
    // 600 a second is ten a frame, so a single update fills the pool.
    run(system.get(), 1);
    EXPECT_EQ(system->particleCount(), 10u);
    // After 21 frames, or 0.35 s, nobody has reached the life of 0.5 s, so the pool is full and
    // new particles have no room.
    run(system.get(), 20);
    EXPECT_EQ(system->particleCount(), 10u);
    // The first ten die together at 0.5 s and are replaced at once.
    run(system.get(), 20);
    EXPECT_EQ(system->particleCount(), 10u);
    for (const auto& p : system->particles()) EXPECT_LT(p.timeToLive, 0.5f);
}

TEST_F(ParticleSystemTest, AFiniteSystemEndsAndStaysUnlessAutoRemoved) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "stays");
        // 0.3 s of 100 a second, each living 0.4 s to 0.6 s.
        ParticleDefinition d = steady(100, 100, 0.5f, 0.3f);
        d.lifeVariance = 0.1f;
        ParticleSystem* system = ParticleSystem::createWithDefinition(d);
        // With auto-remove the scene gives the system up while the loop below is still asking it
        // isDone(). This reference keeps it alive for those calls.
        RefPtr<ParticleSystem> watch(system);
        system->setAutoRemoveOnFinish(autoRemove);
        engine::Scene* scene = stage(system);
        EXPECT_TRUE(system->isActive());
        // 19 frames are about 0.317 s, just past the duration of 0.3 s. What was emitted is 0.3 x
        // 100 = 30 particles, and none is old enough to have died.
        step(19);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->particleCount(), 30u);
        int frames = 19;
        // The limit of 120 frames turns a system that never finishes into a failed expectation
        // instead of an endless loop.
        while (!system->isDone() && frames < 120) {
            step();
            ++frames;
        }
        // The first dies after 24 frames at the soonest; the last, born by
        // frame 19, lives 36 frames at most.
        EXPECT_GE(frames, 25);
        EXPECT_LE(frames, 19 + 36);
        EXPECT_EQ(scene->childrenCount(), autoRemove ? 0u : 1u);
        // Extra frames after the end check that the outcome is stable: a removed system does not
        // return, and a kept one does not emit again.
        step(10);
        EXPECT_EQ(scene->childrenCount(), autoRemove ? 0u : 1u);
        EXPECT_EQ(system->particleCount(), 0u);
        // Ends the round's scene so that the second round stages its own on a fresh director.
        director().reset();
    }
}

TEST_F(ParticleSystemTest, StopAndResetControlEmission) {
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(steady(60, 100, 0.5f)));
    // One particle a frame gives ten. Each lives 30 frames, so after ten more frames all are still
    // there, and after another thirty the last has died.
    run(system.get(), 10);
    system->stopSystem();
    run(system.get(), 10);
    EXPECT_EQ(system->particleCount(), 10u);  // no new ones, none died yet
    run(system.get(), 30);
    // Stopping alone did not make the system done. It also had to run out of living particles.
    EXPECT_TRUE(system->isDone());
    // A reset makes a finished system usable again with the same definition, and it fills at the
    // same pace as a new one.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(system.get(), 10);
    EXPECT_EQ(system->particleCount(), 10u);
}

TEST_F(ParticleSystemTest, WhatIsDueWhileFullIsDroppedNotSavedUp) {
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(steady(60, 10)));
    // 30 particles fall due but only 10 fit.
    run(system.get(), 30);
    EXPECT_EQ(system->particleCount(), 10u);
    // With room for ten more, the next frame adds just the one that falls due in it, giving 11.
    // Had the 20 missed ones been saved up, the count would jump straight to 20.
    system->setMaxParticles(20);
    run(system.get(), 1);
    EXPECT_EQ(system->particleCount(), 11u);
}

TEST_F(ParticleSystemTest, LoweringTheMaximumDropsTheExcess) {
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(steady(60, 100)));
    run(system.get(), 40);
    // The cut takes effect inside the setter: 40 living particles become 25 before any further
    // update.
    system->setMaxParticles(25);
    EXPECT_EQ(system->particleCount(), 25u);
    run(system.get(), 10);
    EXPECT_EQ(system->particleCount(), 25u);
}

// --- Particle life switched at run time --------------------------------------------

TEST_F(ParticleSystemTest, LifeBelowZeroShowsNothingUntilSetToOne) {
    ParticleDefinition d = steady(90, 120, 0.7f);
    // The variance cannot rescue a life of -1. The spread of 0.2 reaches at most -0.8, so no
    // particle would be born alive.
    d.lifeVariance = 0.2f;
    // A real texture is needed, because a system without one draws nothing anyway and the check
    // for empty draws would prove nothing.
    d.textureFileName = files_.add("mist.png", 4, 4);
    ParticleSystem* system = ParticleSystem::createWithDefinition(d);
    system->setLife(-1);
    stage(system);

    // 2.5 s with life -1: nothing alive, nothing drawn, and the game's random
    // sequence untouched.
    engine::Random expected = engine::Random::shared();
    for (int frame = 0; frame < 150; ++frame) {
        step();
        ASSERT_EQ(system->particleCount(), 0u) << "frame " << frame;
        ASSERT_TRUE(director().nullDevice().drawsThisFrame().empty()) << "frame " << frame;
    }
    EXPECT_EQ(engine::Random::shared().next32(), expected.next32());

    // During the 2.5 s with negative life 225 particles would have been due at this rate. The
    // count of 3 after two frames shows that none of them was saved up.
    system->setLife(1.0f);
    step(2);
    EXPECT_EQ(system->particleCount(), 3u);  // 90 a second: 1.5 a frame
    const auto& draws = director().nullDevice().drawsThisFrame();
    ASSERT_EQ(draws.size(), 1u);
    // Four corners for each of the three particles, all in a single draw call.
    EXPECT_EQ(draws[0].vertexCount, 4u * 3u);
    EXPECT_EQ(draws[0].texture, system->texture()->handle());
}

// --- Motion ---------------------------------------------------------------------

// One particle, emitted in the first step, followed for one second.
ParticleDefinition single(ParticleDefinition::Mode mode) {
    // With a maximum of one, particles()[0] is the same particle throughout, as long as the test
    // ends before its life does. The rate of 60 makes it appear in the very first update.
    ParticleDefinition d = steady(60, 1, 10);
    d.mode = mode;
    return d;
}

struct GravityCase {
    const char* what;
    float angle, speed;
    Vec2 gravity;
    // Gravity is applied in 60 separate steps, so these are the stepped results and not those of
    // the exact formula, which would give half of g.
    Vec2 after;  // position one second after the first update
};

class ParticleGravity : public ParticleSystemTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(ParticleGravity, MovesWithItsSpeedAndFallsWithGravity) {
    const GravityCase& c = GetParam();
    ParticleDefinition d = single(ParticleDefinition::Mode::Gravity);
    d.angle = c.angle;
    d.speed = c.speed;
    d.gravity = c.gravity;
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(d));
    // The first update only creates the particle. It does not move it in the same step, so motion
    // is counted from the next update on.
    run(system.get(), 1);
    ASSERT_EQ(system->particleCount(), 1u);
    EXPECT_EQ(system->particles()[0].pos, Vec2());
    run(system.get(), 60);
    const Vec2 pos = system->particles()[0].pos;
    // Stepped velocity first, then position: a second of gravity g gives g x 61/120.
    EXPECT_NEAR(pos.x, c.after.x, 0.05f) << c.what;
    EXPECT_NEAR(pos.y, c.after.y, 0.05f) << c.what;
}

// For gravity -120 the speed grows by 2 a step and the distance is (2 + 4 + ... + 120) / 60 = 61.
// Thrown up at 100 the particle ends at 100 - 61 = 39.
INSTANTIATE_TEST_SUITE_P(
    Moves, ParticleGravity,
    ::testing::Values(GravityCase{"up at 90 degrees", 90, 100, {}, {0, 100}},
                      GravityCase{"right at 0 degrees", 0, 50, {}, {50, 0}},
                      GravityCase{"left at 180 degrees", 180, 50, {}, {-50, 0}},
                      GravityCase{"falls", 0, 0, {0, -120}, {0, -61}},
                      GravityCase{"blown right", 0, 0, {120, 0}, {61, 0}},
                      GravityCase{"thrown up, pulled down", 90, 100, {0, -120}, {0, 39}}),
    caseName<GravityCase>);

TEST_F(ParticleSystemTest, RadialAccelerationPushesOutAndTangentialTurnsCounterClockwise) {
    ParticleDefinition d = single(ParticleDefinition::Mode::Gravity);
    d.speed = 10;  // start moving right so that there is a direction
    d.radialAccel = 100;
    // The definition is edited again after this for the second system, so the test relies on the
    // first one having kept its own values from creation.
    RefPtr<ParticleSystem> outward(ParticleSystem::createWithDefinition(d));
    d.radialAccel = 0;
    d.tangentialAccel = 100;
    RefPtr<ParticleSystem> turning(ParticleSystem::createWithDefinition(d));
    // One update for the birth and 30 for the motion, so half a second.
    run(outward.get(), 31);
    run(turning.get(), 31);
    const Vec2 out = outward->particles()[0].pos;
    // Speed alone would reach 5. The acceleration adds roughly 100 x 0.5 x 0.5 / 2 = 12.5, so the
    // limit of 10 leaves a wide margin without fixing the exact stepping.
    EXPECT_GT(out.x, 10 * 0.5f + 5);  // faster than its speed alone
    EXPECT_NEAR(out.y, 0, 1e-3f);
    const Vec2 turn = turning->particles()[0].pos;
    EXPECT_GT(turn.y, 1);  // pushed a quarter turn counter-clockwise: up
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheEmitter) {
    ParticleDefinition d = single(ParticleDefinition::Mode::Radius);
    d.angle = 0;
    d.startRadius = 100;
    d.endRadius = 0;
    d.life = 4;  // the radius shrinks by 25 a second
    d.rotatePerSecond = 90;
    d.positionVariance = {10, 10};  // the circle's centre is where the particle started
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(d));
    run(system.get(), 1);
    // A reference into the system's own list, read again after each run below. It stays good
    // because the only particle lives 4 s and the test covers about 3 s.
    const ParticleSystem::Particle& p = system->particles()[0];
    // Makes sure the variance really moved the centre. With a start at the origin the differences
    // below could not tell the two apart.
    ASSERT_NE(p.start, Vec2());
    EXPECT_NEAR(p.pos.x - p.start.x, 100, 1e-3f);
    EXPECT_NEAR(p.pos.y - p.start.y, 0, 1e-3f);
    struct Stop {
        Vec2 pos;  // a quarter turn counter-clockwise a second
    };
    // After one second the radius is 75 at 90 degrees, after two 50 at 180 degrees, after three 25
    // at 270 degrees. Both the shrinking and the turning have to be right to hit all three points.
    for (const Stop& stop : {Stop{{0, 75}}, Stop{{-50, 0}}, Stop{{0, -25}}}) {
        run(system.get(), 60);
        EXPECT_NEAR(p.pos.x - p.start.x, stop.pos.x, 0.01f);
        EXPECT_NEAR(p.pos.y - p.start.y, stop.pos.y, 0.01f);
    }
}

TEST_F(ParticleSystemTest, ColourSizeAndSpinGoFromStartToEndOverTheLife) {
    ParticleDefinition d = single(ParticleDefinition::Mode::Gravity);
    d.life = 2;
    d.startColor = {1, 0, 0, 1};
    d.endColor = {0, 0, 1, 0};
    d.startSize = 40;
    d.endSize = 10;
    d.startSpin = 0;
    d.endSpin = 180;
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(d));
    // The 60 updates after the birth make one second of a two-second life. Size goes from 40 to 10
    // and stands at 25, and spin from 0 to 180 stands at 90.
    run(system.get(), 61);  // born, then half its life
    const ParticleSystem::Particle& p = system->particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 25, 1e-3f);
    EXPECT_NEAR(p.spin, 90, 1e-3f);
}

TEST_F(ParticleSystemTest, NegativeEndSizeKeepsTheStartSize) {
    ParticleDefinition d = single(ParticleDefinition::Mode::Gravity);
    d.startSize = 30;
    // Taken literally, the size would shrink from 30 towards -1 and be visibly smaller after these
    // two seconds.
    d.endSize = -1;
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(d));
    run(system.get(), 120);
    EXPECT_FLOAT_EQ(system->particles()[0].size, 30);
}

// Each variance spreads its own quantity over centre +- variance, read at birth.
struct VarianceCase {
    const char* what;
    // Changes only what the row needs. It runs after the common settings, so a row may override
    // them, as the "life" row does.
    void (*set)(ParticleDefinition&);
    float (*read)(const ParticleSystem::Particle&);
    // The limits are centre minus and centre plus variance, so a speed of 100 with variance 40
    // gives 60 and 140.
    float lo, hi;
};

// End values are not stored in a particle, only the change per second. The end rows start from
// zero and live 100 s, so the change times 100 is the end value: a size of 30 reached from 0 is a
// change of 0.3. The angle and turn rate rows convert from radians to degrees.
const VarianceCase kVariances[] = {
    {"life", [](ParticleDefinition& d) { d.life = 2; d.lifeVariance = 1; },
     [](const ParticleSystem::Particle& p) { return p.timeToLive; }, 1, 3},
    {"position x", [](ParticleDefinition& d) { d.positionVariance = {20, 0}; },
     [](const ParticleSystem::Particle& p) { return p.start.x; }, -20, 20},
    {"position y", [](ParticleDefinition& d) { d.positionVariance = {0, 5}; },
     [](const ParticleSystem::Particle& p) { return p.start.y; }, -5, 5},
    {"speed", [](ParticleDefinition& d) { d.speed = 100; d.speedVariance = 40; },
     [](const ParticleSystem::Particle& p) { return p.velocity.x; }, 60, 140},
    {"angle", [](ParticleDefinition& d) { d.speed = 100; d.angle = 90; d.angleVariance = 30; },
     [](const ParticleSystem::Particle& p) { return std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f; }, 60, 120},
    {"radial acceleration", [](ParticleDefinition& d) { d.radialAccel = 10; d.radialAccelVariance = 4; },
     [](const ParticleSystem::Particle& p) { return p.radialAccel; }, 6, 14},
    {"tangential acceleration", [](ParticleDefinition& d) { d.tangentialAccel = -10; d.tangentialAccelVariance = 4; },
     [](const ParticleSystem::Particle& p) { return p.tangentialAccel; }, -14, -6},
    {"start size", [](ParticleDefinition& d) { d.startSize = 30; d.startSizeVariance = 10; },
     [](const ParticleSystem::Particle& p) { return p.size; }, 20, 40},
    {"end size", [](ParticleDefinition& d) { d.startSize = 0; d.endSize = 30; d.endSizeVariance = 10; },
     [](const ParticleSystem::Particle& p) { return p.deltaSize * 100; }, 20, 40},
    {"start spin", [](ParticleDefinition& d) { d.startSpin = 45; d.startSpinVariance = 45; },
     [](const ParticleSystem::Particle& p) { return p.spin; }, 0, 90},
    {"end spin", [](ParticleDefinition& d) { d.endSpin = 45; d.endSpinVariance = 45; },
     [](const ParticleSystem::Particle& p) { return p.deltaSpin * 100; }, 0, 90},
    {"start red", [](ParticleDefinition& d) { d.startColor.r = 0.5f; d.startColorVariance.r = 0.25f; },
     [](const ParticleSystem::Particle& p) { return p.color.r; }, 0.25f, 0.75f},
    {"start alpha", [](ParticleDefinition& d) { d.startColor.a = 0.5f; d.startColorVariance.a = 0.25f; },
     [](const ParticleSystem::Particle& p) { return p.color.a; }, 0.25f, 0.75f},
    {"end blue", [](ParticleDefinition& d) { d.startColor.b = 0; d.endColor.b = 0.5f; d.endColorVariance.b = 0.25f; },
     [](const ParticleSystem::Particle& p) { return p.deltaColor.b * 100; }, 0.25f, 0.75f},
    {"start radius", [](ParticleDefinition& d) { d.mode = ParticleDefinition::Mode::Radius; d.startRadius = 50; d.startRadiusVariance = 20; },
     [](const ParticleSystem::Particle& p) { return p.radius; }, 30, 70},
    {"end radius", [](ParticleDefinition& d) { d.mode = ParticleDefinition::Mode::Radius; d.endRadius = 50; d.endRadiusVariance = 20; },
     [](const ParticleSystem::Particle& p) { return p.deltaRadius * 100; }, 30, 70},
    {"turn rate", [](ParticleDefinition& d) { d.mode = ParticleDefinition::Mode::Radius; d.rotatePerSecond = 90; d.rotatePerSecondVariance = 45; },
     [](const ParticleSystem::Particle& p) { return p.turnRate * 180 / 3.14159265f; }, 45, 135},
};

class ParticleVariance : public ParticleSystemTest, public ::testing::WithParamInterface<VarianceCase> {};

TEST_P(ParticleVariance, SpreadsItsOwnQuantityOverTheWholeRange) {
    const VarianceCase& c = GetParam();
    // 6000 a second is 100 in one step. One update gives the full sample, and the values are read
    // before any of it has aged or moved.
    ParticleDefinition d = steady(6000, 100, 100);  // all born in the first frame, living 100 s
    d.startSize = 0;
    c.set(d);
    RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(d));
    run(system.get(), 1);
    ASSERT_EQ(system->particleCount(), 100u);
    // Each starts at the opposite end of the range, so the particles' own values replace them.
    float least = c.hi, most = c.lo;
    for (const auto& p : system->particles()) {
        const float v = c.read(p);
        EXPECT_GE(v, c.lo - 1e-3f);
        EXPECT_LE(v, c.hi + 1e-3f);
        least = std::min(least, v);
        most = std::max(most, v);
    }
    // Staying inside the limits is not enough, since an ignored variance would do that too. For
    // speeds of 60 to 140 a quarter is 20, so some particle must be below 80 and another above
    // 120. The fixed seed keeps the outcome repeatable.
    const float quarter = (c.hi - c.lo) / 4;
    EXPECT_LT(least, c.lo + quarter);
    EXPECT_GT(most, c.hi - quarter);
}

INSTANTIATE_TEST_SUITE_P(Variances, ParticleVariance, ::testing::ValuesIn(kVariances), caseName<VarianceCase>);

TEST_F(ParticleSystemTest, TheSeedRepeatsTheParticles) {
    ParticleDefinition d = steady(600, 50, 10);
    d.positionVariance = {20, 5};
    d.speed = 100;
    d.angleVariance = 180;
    // Seeds, builds and runs everything anew on each call, so two calls share nothing but the
    // definition. The run helper is static, which is why capturing d is enough.
    auto starts = [&d]() {
        engine::Random::shared().seed(99);
        RefPtr<ParticleSystem> system(ParticleSystem::createWithDefinition(d));
        run(system.get(), 10);
        std::vector<Vec2> out;
        for (const auto& p : system->particles()) out.push_back(p.pos);
        return out;
    };
    const std::vector<Vec2> first = starts();
    // Ten fall due in each frame, so the limit of 50 is reached halfway through the run.
    ASSERT_EQ(first.size(), 50u);
    // Guards the comparison below: if all particles were in one place, the two runs would agree
    // even without any randomness.
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(starts(), first);
}

// --- Position types ---------------------------------------------------------------

struct PositionCase {
    const char* what;
    ParticleDefinition::PositionType type;
    bool moveParent;     // else the system itself moves
    Vec2 worldAfter;     // where the particle is drawn after the move (world space)
};

class ParticlePosition : public ParticleSystemTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ParticlePosition, ParticlesStayOrFollowAsTheTypeSays) {
    const PositionCase& c = GetParam();
    ParticleDefinition d = single(ParticleDefinition::Mode::Gravity);
    d.positionType = c.type;
    // Neither parent nor system is on stage. The updates are made by hand, and this RefPtr keeps
    // the parent, and through it the child, for the test.
    RefPtr<engine::Node> parent(engine::Node::create());
    parent->setPosition(100, 0);
    ParticleSystem* system = ParticleSystem::createWithDefinition(d);
    system->setPosition(10, 20);
    // A scale other than 1 checks that the conversion back to world space undoes the emitter's own
    // scale. If it did not, particles left behind by the move would be off by a factor.
    system->setScale(2);
    parent->addChild(system);
    run(system, 1);  // born at the emitter: world (110, 20)
    ASSERT_EQ(system->particleCount(), 1u);
    if (c.moveParent) parent->setPosition(200, 0);
    else system->setPosition(50, 60);
    // drawPosition answers in the system's own space, so it is converted before being compared
    // with the world coordinates in the table.
    const Vec2 world = system->convertToWorldSpace(system->drawPosition(system->particles()[0]));
    EXPECT_NEAR(world.x, c.worldAfter.x, 1e-3f);
    EXPECT_NEAR(world.y, c.worldAfter.y, 1e-3f);
}

using PT = ParticleDefinition::PositionType;
// The emitter starts at 100 + 10 = 110. Free particles stay there whatever moves. Relative ones
// follow the parent only, to 200 + 10 = 210. Grouped ones follow both, so moving the system gives
// 100 + 50 = 150 and 60.
INSTANTIATE_TEST_SUITE_P(Types, ParticlePosition,
                         ::testing::Values(PositionCase{"free, system moves", PT::Free, false, {110, 20}},
                                           PositionCase{"free, parent moves", PT::Free, true, {110, 20}},
                                           PositionCase{"relative, system moves", PT::Relative, false, {110, 20}},
                                           PositionCase{"relative, parent moves", PT::Relative, true, {210, 20}},
                                           PositionCase{"grouped, system moves", PT::Grouped, false, {150, 60}},
                                           PositionCase{"grouped, parent moves", PT::Grouped, true, {210, 20}}),
                         caseName<PositionCase>);

// --- Drawing ----------------------------------------------------------------------

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleInOneCallWhileVisible) {
    ParticleDefinition d = steady(60, 100);
    d.textureFileName = files_.add("dot.png", 2, 2);
    d.startColor = {1, 1, 1, 0.5f};
    // With equal start and end colours the alpha does not fade, so particles of different ages can
    // be compared with one fixed value.
    d.endColor = d.startColor;
    ParticleSystem* system = ParticleSystem::createWithDefinition(d);
    system->setPosition(40, 30);
    stage(system);
    step(9);  // the frame it entered emitted nothing; nine since
    const std::size_t alive = system->particleCount();
    ASSERT_GT(alive, 5u);
    const auto& draws = director().nullDevice().drawsThisFrame();
    ASSERT_EQ(draws.size(), 1u);
    // Each quad has four corners and is drawn as two triangles, hence six indices.
    EXPECT_EQ(draws[0].vertexCount, 4 * alive);
    EXPECT_EQ(draws[0].indexCount, 6 * alive);
    EXPECT_EQ(draws[0].blend, engine::BlendFunc::premultiplied());
    // A square of 10 around the emitter, colour premultiplied by alpha 0.5.
    EXPECT_NEAR(draws[0].firstVertex.x, 35, 1e-3f);
    // Half of the size of 10 is taken from the emitter at (40, 30), which puts the first corner at
    // (35, 25).
    EXPECT_NEAR(draws[0].firstVertex.y, 25, 1e-3f);
    // 255 x 0.5 is 127.5, rounded up to 128 in each channel because the colour is white.
    EXPECT_EQ(draws[0].firstVertex.color, (engine::Color4B{128, 128, 128, 128}));

    // Hidden: nothing drawn, but it keeps emitting.
    system->setVisible(false);
    step(6);
    EXPECT_TRUE(director().nullDevice().drawsThisFrame().empty());
    // One birth for each of the six hidden frames, so visibility affects drawing only.
    EXPECT_EQ(system->particleCount(), alive + 6);
}

TEST_F(ParticleSystemTest, TheNodesColourAndOpacityTintTheParticles) {
    struct Case {
        engine::Color3B tint;
        std::uint8_t opacity;
        engine::Color4B vertex;  // premultiplied, for a white particle at alpha 0.5
    };
    // Half alpha gives 128, and an opacity of 128 out of 255 halves that again to 64. An opacity
    // of 0 still produces a draw call, only with all channels zero.
    const Case cases[] = {{{255, 255, 255}, 255, {128, 128, 128, 128}},
                          {{255, 0, 0}, 255, {128, 0, 0, 128}},
                          {{255, 255, 255}, 128, {64, 64, 64, 64}},
                          {{0, 255, 0}, 0, {0, 0, 0, 0}}};
    const std::string dot = files_.add("dot.png", 2, 2);
    for (const Case& c : cases) {
        ParticleDefinition d = single(ParticleDefinition::Mode::Gravity);
        d.textureFileName = dot;
        d.startColor = d.endColor = {1, 1, 1, 0.5f};
        ParticleSystem* system = ParticleSystem::createWithDefinition(d);
        system->setColor(c.tint);
        system->setOpacity(c.opacity);
        stage(system);
        // The frame in which the scene enters emits nothing, so one more is needed before there is
        // a particle to look at.
        step();
        const auto& draws = director().nullDevice().drawsThisFrame();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].firstVertex.color, c.vertex) << int(c.opacity);
        // Each case stages a new scene, so the previous one has to be gone before the next begins.
        director().reset();
    }
}

TEST_F(ParticleSystemTest, SpinTurnsTheQuadClockwise) {
    struct Case {
        float spin;
        Vec2 firstCorner;  // where the picture's bottom-left corner is drawn
    };
    // Unturned, the corner of a size 10 quad lies at (-5, -5) from the centre. A quarter turn
    // clockwise takes (x, y) to (y, -x), here (-5, 5), which is (95, 105) around (100, 100).
    const Case cases[] = {{0, {95, 95}}, {90, {95, 105}}, {180, {105, 105}}, {270, {105, 95}}};
    const std::string dot = files_.add("dot.png", 2, 2);
    for (const Case& c : cases) {
        ParticleDefinition d = single(ParticleDefinition::Mode::Gravity);
        d.textureFileName = dot;
        // Start and end are equal so that the quad does not turn as the particle ages.
        d.startSpin = d.endSpin = c.spin;
        ParticleSystem* system = ParticleSystem::createWithDefinition(d);
        system->setPosition(100, 100);
        stage(system);
        step();
        const auto& draws = director().nullDevice().drawsThisFrame();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(draws[0].firstVertex.x, c.firstCorner.x, 1e-3f) << c.spin;
        EXPECT_NEAR(draws[0].firstVertex.y, c.firstCorner.y, 1e-3f) << c.spin;
        // The texture coordinates stay with the corner: the first vertex remains the picture's
        // bottom left wherever the spin puts it. A v of 1 there means v runs downwards in the
        // picture.
        EXPECT_EQ(draws[0].firstVertex.u, 0) << c.spin;
        EXPECT_EQ(draws[0].firstVertex.v, 1) << c.spin;
        director().reset();
    }
}

TEST_F(ParticleSystemTest, ZeroSizedParticlesAndMissingTexturesDrawNothing) {
    ParticleDefinition d = steady(60, 100);
    // The first system has a texture but no size, the second a size but no texture, so each reason
    // for not drawing is tested on its own.
    d.startSize = 0;
    d.textureFileName = files_.add("dot.png", 2, 2);
    ParticleSystem* sized = ParticleSystem::createWithDefinition(d);
    d.startSize = 10;
    d.textureFileName = "nowhere.png";
    ParticleSystem* bare = ParticleSystem::createWithDefinition(d);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sized);
    scene->addChild(bare);
    director().runWithScene(scene);
    step(10);
    // Both systems do have living particles, so the empty draw list comes from the drawing and not
    // from a lack of anything to draw.
    EXPECT_GT(sized->particleCount(), 0u);
    EXPECT_GT(bare->particleCount(), 0u);
    EXPECT_TRUE(director().nullDevice().drawsThisFrame().empty());
    EXPECT_TRUE(logged("\"nowhere.png\" not found"));
}

TEST_F(ParticleSystemTest, OffStageItDoesNotRunAndComesBackRunning) {
    ParticleSystem* system = ParticleSystem::createWithDefinition(steady(60, 100));
    // Removal drops the scene's reference. Without this one the system could be destroyed before
    // it is added back.
    RefPtr<ParticleSystem> keep(system);
    engine::Scene* scene = stage(system);
    step(10);
    const std::size_t before = system->particleCount();
    system->removeFromParent(true);  // clean-up drops its per-frame update
    step(10);
    EXPECT_EQ(system->particleCount(), before);
    scene->addChild(system);
    step(10);
    // Exactly ten more, so the time spent off stage is not made up for afterwards.
    EXPECT_EQ(system->particleCount(), before + 10);
}

// --- Embedded pictures --------------------------------------------------------------

TEST_F(ParticleSystemTest, EmbeddedPictureDecoderRefusesDamage) {
    const std::string png = pngBytes(files_, 3, 2);
    const std::string gz = pack(png, Packing::Gzip);
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    // The line breaks go in at 20 before 8, so the first insertion does not shift the place of the
    // second. The truncated PNG loses its last 12 bytes, which are the closing IEND chunk, so it
    // is refused although its pixels are complete. The text row unpacks without error but is no
    // picture.
    const Case cases[] = {
        {"gzip", base64(gz), true},
        {"wrapped lines", base64(gz).insert(20, "\n  ").insert(8, "\r\n"), true},
        {"not base64", "@@@@", false},
        {"empty", "", false},
        {"truncated gzip", base64(gz.substr(0, gz.size() / 2)), false},
        {"gzip of text", base64(pack("hello", Packing::Gzip)), false},
        {"truncated png", base64(png.substr(0, png.size() - 12)), false},
    };
    for (const Case& c : cases) {
        // A new image for each case, so a picture left from an earlier success cannot hide a
        // failure.
        engine::Image image;
        EXPECT_EQ(engine::decodeEmbeddedPicture(c.text, image), c.ok) << c.what;
        // A refused picture must also leave the image empty, with nothing half decoded in it.
        EXPECT_EQ(image.empty(), !c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(image.width(), 3) << c.what;
        }
    }
}

}  // namespace
