// Reading the page address's options.
#include "web_options.h"

#include <charconv>

#include "start_scene.h"

namespace {

// %XX and '+' as the address bar writes them.
std::string decode(std::string_view text) {
    // Works on bytes, so a UTF-8 letter written as two escapes comes out as its two bytes. A '%'
    // without two hex digits after it stays as it is: "100%" is unchanged.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size()) {
            int value = 0;
            // "%41" gives 65, the letter A. For "%4G" the conversion succeeds after one digit, and
            // only the check of end rejects it.
            const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            if (error == std::errc() && end == text.data() + i + 3) {
                out += static_cast<char>(value);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// The whole text must be the number: "3x" stops early, and empty or overflowing text fails.
template <typename Number>
bool number(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// Options are taken from left to right, so a later valid duplicate wins: "kid=2&kid=3" gives 3,
// while "kid=2&kid=9" keeps 2 and reports the 9.
WebOptions::Parsed WebOptions::parse(std::string_view query) {
    Parsed parsed;
    WebOptions& o = parsed.options;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // The npos test is needed because npos + 1 wraps to 0, which would hand back the same
        // query forever.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        // Decoding comes after the splitting, so an escaped '&' or '=' (%26, %3D) stays inside its
        // key or value.
        const std::string key = decode(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
        if (key == "scene") {
            if (isStartScene(value)) o.scene = value;
            else parsed.problems.push_back("scene=" + value + ": not a scene; one of " + startSceneNames());
        } else if (key == "kid") {
            int kid = 0;
            if (number(value, kid) && kid >= 1 && kid <= 4) o.kid = kid;
            else parsed.problems.push_back("kid=" + value + ": a kid is 1, 2, 3 or 4");
        } else if (key == "seed") {
            std::uint64_t seed = 0;
            if (number(value, seed)) o.seed = seed;
            else parsed.problems.push_back("seed=" + value + ": not a whole number");
        } else if (key == "trace") {
            // A bare "trace" counts as on; any value other than 1 turns it off without a report.
            o.trace = value.empty() || value == "1";
        } else if (key == "analytics") {
            // Not checked here: WebPlayer::configureFiles() drops an address that is not on the
            // page's own origin.
            o.analytics = value;
        } else {
            parsed.problems.push_back(key + ": not an option of the game (scene, kid, seed, trace, analytics)");
        }
    }
    return parsed;
}
