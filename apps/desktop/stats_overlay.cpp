// Frame figures drawn over the game while F3 is on.
#include "stats_overlay.h"

#include <cstdio>

#include "engine/director.h"
#include "engine/label.h"
#include "frame_stats.h"

StatsOverlay::~StatsOverlay() {
    if (!label_) return;
    if (engine::Director::shared().overlay() == label_) engine::Director::shared().setOverlay(nullptr);
    label_->release();
}

void StatsOverlay::toggle() {
    engine::Director& director = engine::Director::shared();
    if (label_) {
        director.setOverlay(nullptr);
        label_->release();
        label_ = nullptr;
        return;
    }
    // The player's own text: the engine's fallback face, whatever the game ships.
    label_ = engine::Label::create("...", "fallback", 11);
    if (!label_) return;
    label_->retain();
    label_->setAnchorPoint({0, 1});
    const engine::Size win = director.winSize();
    label_->setPosition(4, win.height - 4);
    label_->setColor({255, 255, 0});
    director.setOverlay(label_);
    director.renderDevice()->setFillCounting(true);
    nextRefresh_ = 0;
}

void StatsOverlay::update(FrameStats& stats, double simulatedSeconds) {
    if (!label_ || simulatedSeconds < nextRefresh_) return;
    nextRefresh_ = simulatedSeconds + 0.25;
    const FrameStats::Summary s = stats.takeSummary();
    char text[96];
    std::snprintf(text, sizeof text, "%.0f fps  %.2f ms  %.0f draws  %.2f fill", s.fps, s.frameMs, s.drawCalls,
                  s.fill);
    label_->setString(text);
}
