// The manifest's layout rules: pictures placed as the scenes place them on the 768 x 1024
// reference canvas, compared as bounding boxes in the 320 x 480 window (y up).
#pragma once

#include <optional>
#include <string>

#include "asset_manifest.h"

namespace assets {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window points, x0 <= x1, y0 <= y1
};

struct Point {
    double x = 0, y = 0;
};

class LayoutCheck {
public:
    static constexpr double kWindowWidth = 320;
    static constexpr double kWindowHeight = 480;
    static constexpr double kSx = kWindowWidth / 768;
    static constexpr double kSy = kWindowHeight / 1024;
    static constexpr double kS = (kSx + kSy) / 2;

    // Box of a placement "NAME"@X,Y[:option...] (options in the manifest's header); the
    // picture's size comes from the manifest. nullopt with *error on a bad token.
    static std::optional<Box> place(const std::string& token, const AssetManifest& manifest, std::string* error);
    // Box of a w x h content at a window position, with scale, anchor and clockwise rotation.
    static Box boxOf(double w, double h, Point position, double scaleX, double scaleY, Point anchor,
                     double degrees);
    // A point "@X,Y[:win]".
    static std::optional<Point> point(const std::string& token, std::string* error);

    static bool overlap(const Box& a, const Box& b);      // share some area
    static bool covers(const Box& outer, const Box& inner);
    static bool contains(const Box& b, Point p);          // edges included

    // "" when the check holds, otherwise what is wrong.
    static std::string evaluate(const ManifestCheck& check, const AssetManifest& manifest);
};

}  // namespace assets
