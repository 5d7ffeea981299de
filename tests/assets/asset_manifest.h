// Reader of assets/manifest.txt for the asset tests: files, printf patterns, runtime names and
// layout checks. The format is documented at the top of the manifest; the generator reads the
// same file (assets/grubbins_art/manifest.py).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assets {

struct ManifestEntry {
    std::string kind;    // picture, sound, particle, font
    std::string name;    // file name as the game spells it
    std::string recipe;
    std::map<std::string, std::string> args;
    int width = 0;       // pixels, pictures only
    int height = 0;
    int line = 0;
};

struct ManifestCheck {
    std::string kind;                 // overlap, apart, covers, ...
    std::vector<std::string> words;   // the rest of the line, quotes kept inside placements
    int line = 0;
};

class AssetManifest {
public:
    // Parses the text; on a malformed line returns nullopt and sets *error to "line N: why".
    static std::optional<AssetManifest> parse(const std::string& text, std::string* error);
    static std::optional<AssetManifest> load(const std::string& path, std::string* error);

    // Every name a printf pattern gives with its numbers: "a_%d.png" {1,2} -> a_1.png, a_2.png.
    static std::vector<std::string> expand(const std::string& format,
                                           const std::vector<std::vector<int>>& numbers);

    const std::vector<ManifestEntry>& entries() const { return entries_; }
    const std::map<std::string, std::vector<std::vector<int>>>& patterns() const { return patterns_; }
    const std::vector<std::string>& runtimeNames() const { return runtime_; }
    const std::vector<ManifestCheck>& checks() const { return checks_; }

    const ManifestEntry* find(const std::string& name) const;
    bool isRuntime(const std::string& name) const;

private:
    std::vector<ManifestEntry> entries_;
    std::map<std::string, std::size_t> byName_;
    std::map<std::string, std::vector<std::vector<int>>> patterns_;
    std::vector<std::string> runtime_;
    std::vector<ManifestCheck> checks_;
};

// Splits a line into words at blanks; double quotes group blanks and are removed, except that
// keepQuotes leaves them in place (layout placements need to see where a name ends).
std::vector<std::string> splitWords(const std::string& line, bool keepQuotes, bool* unbalanced);

}  // namespace assets
