// Particle definition files: property-list parsing with pugixml and the table
// of keys the particle editors write.
#include "engine/particle_definition.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

using Def = ParticleDefinition;

// A real-valued key and the field it fills.
struct RealKey {
    // Compared exactly, case included, with the text of the file's <key> elements.
    const char* key;
    // Returns a reference into the definition it is given, which lets one table reach nested
    // members such as gravity.x that a plain member pointer could not.
    float& (*field)(Def&);
};

// The spellings are the file format's, uneven as they are: "radialAcceleration" goes with
// "radialAccelVariance". maxRadius fills the start radius and minRadius the end radius, so
// particles travel from the first to the second. ParticleSystem gives some negative values a
// meaning of their own: a negative duration never runs out, a negative emissionRate is replaced by
// maxParticles / life, and a negative finishParticleSize keeps the start size.
constexpr RealKey kRealKeys[] = {
    {"duration", [](Def& d) -> float& { return d.duration; }},
    {"emissionRate", [](Def& d) -> float& { return d.emissionRate; }},
    {"particleLifespan", [](Def& d) -> float& { return d.life; }},
    {"particleLifespanVariance", [](Def& d) -> float& { return d.lifeVariance; }},
    {"angle", [](Def& d) -> float& { return d.angle; }},
    {"angleVariance", [](Def& d) -> float& { return d.angleVariance; }},
    {"speed", [](Def& d) -> float& { return d.speed; }},
    {"speedVariance", [](Def& d) -> float& { return d.speedVariance; }},
    {"gravityx", [](Def& d) -> float& { return d.gravity.x; }},
    {"gravityy", [](Def& d) -> float& { return d.gravity.y; }},
    {"radialAcceleration", [](Def& d) -> float& { return d.radialAccel; }},
    {"radialAccelVariance", [](Def& d) -> float& { return d.radialAccelVariance; }},
    {"tangentialAcceleration", [](Def& d) -> float& { return d.tangentialAccel; }},
    {"tangentialAccelVariance", [](Def& d) -> float& { return d.tangentialAccelVariance; }},
    {"maxRadius", [](Def& d) -> float& { return d.startRadius; }},
    {"maxRadiusVariance", [](Def& d) -> float& { return d.startRadiusVariance; }},
    {"minRadius", [](Def& d) -> float& { return d.endRadius; }},
    {"minRadiusVariance", [](Def& d) -> float& { return d.endRadiusVariance; }},
    {"rotatePerSecond", [](Def& d) -> float& { return d.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](Def& d) -> float& { return d.rotatePerSecondVariance; }},
    {"startParticleSize", [](Def& d) -> float& { return d.startSize; }},
    {"startParticleSizeVariance", [](Def& d) -> float& { return d.startSizeVariance; }},
    {"finishParticleSize", [](Def& d) -> float& { return d.endSize; }},
    {"finishParticleSizeVariance", [](Def& d) -> float& { return d.endSizeVariance; }},
    {"rotationStart", [](Def& d) -> float& { return d.startSpin; }},
    {"rotationStartVariance", [](Def& d) -> float& { return d.startSpinVariance; }},
    {"rotationEnd", [](Def& d) -> float& { return d.endSpin; }},
    {"rotationEndVariance", [](Def& d) -> float& { return d.endSpinVariance; }},
    {"startColorRed", [](Def& d) -> float& { return d.startColor.r; }},
    {"startColorGreen", [](Def& d) -> float& { return d.startColor.g; }},
    {"startColorBlue", [](Def& d) -> float& { return d.startColor.b; }},
    {"startColorAlpha", [](Def& d) -> float& { return d.startColor.a; }},
    {"startColorVarianceRed", [](Def& d) -> float& { return d.startColorVariance.r; }},
    {"startColorVarianceGreen", [](Def& d) -> float& { return d.startColorVariance.g; }},
    {"startColorVarianceBlue", [](Def& d) -> float& { return d.startColorVariance.b; }},
    {"startColorVarianceAlpha", [](Def& d) -> float& { return d.startColorVariance.a; }},
    {"finishColorRed", [](Def& d) -> float& { return d.endColor.r; }},
    {"finishColorGreen", [](Def& d) -> float& { return d.endColor.g; }},
    {"finishColorBlue", [](Def& d) -> float& { return d.endColor.b; }},
    {"finishColorAlpha", [](Def& d) -> float& { return d.endColor.a; }},
    {"finishColorVarianceRed", [](Def& d) -> float& { return d.endColorVariance.r; }},
    {"finishColorVarianceGreen", [](Def& d) -> float& { return d.endColorVariance.g; }},
    {"finishColorVarianceBlue", [](Def& d) -> float& { return d.endColorVariance.b; }},
    {"finishColorVarianceAlpha", [](Def& d) -> float& { return d.endColorVariance.a; }},
    {"sourcePositionx", [](Def& d) -> float& { return d.sourcePosition.x; }},
    {"sourcePositiony", [](Def& d) -> float& { return d.sourcePosition.y; }},
    {"sourcePositionVariancex", [](Def& d) -> float& { return d.positionVariance.x; }},
    {"sourcePositionVariancey", [](Def& d) -> float& { return d.positionVariance.y; }},
};

