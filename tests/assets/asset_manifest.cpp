// Reader of the asset manifest (see asset_manifest.h).
#include "asset_manifest.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace assets {

// Splits at white space outside quotes. Quotes may open inside a word: text="a b" is one word,
// returned as text=a b, or with its quotes when keepQuotes is set. The words are returned even if
// a quote stays open, so a caller that cares must pass unbalanced and test it.
std::vector<std::string> splitWords(const std::string& line, bool keepQuotes, bool* unbalanced) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // A quote alone starts a word, so "" yields an empty word instead of vanishing.
            inWord = true;
            if (keepQuotes) word += c;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no space after it to push it.
    if (inWord) words.push_back(word);
    if (unbalanced) *unbalanced = quoted;
    return words;
}

namespace {

// A whole non-negative decimal number, nothing else.
bool toInt(const std::string& text, int* out) {
    // Nine digits at most keeps the value within a 32-bit int (999999999), so stoi cannot throw.
    // Signs fail the digit test, and *out is untouched on failure.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    *out = std::stoi(text);
    return true;
}

// Two numbers joined by one separator: "10x20", "3-7".
bool toIntPair(const std::string& text, char separator, int* a, int* b) {
    // Splits at the first separator. *a may already be written when the second half fails, as with
    // "3-x", so the outputs count only on true.
    auto at = text.find(separator);
    return at != std::string::npos && toInt(text.substr(0, at), a) && toInt(text.substr(at + 1), b);
}

// "1-3,7" gives 1, 2, 3, 7, in the order written and with repeats kept. A backward range such as
// "3-1", an empty part as in "1,,2" and an empty text are refused.
bool parseNumbers(const std::string& text, std::vector<int>* out) {
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        int first, last;
        if (toIntPair(part, '-', &first, &last)) {
            if (last < first) return false;
            for (int k = first; k <= last; ++k) out->push_back(k);
        } else if (toInt(part, &first)) {
            out->push_back(first);
        } else {
            return false;
        }
    }
    return !out->empty();
}

// Counts the exact text "%d" only, the same text expand() replaces; a padded form such as "%02d"
// is not counted.
std::size_t countConversions(const std::string& format) {
    std::size_t n = 0;
    for (std::size_t p = format.find("%d"); p != std::string::npos; p = format.find("%d", p + 2)) ++n;
    return n;
}

}  // namespace

// Each list fills the leftmost "%d" still left in every name so far, giving all combinations:
// "a%d_%d" with {1,2} and {5,6} becomes a1_5, a1_6, a2_5, a2_6. More lists than placeholders gives
// an empty result.
std::vector<std::string> AssetManifest::expand(const std::string& format,
                                               const std::vector<std::vector<int>>& numbers) {
    std::vector<std::string> names{format};
    for (const auto& list : numbers) {
        std::vector<std::string> next;
        for (const auto& name : names) {
            auto at = name.find("%d");
            if (at == std::string::npos) return {};
            for (int k : list) next.push_back(name.substr(0, at) + std::to_string(k) + name.substr(at + 2));
        }
        names = std::move(next);
    }
    return names;
}

// Reads line by line and stops at the first error, so a caller gets a complete manifest or none.
// Patterns are checked only after the last line, which lets a pattern stand above the pictures it
// names.
std::optional<AssetManifest> AssetManifest::parse(const std::string& text, std::string* error) {
    AssetManifest m;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    // Captures number by reference, so the message carries the line being read at the time of the
    // call.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++number;
        // Counting '\r' as blank lets files with CRLF line ends through. A '#' starts a comment
        // only as the first visible character; later in a line it is ordinary text.
        auto first = raw.find_first_not_of(" \t\r");
        if (first == std::string::npos || raw[first] == '#') continue;
        std::string line = raw.substr(first);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        bool unbalanced = false;
        auto kindEnd = line.find_first_of(" \t");
        std::string kind = line.substr(0, kindEnd);
        // The kind is needed before the line is split, because it decides whether quotes are kept.
        if (kind == "check") {
            // Quotes stay in a check's words, so its reader can still tell quoted text from a bare
            // word.
            auto words = splitWords(line, true, &unbalanced);
            if (unbalanced) return fail("unbalanced quotes");
            if (words.size() < 3) return fail("a check needs a kind and what to check");
            ManifestCheck check{words[1], {words.begin() + 2, words.end()}, number};
            m.checks_.push_back(std::move(check));
            continue;
        }
        auto words = splitWords(line, false, &unbalanced);
        if (unbalanced) return fail("unbalanced quotes");
        if (words.size() < 2) return fail("'" + kind + "' needs a name");
        const std::string& name = words[1];
        if (kind == "pattern") {
            // Words 0 and 1 are the kind and the format, the rest are lists: "pattern a%d_%d 1-3
            // 0,5" has four words, two lists and two placeholders.
            if (words.size() < 3 || countConversions(name) != words.size() - 2)
                return fail("one number list per %d in " + name);
            std::vector<std::vector<int>> lists;
            for (std::size_t i = 2; i < words.size(); ++i) {
                std::vector<int> numbers;
                if (!parseNumbers(words[i], &numbers)) return fail("bad numbers '" + words[i] + "'");
                lists.push_back(std::move(numbers));
            }
            m.patterns_[name] = std::move(lists);
            continue;
        }
        if (kind == "runtime") {
            // Runtime names are not entries: find() does not see them, and a pattern that yields
            // one still fails below unless it is also listed.
            m.runtime_.push_back(name);
            continue;
        }
        if (kind != "picture" && kind != "sound" && kind != "particle" && kind != "font")
            return fail("unknown kind '" + kind + "'");
        ManifestEntry e;
        e.kind = kind;
        e.name = name;
        e.line = number;
        // Index of the recipe word: 2, or 3 for a picture, whose size comes first.
        std::size_t next = 2;
        if (kind == "picture") {
            if (words.size() < 3 || !toIntPair(words[2], 'x', &e.width, &e.height))
                return fail("picture " + name + " needs WxH");
            next = 3;
        }
        if (words.size() <= next) return fail(name + " needs a recipe");
        e.recipe = words[next];
        for (std::size_t i = next + 1; i < words.size(); ++i) {
            // Only the first '=' splits, so "text=a=b" has the value "a=b", and "text=" has an
            // empty one.
            auto eq = words[i].find('=');
            if (eq == std::string::npos) return fail("expected key=value, got '" + words[i] + "'");
            e.args[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        }
        // Names are unique across kinds: a sound and a picture cannot share one.
        if (m.byName_.count(name)) return fail(name + " listed twice");
        // Must come before the push_back, while size() is still the index the new entry will get.
        m.byName_[name] = m.entries_.size();
        m.entries_.push_back(std::move(e));
    }
    for (const auto& [format, numbers] : m.patterns_) {
        for (const auto& name : expand(format, numbers)) {
            if (!m.find(name)) {
                number = 0;
                if (error) *error = "pattern " + format + " gives " + name + ", which is not listed";
                return std::nullopt;
            }
        }
    }
    return m;
}

std::optional<AssetManifest> AssetManifest::load(const std::string& path, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which parses into a manifest with no entries rather
    // than an error.
    text << f.rdbuf();
    return parse(text.str(), error);
}

// The pointer leads into entries_, so it is good only as long as this manifest lives unchanged.
// Null means not listed.
const ManifestEntry* AssetManifest::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

// Compares whole names exactly; a "%d" in a runtime name is not expanded.
bool AssetManifest::isRuntime(const std::string& name) const {
    for (const auto& r : runtime_)
        if (r == name) return true;
    return false;
}

}  // namespace assets
