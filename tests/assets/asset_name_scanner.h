// Finds the asset file names that C++ source code spells out: string literals (after joining
// adjacent literals and skipping comments) that end in an asset file extension. A literal with
// a printf conversion ("set_%d.png") is reported as a pattern.
#pragma once

#include <string>
#include <vector>

namespace assets {

struct FoundName {
    std::string text;   // the literal's value
    int line = 0;       // line of the literal's first piece, from 1
    bool pattern = false;
};

class AssetNameScanner {
public:
    // Every asset name in the source text, in order of appearance.
    static std::vector<FoundName> scan(const std::string& source);
    // True when the name ends in .png, .jpg, .m4a, .mp3, .wav, .ogg, .caf, .plist, .ttf, .otf
    // or .fnt (any letter case).
    static bool hasAssetExtension(const std::string& name);
    // True when the text holds a printf conversion such as %d, %02d, %s ("%%" is not one).
    static bool hasConversion(const std::string& text);
};

}  // namespace assets
