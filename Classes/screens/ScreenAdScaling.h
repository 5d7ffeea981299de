// The scene-level ad scaling that every screen but the popup carries as its
// ScaleMyViewTopAds() and ScaleMyViewBottomAds(): when the host has reported a
// new banner size (IsScaleWithAnimation), the screen's layer shrinks
// vertically to ScalePixels percent over 0.5 s, staying flush with the screen
// edge away from the banner, and the report counts as handled.
//
// The game's own flow does not call these; the host-driven scaling of the
// whole running scene is demoClass::ScaleMyView_Global. Game thread only.
#pragma once

namespace engine {
class Node;
}

class ScreenAdScaling {
public:
    ScreenAdScaling() = delete;

    static constexpr float kSeconds = 0.5f;

    // Banner at the bottom: the layer hangs from its top edge.
    static void scaleForBottomAds(engine::Node* layer);
    // Banner at the top: the layer stands on its bottom edge.
    static void scaleForTopAds(engine::Node* layer);

    // The vertical scale for the pending report: |ScalePixels truncated| / 100.
    static float pendingRatio();

private:
    static void scale(engine::Node* layer, float anchorY);
};
