// Layout rules of the asset manifest (see layout_check.h).
#include "layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "pixel_check.h"

namespace assets {

namespace {

// Turns one manifest check into a verdict: an empty string when the rule holds, otherwise text
// saying what is wrong. evaluate picks the rule by the check's kind, place parses a quoted token
// and takes the picture's size from the manifest, and boxOf yields the bounding box that overlap,
// covers and contains compare. Parse errors come back through the error strings and become
// evaluate's result. Nothing is kept between calls, and kinds known to PixelCheck are passed on to
// its validate.
constexpr double kEpsilon = 1e-6;

std::string describe(const Box& b) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
    return s.str();
}

// The whole text as a decimal number.
bool toDouble(const std::string& text, double* out) {
    // strtod stops at the start of an empty text, which would satisfy the end test below, so empty
    // input is refused first.
    if (text.empty()) return false;
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    // The parse must have used every character, so "12px" fails although strtod reads 12 from it.
    return end == text.c_str() + text.size();
}

bool parsePair(const std::string& text, double* a, double* b) {
    auto comma = text.find(',');
    return comma != std::string::npos && toDouble(text.substr(0, comma), a) && toDouble(text.substr(comma + 1), b);
}

// "K" + suffix, e.g. "0.8fit" -> 0.8.
bool multipleOf(const std::string& text, const std::string& suffix, double* k) {
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           toDouble(text.substr(0, text.size() - suffix.size()), k);
}

// Empty parts are dropped, so the leading colon of ":win:rot=90" gives no option and the result is
// "win", "rot=90".
std::vector<std::string> splitOptions(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ':'))
        if (!part.empty()) out.push_back(part);
    return out;
}

}  // namespace

Box LayoutCheck::boxOf(double w, double h, Point position, double scaleX, double scaleY, Point anchor,
                       double degrees) {
    // Corner offsets are measured from the anchor, which lands on position. With anchor 0.5,0.5
    // and a 100 x 40 picture they run from -50,-20 to 50,20.
    const double corners[4][2] = {{-anchor.x * w, -anchor.y * h},
                                  {(1 - anchor.x) * w, -anchor.y * h},
                                  {-anchor.x * w, (1 - anchor.y) * h},
                                  {(1 - anchor.x) * w, (1 - anchor.y) * h}};
    const double t = degrees * std::numbers::pi / 180.0;  // clockwise on screen, y up
    // Inverted extremes, so the first corner replaces all four limits.
    Box box{1e300, 1e300, -1e300, -1e300};
    for (const auto& c : corners) {
        // Scale comes before rotation, so unequal factors act along the picture's own axes. At
        // scale 1, a centred 100 x 40 picture turned by 90 degrees at 160,240 gives 140..180 x
        // 190..290.
        double x = c[0] * scaleX, y = c[1] * scaleY;
        double rx = x * std::cos(t) + y * std::sin(t);
        double ry = -x * std::sin(t) + y * std::cos(t);
        box.x0 = std::min(box.x0, position.x + rx);
        box.x1 = std::max(box.x1, position.x + rx);
        box.y0 = std::min(box.y0, position.y + ry);
        box.y1 = std::max(box.y1, position.y + ry);
    }
    return box;
}