// The number a value element holds: <real>, <integer>, <true/>, <false/>, or a
// <string> that is wholly a number (some editors write numbers as strings).
std::optional<double> numberOf(const pugi::xml_node& value) {
    // The element's name decides how it is read; <true/> and <false/> carry no text, so they are
    // answered before any parsing.
    const char* kind = value.name();
    if (std::strcmp(kind, "true") == 0) return 1.0;
    if (std::strcmp(kind, "false") == 0) return 0.0;
    if (std::strcmp(kind, "real") != 0 && std::strcmp(kind, "integer") != 0 && std::strcmp(kind, "string") != 0) {
        return std::nullopt;
    }
    const char* text = value.child_value();
    char* end = nullptr;
    // strtod skips leading white space by itself, so only the trailing kind needs the loop below.
    // It also accepts "nan" and "inf", which is why numberWithin has to test the result before an
    // integer conversion.
    const double number = std::strtod(text, &end);
    // Nothing was consumed: the element is empty or starts with something like "abc".
    if (end == text) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Text left after the number rejects the whole value: "12px" gives nothing, while "12"
    // followed by a line break gives 12.
    if (*end != '\0') return std::nullopt;
    return number;
}

// Indexes one dictionary by key, then fills fields by type. A getter writes its field only when
// the key is present and its value fits, so the caller sets defaults first and needs no error
// check. It holds node handles and a reference to the file name, so the document and that string
// must outlive it.
class Reader {
public:
    Reader(const pugi::xml_node& dict, const std::string& fileName) : file_(fileName) {
        // A <key> is followed by its value element; comments and text are skipped.
        for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element || std::strcmp(n.name(), "key") != 0) continue;
            pugi::xml_node value = n.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            // A last key with no element after it is dropped.
            if (!value) break;
            // When a key occurs twice, the later value replaces the earlier one.
            values_[n.child_value()] = value;
            // Moves on to the value so that the loop's step goes past it; a nested dictionary is
            // stored as one value and its own keys are not read.
            n = value;
        }
    }

    void real(const char* key, float& field) const {
        if (auto number = numberAt(key)) field = static_cast<float>(*number);
    }
    void integer(const char* key, int& field) const {
        // Once the range is checked, the cast drops the fraction: 12.7 is stored as 12.
        if (auto number = numberWithin(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
            field = static_cast<int>(*number);
        }
    }
    void unsignedInteger(const char* key, std::uint32_t& field) const {
        // The lower bound is 0, so -1 is logged and the field keeps its default instead of
        // wrapping to a huge value.
        if (auto number = numberWithin(key, 0, std::numeric_limits<std::uint32_t>::max())) {
            field = static_cast<std::uint32_t>(*number);
        }
    }
    void text(const char* key, std::string& field) const {
        auto it = values_.find(key);
        if (it == values_.end()) return;
        // A missing key is silent, but a present value of another type is logged. An empty
        // <string/> passes and clears the field.
        if (std::strcmp(it->second.name(), "string") != 0) {
            logWarning("particle system: \"%s\": key \"%s\" is not a string", file_.c_str(), key);
            return;
        }
        field = it->second.child_value();
    }

private:
    // A number the field can hold: converting one it cannot (or NaN) to an
    // integer is undefined, so that is logged and the default stays.
    std::optional<double> numberWithin(const char* key, double lowest, double highest) const {
        std::optional<double> number = numberAt(key);
        // NaN fails both comparisons, so the negated form catches it too; testing for "below or
        // above" would let it through.
        if (number && !(*number >= lowest && *number <= highest)) {
            logWarning("particle system: \"%s\": key \"%s\" is out of range", file_.c_str(), key);
            return std::nullopt;
        }
        return number;
    }
    // Keys are optional, so an absent one returns without a log; only a value that is present but
    // unreadable is reported. numberWithin relies on this and adds no second message.
    std::optional<double> numberAt(const char* key) const {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        std::optional<double> number = numberOf(it->second);
        if (!number) logWarning("particle system: \"%s\": key \"%s\" is not a number", file_.c_str(), key);
        return number;
    }

    // A reference, not a copy; parse passes its own parameter, which lives longer than the reader.
    const std::string& file_;
    // std::less<> lets find take a const char* without building a string. The nodes are handles
    // into the pugixml document and own nothing.
    std::map<std::string, pugi::xml_node, std::less<>> values_;
};

}  // namespace

