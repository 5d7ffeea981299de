// Pixel rules of the asset manifest (see pixel_check.h).
#include "pixel_check.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

namespace assets {

namespace {

// The alpha channel of a PNG, top row first; empty when it cannot be read.
struct Alpha {
    int width = 0, height = 0;
    // One byte per pixel, row by row, so pixel x,y is at y * width + x.
    std::vector<unsigned char> values;
    bool visible(int x, int y) const {
        // Positions outside the picture count as transparent, so callers may pass any coordinates.
        // The bounds must be tested before the index is used. Alpha 128 and above is visible.
        return x >= 0 && y >= 0 && x < width && y < height && values[std::size_t(y) * width + x] > 127;
    }
};

// Each path is decoded once per run. A failed read is stored too, as an empty Alpha, so a file
// written or changed later is not read again. The returned reference stays valid as the cache
// grows, because std::map does not move its elements; wornShare keeps pointers to them.
const Alpha& alphaOf(const std::string& path) {
    static std::map<std::string, Alpha> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    Alpha a;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        // The format must be set between the two read calls. libpng then converts to four bytes
        // per pixel, with alpha 255 where the file has no transparency.
        image.format = PNG_FORMAT_RGBA;
        std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
            a.width = int(image.width);
            a.height = int(image.height);
            a.values.resize(std::size_t(a.width) * a.height);
            for (std::size_t i = 0; i < a.values.size(); ++i) a.values[i] = rgba[i * 4 + 3];
        }
        png_image_free(&image);
    }
    return cache.emplace(path, std::move(a)).first->second;
}

// x and y stay in reference canvas units and mark the picture's centre, with y up.
struct Placement {
    std::string name;
    double x = 0, y = 0;
};

// "NAME"@X,Y with no options (fitted).
bool parsePlacement(const std::string& token, Placement* out) {
    if (token.size() < 4 || token[0] != '"') return false;
    const auto close = token.find('"', 1);
    if (close == std::string::npos || close + 1 >= token.size() || token[close + 1] != '@') return false;
    out->name = token.substr(1, close - 1);
    const std::string at = token.substr(close + 2);
    const auto comma = at.find(',');
    // A colon would start an option such as a scale or rotation, and the pixel comparison works
    // with unscaled, upright pictures.
    if (comma == std::string::npos || at.find(':') != std::string::npos) return false;
    char* end = nullptr;
    out->x = std::strtod(at.c_str(), &end);
    // The first number must end exactly at the comma, so "10px,20" is refused.
    if (end != at.c_str() + comma) return false;
    const std::string ys = at.substr(comma + 1);
    out->y = std::strtod(ys.c_str(), &end);
    return !ys.empty() && end == ys.c_str() + ys.size();
}

// The pictures a name stands for: a declared pattern's items, or the name itself.
std::vector<std::string> picturesOf(const std::string& name, const AssetManifest& manifest, std::string* error) {
    // Names without "%d" must be pictures in the manifest. An unknown name or an undeclared
    // pattern gives an empty list and sets *error.
    if (name.find("%d") == std::string::npos) {
        const ManifestEntry* e = manifest.find(name);
        if (!e || e->kind != "picture") {
            *error = "no picture " + name;
            return {};
        }
        return {name};
    }
    auto it = manifest.patterns().find(name);
    if (it == manifest.patterns().end()) {
        *error = "pattern " + name + " is not declared";
        return {};
    }
    return AssetManifest::expand(name, it->second);
}

// The words: placements, and an optional last "min=PERCENT".
bool parseWords(const ManifestCheck& check, std::vector<Placement>* out, double* minimum, std::string* error) {
    // A copy, so that a trailing min= word can be removed without changing the check.
    std::vector<std::string> words = check.words;
    *minimum = PixelCheck::kMinWorn;
    // Looked for in the last place alone; elsewhere the word is parsed as a placement and refused.
    if (!words.empty() && words.back().rfind("min=", 0) == 0) {
        const std::string value = words.back().substr(4);
        char* end = nullptr;
        *minimum = std::strtod(value.c_str(), &end);
        // "min=100" is allowed and "min=0" is not.
        if (value.empty() || end != value.c_str() + value.size() || *minimum <= 0 || *minimum > 100) {
            *error = "expected min=PERCENT (above 0, at most 100), got " + words.back();
            return false;
        }
        words.pop_back();
    }
    // Counted after min= is gone, so what remains is the garment, which comes first, and at least
    // one part.
    if (words.size() < 2) {
        *error = check.kind + " takes a garment and one or more parts";
        return false;
    }
    for (const auto& word : words) {
        Placement p;
        if (!parsePlacement(word, &p)) {
            *error = "expected \"NAME\"@X,Y (fitted, no options), got " + word;
            return false;
        }
        out->push_back(p);
    }
    return true;
}

}  // namespace

