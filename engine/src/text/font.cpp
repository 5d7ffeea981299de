// Font lookup and the per-(name, size) cache.
//
// A name is resolved through FileUtils (the name itself, then with ".ttf" and
// ".otf"). A missing or broken font is logged once per name and replaced by the
// fallback face: "fallback.ttf" from the search paths, else DejaVu Sans from the
// system (Debian's fonts-dejavu-core). With no face at all the font has zero
// metrics, so labels come out empty instead of crashing.
#include <map>
#include <set>
#include <utility>

#include "engine/files.h"
#include "engine/log.h"
#include "text/font_fallback.h"
#include "text/freetype_font.h"

namespace engine {
namespace {

constexpr const char* kFallbackAssetName = "fallback.ttf";

struct FontCache {
    FreeTypeLibrary library;
    std::map<std::pair<std::string, float>, std::shared_ptr<Font>> fonts;
    std::set<std::string> reportedMissing;
    std::string systemFallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

FontCache& cache() {
    static FontCache c;
    return c;
}

FreeTypeLibrary library() {
    auto& c = cache();
    if (!c.library) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) == 0) c.library = FreeTypeLibrary(lib, [](FT_Library l) { FT_Done_FreeType(l); });
    }
    return c.library;
}

std::shared_ptr<const std::string> readFile(const std::string& name) {
    auto data = FileUtils::shared().getFileData(name);
    if (!data || data->empty()) return nullptr;
    return std::make_shared<const std::string>(std::move(*data));
}

// A face for the first candidate that exists and opens; null when none does.
std::shared_ptr<FreeTypeFont> openFirst(const std::vector<std::string>& candidates, const std::string& name,
                                        float size, bool fallback) {
    for (const auto& candidate : candidates) {
        if (candidate.empty()) continue;
        auto data = readFile(candidate);
        if (!data) continue;
        auto font = std::make_shared<FreeTypeFont>(name, size, fallback, library(), std::move(data));
        if (font->hasFace()) return font;
    }
    return nullptr;
}

}  // namespace

std::string setSystemFallbackFontPath(std::string path) {
    return std::exchange(cache().systemFallbackPath, std::move(path));
}

std::shared_ptr<Font> Font::get(const std::string& name, float size) {
    auto& c = cache();
    auto key = std::make_pair(name, size);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;

    std::shared_ptr<Font> font;
    if (!(size > 0)) {
        // Nothing to draw at that size; not a missing font, so nothing to report.
        font = std::make_shared<FreeTypeFont>(name, size, false, nullptr, nullptr);
        c.fonts.emplace(std::move(key), font);
        return font;
    }
    if (!name.empty()) font = openFirst({name, name + ".ttf", name + ".otf"}, name, size, false);
    if (!font) {
        if (c.reportedMissing.insert(name).second) log("font %s not found, using the fallback font", name.c_str());
        font = openFirst({kFallbackAssetName, c.systemFallbackPath}, name, size, true);
    }
    if (!font) font = std::make_shared<FreeTypeFont>(name, size, true, nullptr, nullptr);  // zero metrics
    c.fonts.emplace(std::move(key), font);
    return font;
}

void Font::purgeCache() {
    auto& c = cache();
    c.fonts.clear();
    c.reportedMissing.clear();
}

}  // namespace engine