// Resolves the path before reading so that a missing file and an unreadable one are logged
// differently. ParticleSystem::initWithFile turns an empty result into a system that emits
// nothing.
std::optional<ParticleDefinition> ParticleDefinition::load(const std::string& file) {
    if (FileUtils::shared().fullPathForFilename(file).empty()) {
        logError("particle system: \"%s\" not found", file.c_str());
        return std::nullopt;
    }
    std::optional<std::string> text = FileUtils::shared().getFileData(file);
    if (!text) {
        logError("particle system: \"%s\" cannot be read", file.c_str());
        return std::nullopt;
    }
    return parse(*text, file);
}

// Fails only when the XML does not parse or holds no dictionary. A single bad value is logged and
// leaves its default, so the rest of the file still counts.
std::optional<ParticleDefinition> ParticleDefinition::parse(std::string_view text, const std::string& fileName) {
    // Owns the nodes the reader points to, so it is declared first and destroyed last.
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        logError("particle system: \"%s\" is not a property list (%s at byte %td)", fileName.c_str(),
                 result.description(), result.offset);
        return std::nullopt;
    }
    // child() on a null node gives another null node, so a document without <plist> falls through
    // to the next line, which accepts <dict> as the root.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        logError("particle system: \"%s\" holds no dictionary", fileName.c_str());
        return std::nullopt;
    }

    const Reader in(dict, fileName);
    ParticleDefinition d;
    // Set first as the fallback; a configName in the file overwrites it.
    d.name = fileName;
    in.text("configName", d.name);
    // Read through an int that starts at the default, so a missing key keeps the default mode.
    int mode = static_cast<int>(d.mode);
    in.integer("emitterType", mode);
    // Any number but 1 selects gravity, so a value such as 7 still gives a valid mode.
    d.mode = mode == 1 ? Mode::Radius : Mode::Gravity;
    int position = static_cast<int>(d.positionType);
    in.integer("positionType", position);
    // Numbers other than 1 and 2 give Free.
    d.positionType = position == 1 ? PositionType::Relative
                     : position == 2 ? PositionType::Grouped
                                     : PositionType::Free;
    in.integer("maxParticles", d.maxParticles);
    // Both limits are applied after reading, so the count ends between 0 and kMostParticles: -5
    // becomes 0 silently, while one that is too large is cut with a warning.
    if (d.maxParticles < 0) d.maxParticles = 0;
    if (d.maxParticles > kMostParticles) {
        logWarning("particle system: \"%s\": \"maxParticles\" %d is more than %d; using %d", fileName.c_str(),
                   d.maxParticles, kMostParticles, kMostParticles);
        d.maxParticles = kMostParticles;
    }
    // k.field(d) binds the reference into d, and real() writes through it only if the key holds a
    // number.
    for (const RealKey& k : kRealKeys) in.real(k.key, k.field(d));
    // Stored as read; ParticleSystem::initWithDefinition later swaps a source-alpha factor for
    // one, to suit premultiplied colours.
    in.unsignedInteger("blendFuncSource", d.blendSource);
    in.unsignedInteger("blendFuncDestination", d.blendDestination);
    in.text("textureFileName", d.textureFileName);
    // May be present along with textureFileName: ParticleSystem::loadTexture then tries the
    // embedded picture first, with the file name as its cache key, and loads the named file if
    // decoding fails.
    in.text("textureImageData", d.textureImageData);
    return d;
}

}  // namespace engine
