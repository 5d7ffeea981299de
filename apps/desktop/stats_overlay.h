// The window's F3 overlay: frames per second, frame milliseconds and draw
// calls in a corner of the frame, over every scene. Drawn by the director
// after the running scene, so it is in no scene and gets no touches.
// Game thread only.
#pragma once

class FrameStats;

namespace engine {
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
    // Called after every frame; the text changes four times a second.
    void update(FrameStats& stats, double simulatedSeconds);

private:
    engine::Label* label_ = nullptr;  // retained while shown
    double nextRefresh_ = 0;
};