// Checks the words and names without opening a picture, so it also works where the files have not
// been generated. LayoutCheck::evaluate calls it for that reason of form, and evaluate below as
// its first step.
std::string PixelCheck::validate(const ManifestCheck& check, const AssetManifest& manifest) {
    std::vector<Placement> places;
    double minimum = 0;
    std::string error;
    if (!parseWords(check, &places, &minimum, &error)) return error;
    for (const Placement& p : places) {
        if (picturesOf(p.name, manifest, &error).empty()) return error;
    }
    return "";
}

// Gives the share, 0 to 1, of the garment's visible pixels that lie on a visible pixel of some
// part, or -1 with *error set. parts and at run in parallel: at[k] is the centre of parts[k]. One
// picture pixel is one canvas unit.
double PixelCheck::wornShare(const std::string& garment, double x, double y, const std::vector<std::string>& parts,
                             const std::vector<std::pair<double, double>>& at, const std::string& assetsDir,
                             std::string* error) {
    const Alpha& g = alphaOf(assetsDir + "/" + garment);
    if (g.values.empty()) {
        *error = "cannot read " + garment;
        return -1;
    }
    std::vector<const Alpha*> pictures;
    for (const auto& part : parts) {
        const Alpha& a = alphaOf(assetsDir + "/" + part);
        if (a.values.empty()) {
            *error = "cannot read " + part;
            return -1;
        }
        pictures.push_back(&a);
    }
    // Reference point of a pixel's centre: left and top edges from the centre.
    const double left = x - g.width / 2.0, top = y + g.height / 2.0;
    long long visible = 0, worn = 0;
    for (int j = 0; j < g.height; ++j) {
        for (int i = 0; i < g.width; ++i) {
            // Faint and transparent pixels count neither as worn nor as missing.
            if (!g.visible(i, j)) continue;
            ++visible;
            // A 10 x 10 garment centred at 100,200 has left 95 and top 205, so its first pixel's
            // centre is 95.5,204.5. Rows run down while y runs up, hence the minus for j.
            const double rx = left + i + 0.5, ry = top - j - 0.5;
            for (std::size_t k = 0; k < pictures.size(); ++k) {
                const Alpha& a = *pictures[k];
                // For a 20 x 20 part at the same centre, 95.5 - 90 gives column 5. floor matters
                // left of the part: -0.5 must become -1, which is outside, while a plain cast
                // would give column 0.
                const int pi = int(std::floor(rx - (at[k].first - a.width / 2.0)));
                const int pj = int(std::floor((at[k].second + a.height / 2.0) - ry));
                if (a.visible(pi, pj)) {
                    ++worn;
                    // Stops at the first part that matches, so a pixel where parts overlap is
                    // counted once and the share cannot exceed 1.
                    break;
                }
            }
        }
    }
    // Must come before the division, which would otherwise be 0 by 0.
    if (visible == 0) {
        *error = garment + " shows nothing";
        return -1;
    }
    return double(worn) / double(visible);
}

std::string PixelCheck::evaluate(const ManifestCheck& check, const AssetManifest& manifest,
                                 const std::string& assetsDir) {
    // The form is settled here, which is why the result of the second parseWords call below is not
    // tested.
    std::string error = validate(check, manifest);
    if (!error.empty()) return error;
    std::vector<Placement> places;
    double minimum = 0;
    parseWords(check, &places, &minimum, &error);
    std::vector<std::string> parts;
    std::vector<std::pair<double, double>> at;
    // Starts at 1 because places[0] is the garment.
    for (std::size_t i = 1; i < places.size(); ++i) {
        parts.push_back(places[i].name);
        at.emplace_back(places[i].x, places[i].y);
    }
    // A garment pattern is tested picture by picture at the same position, and the first one that
    // fails ends the check.
    for (const auto& garment : picturesOf(places[0].name, manifest, &error)) {
        const double share = wornShare(garment, places[0].x, places[0].y, parts, at, assetsDir, &error);
        if (share < 0) return error;
        // The unrounded share is compared, while the message shows whole percents: with min=90, a
        // share of 0.874 fails and is shown as 87.
        if (share * 100 < minimum) {
            std::ostringstream s;
            s.precision(0);
            s << std::fixed << garment << ": only " << share * 100 << " % of it lies on the kid, not " << minimum;
            return s.str();
        }
    }
    return "";
}

}  // namespace assets
