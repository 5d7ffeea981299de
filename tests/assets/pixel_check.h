// The manifest's rules about what a picture shows, checked on the generated set's pixels
// rather than on boxes: a garment worn at its one place lies on the kid.
//
//   check worn "GARMENT"@X,Y "PART"@X,Y ... [min=PERCENT]
//
// Every placement is fitted (scale (sx, sy): one pixel is one reference unit). GARMENT may be a
// declared pattern ("Dress_shirt_%d.png"): every item is checked. At least PERCENT (default
// kMinWorn) of the garment's visible pixels (alpha above half) lie over visible pixels of the
// parts (the body, the face, the hair, ...), so that no garment hangs in the air beside the
// kid; loose trousers and shoes wider than the feet are given a lower share.
#pragma once

#include <string>

#include "asset_manifest.h"

namespace assets {

class PixelCheck {
public:
    static constexpr double kMinWorn = 90;  // percent

    // True for the kinds this class evaluates.
    static bool handles(const std::string& kind) { return kind == "worn"; }
    // "" when the words are well formed (names, placements), otherwise what is wrong.
    static std::string validate(const ManifestCheck& check, const AssetManifest& manifest);
    // "" when the rule holds on the pictures in assetsDir, otherwise what is wrong.
    static std::string evaluate(const ManifestCheck& check, const AssetManifest& manifest,
                                const std::string& assetsDir);
    // The share (0..1) of the garment's visible pixels over the parts' visible pixels; -1
    // with *error when a picture cannot be read.
    static double wornShare(const std::string& garment, double x, double y,
                            const std::vector<std::string>& parts, const std::vector<std::pair<double, double>>& at,
                            const std::string& assetsDir, std::string* error);
};

}  // namespace assets
