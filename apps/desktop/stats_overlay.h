// The window's F3 overlay: frames per second, frame milliseconds and draw
// calls in a corner of the frame, over every scene, light text on a dark
// backing so it reads over any picture. Drawn by the director after the
// running scene, so it is in no scene and gets no touches; it steps aside
// while a screenshot's frame is drawn. Game thread only.
#pragma once

class FrameStats;

namespace engine {
class ColorLayer;
class Label;
}

class StatsOverlay {
public:
    StatsOverlay() = default;
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    void toggle();
    bool shown() const { return label_ != nullptr; }
    // Leaves the next frames without the overlay (a screenshot's frame) or
    // puts it back; the figures keep counting either way.
    void setDrawn(bool drawn);
    // Called after every frame; the text changes four times a second.
    void update(FrameStats& stats, double simulatedSeconds);

private:
    // The backing fits the text with a margin, in the top-left corner.
    void fitBacking();

    engine::ColorLayer* backing_ = nullptr;  // retained while shown; holds the label
    engine::Label* label_ = nullptr;         // a child of the backing
    double nextRefresh_ = 0;
};