std::optional<Box> LayoutCheck::place(const std::string& token, const AssetManifest& manifest, std::string* error) {
    // "NAME"@X,Y followed by :options
    auto close = token.size() > 1 && token[0] == '"' ? token.find('"', 1) : std::string::npos;
    // The search starts at the closing quote, so a colon inside the name is not taken for the
    // start of the options.
    auto colon = close == std::string::npos ? std::string::npos : token.find(':', close);
    std::string name = close == std::string::npos ? "" : token.substr(1, close - 1);
    double x = 0, y = 0;
    bool formed = close != std::string::npos && close + 1 < token.size() && token[close + 1] == '@' &&
                  parsePair(token.substr(close + 2, colon == std::string::npos ? std::string::npos : colon - close - 2), &x, &y);
    if (!formed || name.empty()) {
        if (error) *error = "bad placement '" + token + "'";
        return std::nullopt;
    }
    const ManifestEntry* e = manifest.find(name);
    if (!e || e->kind != "picture") {
        if (error) *error = "no picture " + name + " in the manifest";
        return std::nullopt;
    }
    // Without options a picture is fitted: its width shrinks by 320/768 and its height by
    // 480/1024, which distorts it slightly. Among several scale options the last one wins.
    double kx = kSx, ky = kSy, degrees = 0, k = 0;
    Point anchor{0.5, 0.5};
    bool window = false;
    // Exact words are tested before the forms with a number. A malformed value, such as "rot=abc",
    // matches no branch and ends in the unknown option error.
    for (const auto& opt : splitOptions(colon == std::string::npos ? "" : token.substr(colon))) {
        if (opt == "fit") {
            kx = kSx, ky = kSy;
        } else if (opt == "s") {
            kx = ky = kS;
        } else if (opt == "unscaled") {
            kx = ky = 1;
        } else if (opt == "win") {
            window = true;
        } else if (multipleOf(opt, "fit", &k)) {
            kx = k * kSx, ky = k * kSy;
        } else if (multipleOf(opt, "s", &k)) {
            kx = ky = k * kS;
        } else if (opt.rfind("fit=", 0) == 0 && parsePair(opt.substr(4), &kx, &ky)) {
            // parsePair has stored the raw factors in kx and ky, so they still need the canvas to
            // window scale.
            kx *= kSx, ky *= kSy;
        } else if (opt.rfind("anchor=", 0) == 0 && parsePair(opt.substr(7), &anchor.x, &anchor.y)) {
        } else if (opt.rfind("rot=", 0) == 0 && toDouble(opt.substr(4), &degrees)) {
        } else {
            if (error) *error = "unknown option '" + opt + "' in " + token;
            return std::nullopt;
        }
    }
    // "win" affects the position alone; the size keeps whatever scale was chosen. Without it
    // 384,512 becomes 160,240, the middle of the window.
    Point at = window ? Point{x, y} : Point{x * kSx, y * kSy};
    return boxOf(e->width, e->height, at, kx, ky, anchor, degrees);
}

std::optional<Point> LayoutCheck::point(const std::string& token, std::string* error) {
    // The suffix is cut off before parsing, so "@10,20:win" leaves "10,20", used as window points
    // without scaling.
    bool window = token.size() > 4 && token.compare(token.size() - 4, 4, ":win") == 0;
    double x = 0, y = 0;
    if (token.empty() || token[0] != '@' ||
        !parsePair(token.substr(1, token.size() - 1 - (window ? 4 : 0)), &x, &y)) {
        if (error) *error = "bad point '" + token + "'";
        return std::nullopt;
    }
    return window ? Point{x, y} : Point{x * kSx, y * kSy};
}

// The tolerance shrinks the shared area, so boxes that touch along an edge, or cross by mere
// rounding error, do not overlap.
bool LayoutCheck::overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 - kEpsilon && b.x0 < a.x1 - kEpsilon && a.y0 < b.y1 - kEpsilon && b.y0 < a.y1 - kEpsilon;
}

// Here the tolerance works in favour of covering: equal boxes cover each other, and rounding in
// the canvas scale does not break a full-window background.
bool LayoutCheck::covers(const Box& o, const Box& i) {
    return o.x0 <= i.x0 + kEpsilon && o.y0 <= i.y0 + kEpsilon && i.x1 <= o.x1 + kEpsilon && i.y1 <= o.y1 + kEpsilon;
}

bool LayoutCheck::contains(const Box& b, Point p) {
    return b.x0 <= p.x + kEpsilon && p.x <= b.x1 + kEpsilon && b.y0 <= p.y + kEpsilon && p.y <= b.y1 + kEpsilon;
}

std::string LayoutCheck::evaluate(const ManifestCheck& check, const AssetManifest& manifest) {
    const Box window{0, 0, kWindowWidth, kWindowHeight};
    const auto& w = check.words;
    std::string error;
    // Places words from..to-1 in order and stops at the first bad one, leaving its reason in error
    // for the caller to return.
    auto boxes = [&](std::size_t from, std::size_t to, std::vector<Box>* out) {
        for (std::size_t i = from; i < to; ++i) {
            auto b = place(w[i], manifest, &error);
            if (!b) return false;
            out->push_back(*b);
        }
        return true;
    };
    // Must run before the words are indexed; the || chains below rely on it to stop short when an
    // argument is missing.
    auto need = [&](std::size_t n) {
        if (w.size() != n) error = check.kind + " takes " + std::to_string(n) + " arguments";
        return w.size() == n;
    };
    std::vector<Box> b;
    const std::string& kind = check.kind;
    if (kind == "overlap" || kind == "covers") {
        if (!need(2) || !boxes(0, 2, &b)) return error;
        bool ok = kind == "overlap" ? overlap(b[0], b[1]) : covers(b[0], b[1]);
        return ok ? "" : w[0] + " " + describe(b[0]) + (kind == "overlap" ? " does not overlap " : " does not cover ") +
                             w[1] + " " + describe(b[1]);
    }
    if (kind == "apart") {
        if (w.size() < 2) return "apart takes two or more placements";
        if (!boxes(0, w.size(), &b)) return error;
        // Compares each pair once and reports the first clash. b[i] belongs to w[i], so the
        // message can name both tokens.
        for (std::size_t i = 0; i < b.size(); ++i)
            for (std::size_t j = i + 1; j < b.size(); ++j)
                if (overlap(b[i], b[j])) return w[i] + " " + describe(b[i]) + " overlaps " + w[j] + " " + describe(b[j]);
        return "";
    }
    if (kind == "contains" || kind == "excludes") {
        if (!need(2) || !boxes(0, 1, &b)) return error;
        auto p = point(w[1], &error);
        if (!p) return error;
        // A point on the edge counts as inside, so it meets "contains" and fails "excludes".
        bool in = contains(b[0], *p);
        if (in == (kind == "contains")) return "";
        return w[0] + " " + describe(b[0]) + (in ? " contains " : " does not contain ") + w[1];
    }
    if (kind == "inside" || kind == "outside" || kind == "fills") {
        if (!need(1) || !boxes(0, 1, &b)) return error;
        // "outside" means no shared area, so a picture that just touches the window's edge passes.
        bool ok = kind == "inside" ? covers(window, b[0]) : kind == "outside" ? !overlap(window, b[0]) : covers(b[0], window);
        return ok ? "" : w[0] + " " + describe(b[0]) + " is not " + kind + (kind == "fills" ? "" : " the window");
    }
    if (kind == "same-size") {
        std::vector<std::string> names;
        for (const auto& word : w) {
            std::string name = word;
            // Words may still carry their quotes, while manifest names and pattern keys are looked
            // up without them.
            name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
            if (name.find("%d") != std::string::npos) {
                auto it = manifest.patterns().find(name);
                if (it == manifest.patterns().end()) return "same-size: pattern " + name + " is not declared";
                for (const auto& n : AssetManifest::expand(name, it->second)) names.push_back(n);
            } else {
                names.push_back(name);
            }
        }
        const ManifestEntry* first = nullptr;
        for (const auto& name : names) {
            const ManifestEntry* e = manifest.find(name);
            if (!e || e->kind != "picture") return "same-size: no picture " + name;
            // The first picture sets the size for the rest, and its name goes into the message on
            // a mismatch.
            if (!first) first = e;
            if (e->width != first->width || e->height != first->height)
                return "same-size: " + name + " is " + std::to_string(e->width) + "x" + std::to_string(e->height) +
                       ", " + first->name + " is " + std::to_string(first->width) + "x" + std::to_string(first->height);
        }
        // Counted after expansion, so a single pattern that gives two names is enough.
        return names.size() < 2 ? "same-size needs two or more pictures" : "";
    }
    // Rules about pixels: only their form here; the generated set's test reads the pictures.
    if (PixelCheck::handles(kind)) return PixelCheck::validate(check, manifest);
    return "unknown check '" + kind + "'";
}

}  // namespace assets
